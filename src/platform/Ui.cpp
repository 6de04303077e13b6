#include "platform/Ui.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Sprite.h"

namespace eng {

bool UIRect::contains(Vec2 canvasPoint) const {
    if (fullScreen) return true;
    Vec2 c = canvasCentre(), s = hitSize();
    return std::abs(canvasPoint.x - c.x) <= s.x * 0.5f && std::abs(canvasPoint.y - c.y) <= s.y * 0.5f;
}

Vec2 UIRect::canvasSize() const {
    Vec2 s = transform().lossyScale();
    return {std::abs(size.x * s.x), std::abs(size.y * s.y)};
}

Vec2 UIRect::hitSize() const {
    Vec2 s = canvasSize();
    const GameObject* o = gameObject();
    if (!Engine::hasCurrent() || !(o->getComponent<UIButton>() || o->getComponent<UITextField>())) return s;
    const float finger = Engine::current().fingerTarget();
    return {std::max(s.x, finger), std::max(s.y, finger)};
}

Vec2 UIRect::canvasCentre() const { return transform().position().xy(); }

void UIButton::press() {
    if (!interactable) return;
    auto handlers = onClick;  // a handler may change the scene under us
    for (auto& h : handlers) h();
}

// ---- text field ----

bool UITextField::isFocused() const { return Engine::hasCurrent() && Engine::current().focusedText() == this; }

void UITextField::insert(const std::string& typed) {
    for (char c : typed)
        if (c >= 0x20 && c < 0x7f && text.size() < maxLength) text.push_back(c);
}

void UITextField::submit() {
    if (auto* b = submitButton ? submitButton->getComponent<UIButton>() : nullptr) b->press();
}

void UITextField::visitRefs(RefVisitor& v) {
    v(label);
    v(submitButton);
}

void UITextField::update() {
    if (!label) return;
    // A steady caret while the field has the keyboard: a still screen never needs redrawing.
    const bool caret = isFocused();
    const bool hint = text.empty() && !isFocused();
    label->text = (hint ? placeholder : text) + (caret ? "_" : "");
    label->color.a = hint ? 0.5f : 1.0f;
}

// ---- popup slide ----

namespace {
constexpr float kHiddenOffset = 14.0f;  // canvas units above the shown place: off any screen shape
float easeOutCubic(float t) { return 1 - (1 - t) * (1 - t) * (1 - t); }
}  // namespace

void PopupSlide::onCreate() {
    shownY_ = transform().localPosition.y;
    // A popup toggled before it came into being (by an object created earlier in the same scene)
    // keeps that toggle and slides in from hidden.
    if (toggles_ == 0) shown_ = startShown;
    progress_ = startShown && toggles_ == 0 ? 1.0f : 0.0f;
    place();
}

void PopupSlide::toggle() {
    shown_ = !shown_;
    ++toggles_;
}

void PopupSlide::update() {
    float target = shown_ ? 1.0f : 0.0f;
    if (progress_ == target) return;
    if (Engine::current().reducedMotion) {
        progress_ = target;  // appears and goes at once
        place();
        return;
    }
    float step = static_cast<float>(Engine::current().deltaTime()) / std::max(duration, 0.01f);
    progress_ = shown_ ? std::min(1.0f, progress_ + step) : std::max(0.0f, progress_ - step);
    place();
}

void PopupSlide::setShownY(float y) {
    shownY_ = y;
    place();
}

void PopupSlide::place() { transform().localPosition.y = shownY_ + (1.0f - easeOutCubic(progress_)) * kHiddenOffset; }

// ---- upright placement ----

UprightPlacement::Place UprightPlacement::current() const {
    GameObject* o = gameObject();
    Place p{o->transform.localPosition, o->transform.localScale, {}, o->activeSelf()};
    if (auto* slide = o->getComponent<PopupSlide>(); slide && slide->isCreated()) p.position.y = slide->shownY();
    if (auto* rect = o->getComponent<UIRect>()) p.size = rect->size;
    return p;
}

void UprightPlacement::put(const Place& p) {
    GameObject* o = gameObject();
    auto* slide = o->getComponent<PopupSlide>();
    o->transform.localPosition = p.position;
    // A popup's height is its shown place; where it stands now follows from its slide.
    if (slide && slide->isCreated()) slide->setShownY(p.position.y);
    o->transform.localScale = p.scale;
    if (auto* rect = o->getComponent<UIRect>()) rect->size = p.size;
    if (o->activeSelf() != p.active) o->setActive(p.active);
}

void UprightPlacement::follow(ScreenForm form, float squeeze) {
    if (!standsApart(form)) {
        if (stand_ == Stand::Apart) put(sideways_);
        stand_ = Stand::Sideways;
        return;
    }
    if (stand_ != Stand::Apart) sideways_ = current();
    stand_ = Stand::Apart;
    const bool upright = form == ScreenForm::Upright;
    const Spot spot = upright ? uprightSpot() : square;
    float k = upright && !gameObject()->parent() ? squeeze : 1.0f;
    Place up = sideways_;
    up.position = {spot.position.x * k, spot.position.y, sideways_.position.z};
    up.scale = {spot.scale * k, spot.scale * k, sideways_.scale.z};
    if (spot.size.x > 0 && spot.size.y > 0) up.size = spot.size;
    up.active = spot.show == Show::Only || (spot.show == Show::AsSideways && sideways_.active);
    put(up);
}

// ---- colour tween ----

void ColorTween::update() {
    // A still screen holds the first colour.
    elapsed_ = Engine::current().reducedMotion ? 0.0 : elapsed_ + Engine::current().deltaTime();
    float t = static_cast<float>(elapsed_ / std::max(duration, 0.01f));
    if (pingPong) {
        t -= 2.0f * std::floor(t * 0.5f);  // fmod(t, 2) exactly, t being at least 0, without fmod's code
        if (t > 1) t = 2 - t;
        t = 0.5f - 0.5f * std::cos(t * 3.14159265f);  // ease in and out of each turn
    } else {
        t = std::min(t, 1.0f);
    }
    Color c = lerp(from, to, t);
    if (auto* s = gameObject()->getComponent<SpriteRenderer>()) s->color = c;
    if (auto* i = gameObject()->getComponent<UIImage>()) i->color = c;
}

}  // namespace eng
