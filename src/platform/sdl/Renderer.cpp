#include "Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Camera.h"
#include "Engine.h"
#include "GameObject.h"
#include "Sprite.h"
#include "Ui.h"

namespace eng::sdl {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBackdropAlpha = 0.55f;
constexpr float kDisabledAlpha = 0.35f;
constexpr float kPressedShade = 0.8f;
constexpr float kOutlineUnits = 0.05f;   // a UI outline's width in canvas units
constexpr float kRingShare = 0.1f;       // a ring's line against its shorter side
constexpr Uint64 kResizeSettleMs = 300;  // a window still this long after a resize has its size

Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

SDL_Color toSdl(Color c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

float easeOutCubic(float t) { return 1 - (1 - t) * (1 - t) * (1 - t); }

// How a button's state shows on it and on everything inside it.
struct Look {
    float shade = 1;
    float alpha = 1;
    SDL_Color apply(Color c) const { return toSdl({c.r * shade, c.g * shade, c.b * shade, c.a * alpha}); }
};

// FNV-1a over the fields that reach the screen.
struct Hasher {
    uint64_t h = 1469598103934665603ull;
    void bytes(const void* p, size_t n) {
        auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    template <typename T>
    void value(const T& v) {
        bytes(&v, sizeof v);
    }
    void text(const std::string& s) {
        value(s.size());
        bytes(s.data(), s.size());
    }
};

uint64_t hashOf(const Renderer::Frame& f) {
    Hasher hs;
    hs.value(f.width);
    hs.value(f.height);
    hs.value(f.background);
    for (auto& it : f.items) {
        hs.value(it.kind);
        hs.text(it.name);
        for (float v : {it.cx, it.cy, it.w, it.h, it.angle, it.corner, it.stroke}) hs.value(v);
        hs.value(it.color);
        hs.value(it.flip);
        hs.value(it.dots);
        hs.value(it.bold);
        hs.value(it.align);
    }
    return hs.h;
}

// A box in an object's own space, placed on the screen by its world matrix.
struct Placed {
    float cx, cy, w, h, angle;
    bool flip;
    float scaleX, scaleY;  // world units per own unit along its axes
};

Placed place(const Affine& m, Vec2 size, const View& view) {
    float sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
    SDL_FPoint c = view.toPixels({m.tx, m.ty});
    float turn = std::atan2(m.b, m.a) * 180.0f / kPi;
    return {c.x,
            c.y,
            std::abs(size.x) * sx * view.pixelsPerUnit,
            std::abs(size.y) * sy * view.pixelsPerUnit,
            -turn,  // counter-clockwise on the board is clockwise in SDL's y-down terms
            m.a * m.d - m.b * m.c < 0,
            sx,
            sy};
}

// Whether a box, turned about its centre, reaches onto the screen at all: popups wait above it.
bool onScreen(float cx, float cy, float w, float h, float angle, const View& view) {
    float ex = w / 2, ey = h / 2;
    if (angle != 0) ex = ey = std::hypot(w, h) / 2;
    return cx + ex >= 0 && cx - ex <= view.width && cy + ey >= 0 && cy - ey <= view.height;
}

// A sprite or image's picture: one item, two for a round box with an outline, none for no picture.
void addPicture(std::vector<Renderer::Item>& out, const std::string& sprite, const Placed& p, SDL_Color color,
                float corner, float lengthUnits, float ppu, SDL_Color outline, const View& view) {
    if (sprite.empty() || p.w <= 0 || p.h <= 0 || !onScreen(p.cx, p.cy, p.w, p.h, p.angle, view)) return;
    Renderer::Item it;
    it.kind = sprite == "#rect" ? Renderer::Item::Kind::Fill : Renderer::Item::Kind::Picture;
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
    if (color.a > 0) out.push_back(it);
    if (sprite == "#round" && outline.a > 0) {
        it.name = "#outline";
        it.color = outline;
        it.stroke = std::max(1.5f, kOutlineUnits * ppu);
        out.push_back(it);
    }
}

// The state of the nearest button at or above a UI piece.
Look lookOf(const GameObject* o, uint64_t pressed) {
    for (; o; o = o->parent()) {
        if (auto* b = o->getComponent<UIButton>()) {
            if (b->visual == UIButton::Visual::Disabled) return {1, kDisabledAlpha};
            if (b->visual == UIButton::Visual::Pressed || (pressed && o->serial() == pressed && b->interactable))
                return {kPressedShade, 1};
            return {};
        }
    }
    return {};
}

}  // namespace

// ---- view ----

View View::of(int width, int height) {
    View v;
    v.width = std::max(1, width);
    v.height = std::max(1, height);
    if (Engine::hasCurrent())
        if (Camera* cam = Camera::main()) {
            v.centre = cam->centre();
            if (cam->orthographicSize > 0) v.halfHeight = cam->orthographicSize;
        }
    v.halfWidth = v.halfHeight * static_cast<float>(v.width) / static_cast<float>(v.height);
    v.pixelsPerUnit = static_cast<float>(v.height) / (2 * v.halfHeight);
    v.canvasPixelsPerUnit = static_cast<float>(v.height) / (2 * Engine::kCanvasHalfHeight);
    return v;
}

SDL_FPoint View::toPixels(Vec2 world) const {
    return {(world.x - centre.x) * pixelsPerUnit + width * 0.5f, height * 0.5f - (world.y - centre.y) * pixelsPerUnit};
}

SDL_FPoint View::canvasToPixels(Vec2 canvas) const {
    return {canvas.x * canvasPixelsPerUnit + width * 0.5f, height * 0.5f - canvas.y * canvasPixelsPerUnit};
}

Vec2 View::toCanvas(float px, float py) const {
    return {(px - width * 0.5f) / canvasPixelsPerUnit, (height * 0.5f - py) / canvasPixelsPerUnit};
}

// ---- reading the scene ----

Renderer::Renderer(SDL_Renderer* renderer, std::string artDirectory, LogFn log, Tinting tinting)
    : renderer_(renderer), textures_(renderer, std::move(artDirectory), log), texts_(renderer, log) {
    SDL_RendererInfo info{};
    bake_ = tinting == Tinting::Baked || (tinting == Tinting::Auto && SDL_GetRendererInfo(renderer, &info) == 0 &&
                                          info.name && std::strcmp(info.name, "software") == 0);
}

Renderer::Frame Renderer::collect(const Engine& engine, int width, int height) const {
    Frame f;
    f.width = width;
    f.height = height;
    View view = View::of(width, height);
    if (Engine::hasCurrent())
        if (Camera* cam = Camera::main())
            f.background = toSdl({cam->background.r, cam->background.g, cam->background.b, 1});
    collectWorld(engine, view, f);
    collectUi(engine, view, f);
    f.hash = hashOf(f);
    return f;
}

void Renderer::collectWorld(const Engine& engine, const View& view, Frame& out) const {
    struct Entry {
        int layer;
        float z;
        const Component* c;
    };
    std::vector<Entry> entries;
    for (auto& o : engine.objects()) {
        if (o->isBeingRemoved() || !o->activeInHierarchy()) continue;
        for (auto& c : o->components()) {
            if (!c->enabled || !c->isCreated()) continue;
            if (auto* s = dynamic_cast<const SpriteRenderer*>(c.get()))
                entries.push_back({s->layer, o->transform.position().z, s});
            else if (auto* t = dynamic_cast<const WorldText*>(c.get()))
                entries.push_back({t->layer, o->transform.position().z, t});
        }
    }
    // Objects come in creation order, which a stable sort keeps within a layer and depth.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        return a.z > b.z;
    });

    for (auto& e : entries) {
        Affine m = e.c->gameObject()->transform.worldMatrix();
        if (auto* s = dynamic_cast<const SpriteRenderer*>(e.c)) {
            Placed p = place(m, s->size, view);
            float length = std::max(std::abs(s->size.x) * p.scaleX, std::abs(s->size.y) * p.scaleY);
            addPicture(out.items, s->sprite, p, toSdl(s->color), s->cornerRadius, length, view.pixelsPerUnit,
                       SDL_Color{0, 0, 0, 0}, view);
        } else if (auto* t = static_cast<const WorldText*>(e.c); !t->text.empty()) {
            Placed p = place(m, {0, t->size}, view);
            Item it;
            it.kind = Item::Kind::Text;
            it.name = t->text;
            it.cx = p.cx;
            it.cy = p.cy;
            it.h = p.h;
            it.angle = p.angle;
            it.color = toSdl(t->color);
            it.bold = t->bold;
            if (it.color.a > 0 && it.h >= 1 && onScreen(it.cx, it.cy, 1e6f, it.h * 2, 0, view))
                out.items.push_back(std::move(it));
        }
    }
}

void Renderer::collectUi(const Engine& engine, const View& view, Frame& out) const {
    for (GameObject* o : engine.uiDrawOrder()) {
        if (auto* popup = o->getComponent<PopupSlide>(); popup && popup->blocksInput()) {
            Item dim;
            dim.kind = Item::Kind::Fill;
            dim.cx = view.width * 0.5f;
            dim.cy = view.height * 0.5f;
            dim.w = static_cast<float>(view.width);
            dim.h = static_cast<float>(view.height);
            dim.color = toSdl({0, 0, 0, kBackdropAlpha * easeOutCubic(std::clamp(popup->progress(), 0.0f, 1.0f))});
            if (dim.color.a > 0) out.items.push_back(dim);
        }
        auto* rect = o->getComponent<UIRect>();
        Vec2 scale = o->transform.lossyScale();
        SDL_FPoint c = view.canvasToPixels(rect->canvasCentre());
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
        Look look = lookOf(o, pressed_);

        if (auto* img = o->getComponent<UIImage>(); img && img->enabled && img->isCreated()) {
            float length = std::max(box.w, box.h) / view.canvasPixelsPerUnit;
            addPicture(out.items, img->sprite, box, look.apply(img->color), img->cornerRadius, length,
                       view.canvasPixelsPerUnit, look.apply(img->outline), view);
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
            it.color = look.apply(txt->color);
            it.bold = txt->bold;
            it.align = txt->align == UIText::Align::Left ? -1 : txt->align == UIText::Align::Right ? 1 : 0;
            // Its width is known only once rendered; a block of lines may be tall.
            float tall = it.h * (1.5f + static_cast<float>(std::count(it.name.begin(), it.name.end(), '\n')) * 1.3f);
            if (it.color.a > 0 && it.h >= 1 && onScreen(it.cx, it.cy, 1e6f, tall * 2, 0, view))
                out.items.push_back(std::move(it));
        }
    }
}

// ---- drawing ----

bool Renderer::needsRefresh() const {
    return drewRounded_ && !(resizedAt_ != 0 && SDL_GetTicks64() - resizedAt_ < kResizeSettleMs);
}

void Renderer::draw(const Frame& frame) {
    Uint64 now = SDL_GetTicks64();
    if (drawnWidth_ != 0 && (frame.width != drawnWidth_ || frame.height != drawnHeight_)) resizedAt_ = now;
    drawnWidth_ = frame.width;
    drawnHeight_ = frame.height;
    resizing_ = resizedAt_ != 0 && now - resizedAt_ < kResizeSettleMs;
    drewRounded_ = false;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, frame.background.r, frame.background.g, frame.background.b, 255);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    for (auto& it : frame.items) {
        switch (it.kind) {
            case Item::Kind::Picture:
                drawPicture(it);
                break;
            case Item::Kind::Fill:
                drawFill(it);
                break;
            case Item::Kind::Text:
                drawText(it);
                break;
        }
    }
    textures_.endFrame();
    texts_.endFrame();
}

namespace {

// An upright or quarter-turned box's rectangle on the screen, with its edges on whole pixels, so
// neighbours meet without a seam or an overlap and pictures stay sharp. False for any other turn.
bool screenBox(const Renderer::Item& item, SDL_FRect& box, bool& sideways) {
    float turns = item.angle / 90.0f;
    if (std::abs(turns - std::round(turns)) > 1e-4f) return false;
    sideways = std::lround(std::abs(turns)) % 2 == 1;
    float sw = sideways ? item.h : item.w, sh = sideways ? item.w : item.h;
    float x0 = std::round(item.cx - sw / 2), x1 = std::round(item.cx + sw / 2);
    float y0 = std::round(item.cy - sh / 2), y1 = std::round(item.cy + sh / 2);
    box = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

}  // namespace

void Renderer::copy(SDL_Texture* texture, const Item& item, SDL_FRect dst, const SDL_FPoint* pivot) {
    if (!bake_) {
        SDL_SetTextureColorMod(texture, item.color.r, item.color.g, item.color.b);
        SDL_SetTextureAlphaMod(texture, item.color.a);
    }
    if (item.angle == 0 && !item.flip) {
        SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
        return;
    }
    SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, item.angle, pivot,
                      item.flip ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
}

void Renderer::drawPicture(const Item& item) {
    SDL_FRect box;
    bool sideways = false;
    bool square = screenBox(item, box, sideways);
    // Every shape is the same picture turned a quarter as drawn across, so an upright or
    // quarter-turned shape is rasterised as it stands on the screen and copied unturned.
    bool asSeen = square && isShapeName(item.name);
    Item drawn = item;
    float w = item.w, h = item.h;
    if (asSeen) {
        w = box.w;
        h = box.h;
        drawn.angle = 0;
        drawn.flip = false;
    } else if (square) {
        w = sideways ? box.h : box.w;
        h = sideways ? box.w : box.h;
    }
    // Whole-pixel boxes get pictures of exactly their size, copied pixel for pixel; while the
    // window is being resized, sizes are rounded up so each frame does not rasterise anew.
    bool exact = square && !resizing_;
    int tw = exact ? std::max(1, static_cast<int>(std::lround(w))) : TextureCache::bucket(w);
    int th = exact ? std::max(1, static_cast<int>(std::lround(h))) : TextureCache::bucket(h);
    drewRounded_ = drewRounded_ || (square && resizing_);

    SDL_Texture* tex = nullptr;
    if (isShapeName(item.name)) {
        ShapeParams p;
        p.shape = item.name;
        p.width = tw;
        p.height = th;
        p.cornerRadius = item.corner;
        p.dots = item.dots;
        float grow = std::min(tw / std::max(1.0f, w), th / std::max(1.0f, h));
        p.strokePx = std::round(item.stroke * grow * 2) / 2;  // half pixels: fewer pictures in a resize
        tex = textures_.shape(p, bake_ ? &item.color : nullptr);
    } else {
        tex = textures_.art(item.name, tw, th, bake_ ? &item.color : nullptr);
    }
    if (!tex) return;
    SDL_FRect dst{item.cx - w / 2, item.cy - h / 2, w, h};
    if (asSeen)
        dst = box;
    else if (square)
        dst = {box.x + box.w / 2 - w / 2, box.y + box.h / 2 - h / 2, w, h};
    copy(tex, drawn, dst, nullptr);
}

void Renderer::drawFill(const Item& item) {
    SDL_FRect box;
    bool sideways = false;
    if (screenBox(item, box, sideways)) {
        // An opaque fill needs no blending, which in software is most of its cost.
        if (item.color.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, item.color.r, item.color.g, item.color.b, item.color.a);
        SDL_RenderFillRectF(renderer_, &box);
        if (item.color.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        return;
    }
    float rad = item.angle * kPi / 180.0f;
    float cs = std::cos(rad), sn = std::sin(rad);
    auto corner = [&](float x, float y) {
        // SDL's angle turns clockwise on a y-down screen.
        return SDL_FPoint{item.cx + x * cs - y * sn, item.cy + x * sn + y * cs};
    };
    float hw = item.w / 2, hh = item.h / 2;
    SDL_Vertex v[4];
    const SDL_FPoint pts[4] = {corner(-hw, -hh), corner(hw, -hh), corner(hw, hh), corner(-hw, hh)};
    for (int i = 0; i < 4; ++i) v[i] = {pts[i], item.color, {0, 0}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, v, 4, indices, 6);
}

void Renderer::drawText(const Item& item) {
    int px = static_cast<int>(std::lround(item.h));
    TextCache::Line line = texts_.text(item.name, px, item.bold, item.align, bake_ ? &item.color : nullptr);
    if (!line.texture) return;
    float w = static_cast<float>(line.width), h = static_cast<float>(line.height);
    float x = item.cx - w / 2;
    if (item.align < 0) x = item.cx - item.w / 2;
    if (item.align > 0) x = item.cx + item.w / 2 - w;
    // One line sits with its capitals' middle on the centre; a block of lines with its own middle.
    float pivotY = line.multiline ? h / 2 : line.capMiddle;
    float y = item.cy - pivotY;
    if (item.angle == 0) {
        // Whole pixels keep the glyphs as sharp as they were rendered.
        x = std::round(x);
        y = std::round(y);
    }
    SDL_FPoint pivot{item.cx - x, pivotY};
    copy(line.texture, item, {x, y, w, h}, &pivot);
}

}  // namespace eng::sdl
