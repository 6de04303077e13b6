#include "platform/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Sprite.h"
#include "platform/Ui.h"

namespace eng {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBackdropAlpha = 0.55f;
constexpr float kDisabledAlpha = 0.35f;
constexpr float kDisabledTextAlpha = 0.8f;  // a locked button's words stay readable (4.5:1), if dimmer
constexpr float kPressedShade = 0.8f;
constexpr float kOutlineUnits = 0.05f;  // a UI outline's width in canvas units
constexpr float kRingShare = 0.1f;      // a ring's line against its shorter side

using Item = DrawList::Item;

// Colours are kept as the screen will show them, so a change too small to see changes nothing.
Color screenColor(Color c) {
    // Clamps and rounds through channelByte, then goes back to a float: 0.5 becomes 128/255, about
    // 0.502, and 1.3 becomes 1.
    auto q = [](float v) { return static_cast<float>(channelByte(v)) / 255.0f; };
    return {q(c.r), q(c.g), q(c.b), q(c.a)};
}

// Expects a colour already rounded by screenColor, where an alpha below half a step (about 0.002)
// has become exactly 0.
bool visible(Color c) { return c.a > 0; }

float easeOutCubic(float t) { return 1 - (1 - t) * (1 - t) * (1 - t); }

// How a button's state shows on it and on everything inside it.
struct Look {
    // Shade darkens the colour channels and leaves opacity alone; alpha does the reverse. The
    // defaults change nothing beyond the rounding.
    float shade = 1;
    float alpha = 1;
    Color apply(Color c) const { return screenColor({c.r * shade, c.g * shade, c.b * shade, c.a * alpha}); }
};

// FNV-1a over the fields that reach the screen, a 32-bit word at a time.
struct Hasher {
    uint64_t h = 1469598103934665603ull;
    void word(uint32_t v) { h = (h ^ v) * 1099511628211ull; }
    void number(float v) {
        uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        word(bits);
    }
    // A list's colours are kept as the screen shows them: their bits change just when its bytes do.
    void color(const Color& c) {
        number(c.r);
        number(c.g);
        number(c.b);
        number(c.a);
    }
    void text(const std::string& s) {
        word(static_cast<uint32_t>(s.size()));
        for (char c : s) word(static_cast<unsigned char>(c));
    }
};

uint64_t hashOf(const DrawList& f) {
    Hasher hs;
    hs.word(static_cast<uint32_t>(f.width));
    hs.word(static_cast<uint32_t>(f.height));
    hs.color(f.background);
    for (auto& it : f.items) {
        hs.word(static_cast<uint32_t>(it.kind));
        hs.text(it.name);
        hs.number(it.cx);
        hs.number(it.cy);
        hs.number(it.w);
        hs.number(it.h);
        hs.number(it.angle);
        hs.number(it.corner);
        hs.number(it.stroke);
        hs.color(it.color);
        hs.word(it.flip);
        hs.word(static_cast<uint32_t>(it.dots));
        hs.word(it.bold);
        hs.word(static_cast<uint32_t>(it.align));
    }
    return hs.h;
}

// A box in an object's own space, placed on the screen by its world matrix.
struct Placed {
    float cx, cy, w, h, angle;
    bool flip;
    float scaleX, scaleY;  // world units per own unit along its axes
};

// A piece kept upright turns with its object but not with the camera's roll.
Placed place(const Affine& m, Vec2 size, const View& view, bool keepUpright) {
    // Unturned (most pieces), the lengths and the angle are exact without roots or arc tangents.
    const bool unturned = m.b == 0 && m.c == 0 && m.a > 0;
    float sx = unturned ? m.a : std::hypot(m.a, m.b), sy = unturned ? std::abs(m.d) : std::hypot(m.c, m.d);
    Vec2 c = view.toPixels({m.tx, m.ty});
    float turn = (unturned ? m.b : std::atan2(m.b, m.a)) * 180.0f / kPi;
    return {c.x,
            c.y,
            std::abs(size.x) * sx * view.pixelsPerUnit,
            std::abs(size.y) * sy * view.pixelsPerUnit,
            // counter-clockwise on the board is clockwise on a y-down screen
            keepUpright ? -turn : view.roll - turn,
            m.a * m.d - m.b * m.c < 0,
            sx,
            sy};
}

// Whether a box, turned about its centre, reaches onto the screen at all: popups wait above it.
bool onScreen(float cx, float cy, float w, float h, float angle, const View& view) {
    float ex = w / 2, ey = h / 2;
    // A turned box is tested by the circle around it: 6 by 8 pixels reaches 5 each way at whatever
    // angle. This may keep a box that just misses the screen, but does not drop one that touches
    // it.
    if (angle != 0) ex = ey = std::hypot(w, h) / 2;
    return cx + ex >= 0 && cx - ex <= view.width && cy + ey >= 0 && cy - ey <= view.height;
}

// A sprite or image's picture: one item, two for a round box with an outline, none for no picture.
void addPicture(std::vector<Item>& out, const std::string& sprite, const Placed& p, Color color, float corner,
                float lengthUnits, float ppu, Color outline, const View& view, float strokePx = 0) {
    if (sprite.empty() || p.w <= 0 || p.h <= 0 || !onScreen(p.cx, p.cy, p.w, p.h, p.angle, view)) return;
    Item it;
    it.kind = sprite == "#rect" ? Item::Kind::Fill : Item::Kind::Picture;
    it.name = sprite;
    it.cx = p.cx;
    it.cy = p.cy;
    it.w = p.w;
    it.h = p.h;
    it.angle = p.angle;
    it.flip = p.flip;
    it.color = color;
    if (sprite == "#round" || sprite == "#outline") it.corner = corner;
    if (sprite == "#outline") it.stroke = std::max(1.5f, kOutlineUnits * ppu);  // an edge alone
    if (sprite == "#dots") it.dots = dotCount(lengthUnits);
    if (sprite == "#ring") it.stroke = std::max(1.5f, std::min(p.w, p.h) * kRingShare);
    if (strokePx > 0 && (sprite == "#ring" || sprite == "#outline")) it.stroke = std::max(1.5f, strokePx);
    if (visible(color)) out.push_back(it);
    if (sprite == "#round" && visible(outline)) {
        it.name = "#outline";
        it.color = outline;
        it.stroke = std::max(1.5f, kOutlineUnits * ppu);
        out.push_back(it);
    }
}

// The state of the nearest button at or above a UI piece.
Look lookOf(const GameObject* o, uint64_t pressed) {
    // Starts at the piece itself and climbs, so a label or icon inside a button takes on the
    // button's look.
    for (; o; o = o->parent()) {
        if (auto* b = o->getComponent<UIButton>()) {
            if (b->visual == UIButton::Visual::Disabled) return {1, kDisabledAlpha};
            if (b->visual == UIButton::Visual::Pressed || (pressed && o->serial() == pressed && b->interactable))
                return {kPressedShade, 1};
            // An ordinary button ends the search too: a disabled button further up does not fade
            // what is inside this one.
            return {};
        }
    }
    return {};
}

template <typename T>
const T* as(const Component* c) {
    return c->typeKey() == T::staticTypeKey() ? static_cast<const T*>(c) : nullptr;
}

// An object's depth as its transform's world position has it, added from the root down, without
// the matrices of its parents.
float worldZ(const GameObject& o) {
    const GameObject* p = o.parent();
    return p ? worldZ(*p) + o.transform.localPosition.z : o.transform.localPosition.z;
}

void collectWorld(const Engine& engine, const View& view, DrawList& out) {
    struct Entry {
        int layer;
        float z;
        size_t order;  // creation order, kept within a layer and depth
        const Component* c;
    };
    std::vector<Entry> entries;
    for (auto& o : engine.objects()) {
        if (o->isBeingRemoved() || !o->activeInHierarchy()) continue;
        for (auto& c : o->components()) {
            if (!c->enabled || !c->isCreated()) continue;
            // Most pieces of a board wait unseen (strands not laid, halos of dark bulbs): they draw
            // nothing, so they are neither placed nor sorted.
            if (auto* s = as<SpriteRenderer>(c.get())) {
                if (!s->sprite.empty() && channelByte(s->color.a) > 0)
                    entries.push_back({s->layer, worldZ(*o), entries.size(), s});
            } else if (auto* t = as<WorldText>(c.get())) {
                if (!t->text.empty() && channelByte(t->color.a) > 0)
                    entries.push_back({t->layer, worldZ(*o), entries.size(), t});
            }
        }
    }
    // A Shell sort with the creation order as the last key: no two entries tie, so any sort gives this
    // order; its code is smaller than a heap's and a frame takes as long (a plain insertion sort's is
    // smaller still, but a quarter slower on a full board).
    const auto before = [](const Entry& a, const Entry& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.z != b.z) return a.z > b.z;
        return a.order < b.order;
    };
    for (size_t gap = entries.size() / 3 + 1;; gap = gap / 3 + 1) {
        for (size_t i = gap; i < entries.size(); ++i) {
            Entry e = entries[i];
            size_t j = i;
            for (; j >= gap && before(e, entries[j - gap]); j -= gap) entries[j] = entries[j - gap];
            entries[j] = e;
        }
        if (gap == 1) break;
    }

    out.items.reserve(entries.size());
    for (auto& e : entries) {
        Affine m = e.c->gameObject()->transform.worldMatrix();
        if (auto* s = as<SpriteRenderer>(e.c)) {
            Placed p = place(m, s->size, view, s->keepUpright);
            float length = std::max(std::abs(s->size.x) * p.scaleX, std::abs(s->size.y) * p.scaleY);
            addPicture(out.items, s->sprite, p, screenColor(s->color), s->cornerRadius, length, view.pixelsPerUnit,
                       Color{0, 0, 0, 0}, view, s->stroke * p.scaleY * view.pixelsPerUnit);
        } else if (auto* t = static_cast<const WorldText*>(e.c); !t->text.empty()) {
            Placed p = place(m, {0, t->size}, view, t->keepUpright);
            Item it;
            it.kind = Item::Kind::Text;
            it.name = t->text;
            it.cx = p.cx;
            it.cy = p.cy;
            it.h = p.h;
            it.angle = p.angle;
            it.color = screenColor(t->color);
            it.bold = t->bold;
            if (visible(it.color) && it.h >= 1 && onScreen(it.cx, it.cy, 1e6f, it.h * 2, 0, view))
                out.items.push_back(std::move(it));
        }
    }
}

void collectUi(const Engine& engine, const View& view, uint64_t pressed, DrawList& out) {
    const std::vector<GameObject*> order = engine.uiDrawOrder();
    out.items.reserve(out.items.size() + 2 * order.size());  // a picture and its words, most of them
    for (GameObject* o : order) {
        if (auto* popup = o->getComponent<PopupSlide>(); popup && popup->blocksInput()) {
            Item dim;
            dim.kind = Item::Kind::Fill;
            dim.cx = view.width * 0.5f;
            dim.cy = view.height * 0.5f;
            dim.w = static_cast<float>(view.width);
            dim.h = static_cast<float>(view.height);
            dim.color =
                screenColor({0, 0, 0, kBackdropAlpha * easeOutCubic(std::clamp(popup->progress(), 0.0f, 1.0f))});
            if (visible(dim.color)) out.items.push_back(dim);
        }
        auto* rect = o->getComponent<UIRect>();
        Vec2 scale = o->transform.lossyScale();
        Vec2 c = view.canvasToPixels(rect->canvasCentre());
        Placed box{c.x,
                   c.y,
                   std::abs(rect->size.x * scale.x) * view.canvasPixelsPerUnit,
                   std::abs(rect->size.y * scale.y) * view.canvasPixelsPerUnit,
                   -o->transform.rotation(),
                   false,
                   std::abs(scale.x),
                   std::abs(scale.y)};
        if (rect->fullScreen) {
            box.cx = view.width * 0.5f;
            box.cy = view.height * 0.5f;
            box.w = static_cast<float>(view.width);
            box.h = static_cast<float>(view.height);
            box.angle = 0;
        }
        Look look = lookOf(o, pressed);

        if (auto* img = o->getComponent<UIImage>(); img && img->enabled && img->isCreated()) {
            float length = std::max(box.w, box.h) / view.canvasPixelsPerUnit;
            addPicture(out.items, img->sprite, box, look.apply(img->color), img->cornerRadius, length,
                       view.canvasPixelsPerUnit, look.apply(img->outline), view,
                       img->stroke * std::abs(scale.y) * view.canvasPixelsPerUnit);
        }
        if (auto* txt = o->getComponent<UIText>(); txt && txt->enabled && txt->isCreated() && !txt->text.empty()) {
            Item it;
            it.kind = Item::Kind::Text;
            it.name = txt->text;
            it.cx = box.cx;
            it.cy = box.cy;
            it.w = box.w;
            it.h = txt->size * std::abs(scale.y) * view.canvasPixelsPerUnit;
            it.angle = box.angle;
            Look words = look;
            if (words.alpha == kDisabledAlpha) words.alpha = kDisabledTextAlpha;
            it.color = words.apply(txt->color);
            it.bold = txt->bold;
            it.align = txt->align == UIText::Align::Left ? -1 : txt->align == UIText::Align::Right ? 1 : 0;
            // Its width is known only once rendered; a block of lines may be tall.
            float tall = it.h * (1.5f + static_cast<float>(std::count(it.name.begin(), it.name.end(), '\n')) * 1.3f);
            if (visible(it.color) && it.h >= 1 && onScreen(it.cx, it.cy, 1e6f, tall * 2, 0, view))
                out.items.push_back(std::move(it));
        }
    }
}

}  // namespace

// Rounded half away from zero as lround does; in double, where adding the half is exact for any float.
uint8_t channelByte(float v) {
    if (!(v > 0)) return 0;
    return static_cast<uint8_t>(static_cast<double>(std::min(v, 1.0f) * 255.0f) + 0.5);
}

bool isShapeName(const std::string& name) { return !name.empty() && name[0] == '#'; }

// Rounds to the nearest count and keeps at least one dot: 1 unit over 0.22 is 4.5 and a bit, so 5
// dots.
int dotCount(float lengthUnits) { return std::max(1, static_cast<int>(std::lround(lengthUnits / kDotSpacing))); }

// ---- view ----

View View::of(int width, int height) {
    View v;
    v.width = std::max(1, width);
    v.height = std::max(1, height);
    if (Engine::hasCurrent())
        if (Camera* cam = Camera::main()) {
            v.centre = cam->centre();
            v.roll = cam->roll;
            if (cam->orthographicSize > 0) v.halfHeight = cam->orthographicSize;
        }
    v.halfWidth = v.halfHeight * static_cast<float>(v.width) / static_cast<float>(v.height);
    v.pixelsPerUnit = static_cast<float>(v.height) / (2 * v.halfHeight);
    v.canvasPixelsPerUnit = static_cast<float>(v.height) / (2 * Engine::kCanvasHalfHeight);
    return v;
}

Vec2 View::toPixels(Vec2 world) const {
    Vec2 d = turned(world - centre, -roll);
    return {d.x * pixelsPerUnit + width * 0.5f, height * 0.5f - d.y * pixelsPerUnit};
}

Vec2 View::canvasToPixels(Vec2 canvas) const {
    return {canvas.x * canvasPixelsPerUnit + width * 0.5f, height * 0.5f - canvas.y * canvasPixelsPerUnit};
}

// The inverse of canvasToPixels, giving the canvas points that the engine's pointer calls take.
Vec2 View::toCanvas(float px, float py) const {
    return {(px - width * 0.5f) / canvasPixelsPerUnit, (height * 0.5f - py) / canvasPixelsPerUnit};
}

// ---- reading the scene ----

DrawList DrawList::collect(const Engine& engine, int width, int height, uint64_t pressed) {
    DrawList f;
    f.width = width;
    f.height = height;
    View view = View::of(width, height);
    if (Engine::hasCurrent())
        if (Camera* cam = Camera::main())
            f.background = screenColor({cam->background.r, cam->background.g, cam->background.b, 1});
    collectWorld(engine, view, f);
    collectUi(engine, view, pressed, f);
    f.hash = hashOf(f);
    return f;
}

}  // namespace eng
