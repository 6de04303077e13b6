#include "platform/sdl/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/sdl/SoftCanvas.h"

namespace eng::sdl {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr Uint64 kResizeSettleMs = 300;  // a window still this long after a resize has its size
constexpr uint64_t kTouchEvery = 60;     // frames drawn in part between marking every picture used
constexpr size_t kMinPicturePixels = size_t{3} << 19;  // a small window's pictures
constexpr size_t kMaxChangedShare = 2;   // the screen drawn again in part: at most a half of it
constexpr size_t kLookAhead = 8;         // items looked past for the next one both frames draw alike

SDL_Color toSdl(Color c) { return {channelByte(c.r), channelByte(c.g), channelByte(c.b), channelByte(c.a)}; }

// Whether any of an item can be on the screen; text is judged once its size is known.
bool mayShow(const Renderer::Item& item, int width, int height) {
    if (channelByte(item.color.a) == 0) return false;
    if (item.kind == Renderer::Item::Kind::Text) return true;
    float turns = item.angle / 90.0f;
    bool upright = std::abs(turns - std::round(turns)) < 1e-4f;
    bool sideways = upright && std::lround(std::abs(turns)) % 2 == 1;
    float hw = upright ? (sideways ? item.h : item.w) / 2 : std::hypot(item.w, item.h) / 2;
    float hh = upright ? (sideways ? item.w : item.h) / 2 : hw;
    return item.cx + hw > 0 && item.cx - hw < width && item.cy + hh > 0 && item.cy - hh < height;
}

}  // namespace

Renderer::Renderer(SDL_Renderer* renderer, std::string artDirectory, LogFn log, Tinting tinting)
    : renderer_(renderer), textures_(renderer, std::move(artDirectory), log), texts_(renderer, log) {
    SDL_RendererInfo info{};
    bake_ = tinting == Tinting::Baked || (tinting == Tinting::Auto && SDL_GetRendererInfo(renderer, &info) == 0 &&
                                          info.name && std::strcmp(info.name, "software") == 0);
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
    SDL_Color bg = toSdl(frame.background);
    bg.a = 255;
    // In software, the window's own pixels are drawn into straight: SDL's blended copies cost
    // several times more. Pictures for a render target or an odd pixel format go through SDL.
    canvas_ = nullptr;
    sdlQueued_ = false;
    if (bake_ && !SDL_GetRenderTarget(renderer_))
        if (SDL_Window* window = SDL_RenderGetWindow(renderer_)) {
            SDL_Surface* s = SDL_GetWindowSurface(window);
            if (soft::canDrawInto(s) && s->w == frame.width && s->h == frame.height) canvas_ = s;
        }
    size_t first = 0;
    std::vector<SDL_Rect> areas;  // what each item touches, as it is drawn
    bool inPart = false;          // only what changed was drawn again
    if (canvas_) {
        SDL_SetClipRect(canvas_, nullptr);
        inPart = drawChanges(frame, bg);
        if (inPart) {
            first = frame.items.size();
        } else {
            soft::fill(canvas_, {0, 0, frame.width, frame.height}, bg);
            areas.assign(frame.items.size(), SDL_Rect{});
        }
        lastItems_ = frame.items;
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
        SDL_RenderClear(renderer_);
        lastItems_.clear();
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    bool gathered = false;
    for (size_t i = first; i < frame.items.size(); ++i) {
        const uint64_t made = textures_.made();
        area_ = canvas_ ? &areas[i] : nullptr;
        drawItem(frame.items[i], frame.width, frame.height);
        area_ = nullptr;
        // A new picture: likely a new screen. The rest of its new pictures are made together.
        if (canvas_ && !gathered && textures_.made() > made) {
            gathered = true;
            textures_.deferMaking();
            touching_ = true;
            for (size_t j = i + 1; j < frame.items.size(); ++j) drawItem(frame.items[j], frame.width, frame.height);
            touching_ = false;
            textures_.makeDeferred();
        }
    }
    if (sdlQueued_) SDL_RenderFlush(renderer_);
    if (canvas_ && !inPart) lastAreas_ = std::move(areas);
    // Drawn while a resize is under way, pictures were rounded: the next frame is drawn whole.
    lastCanvas_ = resizing_ || lastAreas_.size() != frame.items.size() ? nullptr : canvas_;
    lastBackground_ = bg;
    // Pictures for a screen: this one's are kept whatever the bound, those of the last go first.
    // Drawn straight, the white pictures take a byte a pixel; as textures, four.
    const size_t perPixel = canvas_ ? 1 : 4;
    const size_t screen =
        static_cast<size_t>(std::max(1, frame.width)) * static_cast<size_t>(std::max(1, frame.height)) * perPixel;
    canvas_ = nullptr;
    textures_.setBudget(std::max(kMinPicturePixels * perPixel, screen));
    textures_.endFrame();
    texts_.endFrame();
}

namespace {

bool sameItem(const Renderer::Item& a, const Renderer::Item& b) {
    return a.kind == b.kind && a.cx == b.cx && a.cy == b.cy && a.w == b.w && a.h == b.h && a.angle == b.angle &&
           a.flip == b.flip && a.color == b.color && a.corner == b.corner && a.dots == b.dots && a.stroke == b.stroke &&
           a.bold == b.bold && a.align == b.align && a.name == b.name;
}

}  // namespace

// ---- drawing only what changed ----

bool Renderer::drawChanges(const Frame& frame, SDL_Color bg) {
    if (lastCanvas_ != canvas_ || resizing_ || lastAreas_.size() != lastItems_.size() || lastBackground_.r != bg.r ||
        lastBackground_.g != bg.g || lastBackground_.b != bg.b)
        return false;
    const std::vector<Item>& was = lastItems_;
    const std::vector<Item>& now = frame.items;
    constexpr int kTile = kChangeTile;
    const int columns = (frame.width + kTile - 1) / kTile, tileRows = (frame.height + kTile - 1) / kTile;
    std::vector<uint8_t> changed(static_cast<size_t>(columns) * static_cast<size_t>(tileRows), 0);
    size_t marked = 0;
    auto mark = [&](const SDL_Rect& r) {
        if (r.w <= 0 || r.h <= 0) return;
        const int x0 = std::max(0, r.x) / kTile, y0 = std::max(0, r.y) / kTile;
        const int x1 = std::min(frame.width, r.x + r.w) - 1, y1 = std::min(frame.height, r.y + r.h) - 1;
        if (x1 < 0 || y1 < 0) return;
        for (int ty = y0; ty <= y1 / kTile; ++ty)
            for (int tx = x0; tx <= x1 / kTile; ++tx) {
                uint8_t& t = changed[static_cast<size_t>(ty) * static_cast<size_t>(columns) + static_cast<size_t>(tx)];
                marked += t == 0;
                t = 1;
            }
    };

    // The two lists matched in order: an item with no like in the other list within a few places
    // changed, and so did the pixels it touched then or touches now. Elsewhere each pixel has the
    // same items over it, in the same order, as in the last frame.
    std::vector<SDL_Rect> areas(now.size(), SDL_Rect{});
    measuring_ = true;
    textures_.deferMaking();
    auto measure = [&](size_t j) {
        area_ = &areas[j];
        drawItem(now[j], frame.width, frame.height);
        area_ = nullptr;
        mark(areas[j]);
    };
    for (size_t i = 0, j = 0; i < was.size() || j < now.size();) {
        if (i < was.size() && j < now.size() && sameItem(was[i], now[j])) {
            areas[j++] = lastAreas_[i++];
            continue;
        }
        size_t gone = std::min<size_t>(1, was.size() - i), come = std::min<size_t>(1, now.size() - j);
        bool found = false;
        for (size_t k = 1; k <= kLookAhead && !found; ++k)
            for (size_t a = 0; a <= k && !found; ++a)
                if (i + a < was.size() && j + k - a < now.size() && sameItem(was[i + a], now[j + k - a])) {
                    gone = a;
                    come = k - a;
                    found = true;
                }
        for (; gone > 0; --gone) mark(lastAreas_[i++]);
        for (; come > 0; --come) measure(j++);
    }
    measuring_ = false;
    // A picture not made yet: likely a new screen, whose pictures are made together and drawn whole.
    const bool newPictures = textures_.hasDeferred();
    textures_.makeDeferred();
    if (newPictures || marked * kMaxChangedShare > changed.size()) return false;

    // The changed tiles as rectangles: runs along each row, each joined to the same run above it.
    std::vector<SDL_Rect> parts;
    for (int ty = 0; ty < tileRows; ++ty)
        for (int tx = 0; tx < columns;) {
            const uint8_t* row = &changed[static_cast<size_t>(ty) * static_cast<size_t>(columns)];
            if (!row[tx]) {
                ++tx;
                continue;
            }
            int end = tx;
            while (end < columns && row[end]) ++end;
            const SDL_Rect r{tx * kTile, ty * kTile, std::min(frame.width, end * kTile) - tx * kTile,
                             std::min(frame.height, (ty + 1) * kTile) - ty * kTile};
            auto above = std::find_if(parts.begin(), parts.end(), [&](const SDL_Rect& p) {
                return p.x == r.x && p.w == r.w && p.y + p.h == r.y;
            });
            if (above != parts.end())
                above->h += r.h;
            else
                parts.push_back(r);
            tx = end;
        }

    for (const SDL_Rect& r : parts) soft::fill(canvas_, r, bg);
    clipped_ = true;
    sdlRefused_ = false;
    for (size_t j = 0; j < now.size() && !sdlRefused_; ++j)
        for (const SDL_Rect& r : parts)
            if (SDL_HasIntersection(&areas[j], &r)) {
                SDL_SetClipRect(canvas_, &r);
                drawItem(now[j], frame.width, frame.height);
            }
    clipped_ = false;
    SDL_SetClipRect(canvas_, nullptr);
    // Begun and refused: drawn whole over it.
    if (sdlRefused_) return false;
    // The pictures of what was not drawn again must not be let go meanwhile.
    if (++partFrames_ % kTouchEvery == 0) {
        touching_ = true;
        for (const Item& it : now) drawItem(it, frame.width, frame.height);
        touching_ = false;
    }
    lastAreas_ = std::move(areas);
    return true;
}


void Renderer::drawStraight(const soft::Picture& picture, int x, int y, SDL_Color tint) {
    const SDL_Rect area{x, y, picture.width(), picture.height()};
    if (touches(area)) soft::draw(canvas(), picture, x, y, tint);
}

bool Renderer::touches(const SDL_Rect& area) {
    if (area_) SDL_UnionRect(area_, &area, area_);
    return !measuring_;
}

bool Renderer::sdlDraws(const SDL_FPoint* corners, int n) {
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (int i = 1; i < n; ++i) {
        x0 = std::min(x0, corners[i].x);
        x1 = std::max(x1, corners[i].x);
        y0 = std::min(y0, corners[i].y);
        y1 = std::max(y1, corners[i].y);
    }
    // A pixel more on each side for the smoothing of its edges.
    const int left = static_cast<int>(std::floor(x0)) - 1, top = static_cast<int>(std::floor(y0)) - 1;
    const SDL_Rect area{left, top, static_cast<int>(std::ceil(x1)) + 1 - left, static_cast<int>(std::ceil(y1)) + 1 - top};
    if (!touches(area)) return false;
    // SDL's turned and scaled copies do not come out the same when clipped: the frame is drawn whole.
    if (clipped_) {
        sdlRefused_ = true;
        return false;
    }
    sdlQueued_ = true;
    return true;
}

void Renderer::drawItem(const Item& it, int width, int height) {
    if (!mayShow(it, width, height)) return;
    switch (it.kind) {
        case Item::Kind::Picture:
            drawPicture(it);
            break;
        case Item::Kind::Fill:
            if (!touching_) drawFill(it);
            break;
        case Item::Kind::Text:
            drawText(it);
            break;
    }
}

SDL_Surface* Renderer::canvas() {
    // What SDL still holds goes under what is drawn straight now; running it resets the clip.
    if (canvas_ && sdlQueued_) {
        SDL_RenderFlush(renderer_);
        SDL_SetClipRect(canvas_, nullptr);
        sdlQueued_ = false;
    }
    return canvas_;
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
    // Its corners on the screen, turned about the pivot as SDL turns them.
    const SDL_FPoint about = pivot ? SDL_FPoint{dst.x + pivot->x, dst.y + pivot->y}
                                   : SDL_FPoint{dst.x + dst.w / 2, dst.y + dst.h / 2};
    const float rad = item.angle * kPi / 180.0f, cs = std::cos(rad), sn = std::sin(rad);
    SDL_FPoint corners[4];
    for (int i = 0; i < 4; ++i) {
        const float x = dst.x + (i % 2 ? dst.w : 0) - about.x, y = dst.y + (i / 2 ? dst.h : 0) - about.y;
        corners[i] = {about.x + x * cs - y * sn, about.y + x * sn + y * cs};
    }
    if (!sdlDraws(corners, 4)) return;
    if (!bake_) {
        SDL_Color c = toSdl(item.color);
        SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(texture, c.a);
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
    const SDL_Color tint = toSdl(item.color);
    // An unturned picture of exactly its box's size is blended straight into the window's pixels.
    const bool straight = exact && drawn.angle == 0 && !drawn.flip && canvas_;
    ShapeParams p;
    if (isShapeName(item.name)) {
        p.shape = item.name;
        p.width = tw;
        p.height = th;
        p.cornerRadius = item.corner;
        p.dots = item.dots;
        float grow = std::min(tw / std::max(1.0f, w), th / std::max(1.0f, h));
        p.strokePx = std::round(item.stroke * grow * 2) / 2;  // half pixels: fewer pictures in a resize
        if (straight) {
            const soft::Picture* px = textures_.shapePixels(p);
            if (px && !touching_) drawStraight(*px, static_cast<int>(box.x), static_cast<int>(box.y), tint);
            return;
        }
        tex = textures_.shape(p, bake_ ? &tint : nullptr);
    } else {
        if (straight) {
            const soft::Picture* px = textures_.artPixels(item.name, tw, th);
            if (px && !touching_) drawStraight(*px, static_cast<int>(box.x), static_cast<int>(box.y), tint);
            return;
        }
        tex = textures_.art(item.name, tw, th, bake_ ? &tint : nullptr);
    }
    if (!tex || touching_) return;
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
    const SDL_Color color = toSdl(item.color);
    if (screenBox(item, box, sideways) && canvas_) {
        const SDL_Rect area{static_cast<int>(box.x), static_cast<int>(box.y), static_cast<int>(box.w),
                            static_cast<int>(box.h)};
        if (touches(area)) soft::fill(canvas(), area, color);
        return;
    }
    if (screenBox(item, box, sideways)) {
        const SDL_FPoint corners[2] = {{box.x, box.y}, {box.x + box.w, box.y + box.h}};
        if (!sdlDraws(corners, 2)) return;
        // An opaque fill needs no blending, which in software is most of its cost.
        if (color.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
        SDL_RenderFillRectF(renderer_, &box);
        if (color.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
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
    for (int i = 0; i < 4; ++i) v[i] = {pts[i], color, {0, 0}};
    if (!sdlDraws(pts, 4)) return;
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, v, 4, indices, 6);
}

void Renderer::drawText(const Item& item) {
    int px = static_cast<int>(std::lround(item.h));
    const SDL_Color tint = toSdl(item.color);
    const bool straight = item.angle == 0 && canvas_;
    TextCache::Line line = straight ? texts_.textPixels(item.name, px, item.bold, item.align)
                                    : texts_.text(item.name, px, item.bold, item.align, bake_ ? &tint : nullptr);
    if ((!line.texture && !line.pixels) || touching_) return;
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
    if (straight) {
        drawStraight(*line.pixels, static_cast<int>(x), static_cast<int>(y), tint);
        return;
    }
    SDL_FPoint pivot{item.cx - x, pivotY};
    copy(line.texture, item, {x, y, w, h}, &pivot);
}

}  // namespace eng::sdl
