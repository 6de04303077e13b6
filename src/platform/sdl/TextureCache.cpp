/*
 * Makes pictures from SVG text or direct drawing and keeps them in one map, under keys that
 * combine picture, size and, where needed, colour or the "|straight" suffix. Textures go through
 * picture(), pixels for direct drawing through pixels() or shapePixels(). Between deferMaking()
 * and makeDeferred(), missing SVG pixels are queued and then rasterised on several threads, while
 * the map and log stay with the calling thread. Failures are stored as empty entries. endFrame()
 * ages entries and enforces the byte budget, so returned pointers should not be held across it.
 */
#include "platform/sdl/TextureCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/sdl/SoftCanvas.h"

namespace eng::sdl {

namespace {
constexpr uint64_t kKeepFrames = 600;  // drawn frames a picture stays after its last use
constexpr uint64_t kSweepEvery = 120;
constexpr int kMaxSide = 8192;  // beyond any screen; guards the rasteriser

std::string tintKey(const SDL_Color& c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "|#%02x%02x%02x%02x", c.r, c.g, c.b, c.a);
    return buf;
}
}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, std::string artDirectory, LogFn log)
    : renderer_(renderer), artDirectory_(std::move(artDirectory)), log_(std::move(log)) {}

// The 0.01 absorbs float error, so 40.005 stays 40 instead of becoming 41. The step grows with the
// size: 41 becomes 42, 101 becomes 104, 300 becomes 304.
int TextureCache::bucket(float pixels) {
    int n = std::clamp(static_cast<int>(std::ceil(pixels - 0.01f)), 1, kMaxSide);
    int step = n <= 16 ? 1 : n <= 64 ? 2 : n <= 256 ? 4 : n <= 1024 ? 8 : 16;
    return (n + step - 1) / step * step;
}

// Alpha and colour are scaled separately, so the result is not premultiplied, as
// SDL_BLENDMODE_BLEND expects. A white pixel of alpha 128 tinted (200, 100, 50, 128) gets alpha
// 128 * 128 / 255 = 64 and keeps the colour 200, 100, 50.
SurfacePtr TextureCache::tinted(SDL_Surface* white, SDL_Color tint) {
    SurfacePtr out(SDL_ConvertSurfaceFormat(white, SDL_PIXELFORMAT_ARGB8888, 0));
    if (!out) return out;
    const Uint32 r = tint.r, g = tint.g, b = tint.b, a = tint.a;
    for (int y = 0; y < out->h; ++y) {
        // The pitch is in bytes and may include padding, so rows are stepped in bytes before the
        // cast.
        auto* row = reinterpret_cast<Uint32*>(static_cast<char*>(out->pixels) + y * out->pitch);
        for (int x = 0; x < out->w; ++x) {
            Uint32 p = row[x];
            Uint32 pa = (p >> 24) * a / 255, pr = ((p >> 16) & 0xff) * r / 255;
            Uint32 pg = ((p >> 8) & 0xff) * g / 255, pb = (p & 0xff) * b / 255;
            row[x] = pa << 24 | pr << 16 | pg << 8 | pb;
        }
    }
    return out;
}

// A missing file is remembered as an empty optional, so the disk is tried and the log written once
// per name. The returned pointer survives later insertions, because an unordered_map does not move
// its elements.
const std::string* TextureCache::svgFile(const std::string& name) {
    auto it = files_.find(name);
    if (it == files_.end()) {
        std::ifstream in(artDirectory_ + "/" + name + ".svg", std::ios::binary);
        std::optional<std::string> text;
        if (in) {
            std::ostringstream ss;
            ss << in.rdbuf();
            text = ss.str();
        } else {
            log_("no art file " + artDirectory_ + "/" + name + ".svg; it is not drawn");
        }
        it = files_.emplace(name, std::move(text)).first;
    }
    return it->second ? &*it->second : nullptr;
}

namespace {
std::string artKey(const std::string& name, int width, int height) {
    return "art|" + name + "|" + std::to_string(width) + "x" + std::to_string(height);
}
}  // namespace

SDL_Texture* TextureCache::art(const std::string& name, int width, int height, const SDL_Color* tint) {
    return picture(
        artKey(name, width, height), tint, [&] { return artSource(name); }, nullptr, width, height, name + ".svg");
}

SDL_Texture* TextureCache::shape(const ShapeParams& params, const SDL_Color* tint) {
    return picture(
        params.key(), tint, [&] { return shapeSource(params); }, &params, params.width, params.height, params.shape);
}

const soft::Picture* TextureCache::artPixels(const std::string& name, int width, int height) {
    return pixels(
        artKey(name, width, height), [&] { return artSource(name); }, width, height, name + ".svg");
}

// Uses the same "|straight" key as pixels(), so either route finds the picture later. A shape that
// shapePicture() can draw is made at once, even while making is deferred; the others go through
// their SVG.
const soft::Picture* TextureCache::shapePixels(const ShapeParams& params) {
    std::string full = params.key() + "|straight";
    if (auto it = textures_.find(full); it != textures_.end()) {
        it->second.lastUsed = frame_;
        return it->second.picture.get();
    }
    // Arcs and lines take less to draw than to hand to another thread.
    if (auto picture = shapePicture(params)) {
        ++made_;
        const soft::Picture* raw = picture.get();
        keep(full, Entry{nullptr, nullptr, std::move(picture), frame_, 0});
        return raw;
    }
    return pixels(
        params.key(), [&] { return shapeSource(params); }, params.width, params.height, params.shape);
}

std::optional<std::string> TextureCache::artSource(const std::string& name) {
    const std::string* svg = svgFile(name);
    return svg ? std::optional<std::string>(*svg) : std::nullopt;
}

std::optional<std::string> TextureCache::shapeSource(const ShapeParams& params) {
    std::string svg = shapeSvg(params);
    if (!svg.empty()) return svg;
    // insert() reports true only for a new name, which limits the message to once per shape.
    if (reported_.insert(params.shape).second) log_("unknown shape " + params.shape + "; it is not drawn");
    return std::nullopt;
}

// A stored null counts as a hit, so a failed picture is not tried again until its entry is
// dropped. While deferring, null may also mean that the picture is queued.
const soft::Picture* TextureCache::pixels(const std::string& key, const Source& svg, int width, int height,
                                          const std::string& what) {
    std::string full = key + "|straight";
    if (auto it = textures_.find(full); it != textures_.end()) {
        it->second.lastUsed = frame_;
        return it->second.picture.get();
    }
    // Fetched here even when deferring, because the source may touch the file map and the log,
    // which the worker threads must leave alone.
    std::optional<std::string> text = svg();
    if (deferring_) {
        // The same picture may be asked for several times before it is made; one job per key is
        // enough.
        bool queued = std::any_of(deferred_.begin(), deferred_.end(), [&](const Deferred& d) { return d.key == full; });
        if (text && !queued) deferred_.push_back({full, std::move(*text), what, width, height, nullptr, {}});
        // Without a source there is nothing to queue, so the failure is stored now.
        if (!text) keep(full, Entry{nullptr, nullptr, nullptr, frame_, 0});
        return nullptr;
    }
    ++made_;
    SurfacePtr white = text ? rasterise(*text, width, height, what) : nullptr;
    Entry e{nullptr, nullptr, soft::prepare(std::move(white)), frame_, 0};
    const soft::Picture* raw = e.picture.get();
    keep(full, std::move(e));
    return raw;
}

// Tries to draw a shape directly and falls back to its SVG; art passes no shape and goes straight
// to the SVG.
SurfacePtr TextureCache::white(const Source& svg, const ShapeParams* shape, int width, int height,
                               const std::string& what) {
    if (shape)
        if (SurfacePtr drawn = shapeSurface(*shape)) return drawn;
    std::optional<std::string> text = svg();
    return text ? rasterise(*text, width, height, what) : nullptr;
}

SDL_Texture* TextureCache::picture(const std::string& key, const SDL_Color* tint, const Source& svg,
                                   const ShapeParams* shape, int width, int height, const std::string& what) {
    std::string full = tint ? key + tintKey(*tint) : key;
    if (auto it = textures_.find(full); it != textures_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture.get();
    }
    if (!tint) {
        // The white surface is freed on return; an untinted entry keeps just the texture.
        SurfacePtr surface = white(svg, shape, width, height, what);
        TexturePtr texture = surface ? upload(surface.get()) : nullptr;
        SDL_Texture* raw = texture.get();
        keep(full, Entry{std::move(texture), nullptr, nullptr, frame_, 0});
        return raw;
    }
    // Baked colours come from the white picture, rasterised once and kept for the next colour.
    auto base = textures_.find(key);
    if (base == textures_.end()) {
        keep(key, Entry{nullptr, white(svg, shape, width, height, what), nullptr, frame_, 0});
        // Looked up again because keep() inserts into the map, and the end iterator found before
        // is of no use.
        base = textures_.find(key);
    }
    // Only baking a new colour refreshes the white picture. Drawing a colour already baked does
    // not, so the white one can age out first and be rasterised again later.
    base->second.lastUsed = frame_;
    SDL_Surface* white = base->second.surface.get();
    SurfacePtr coloured = white ? tinted(white, *tint) : nullptr;
    TexturePtr texture = coloured ? upload(coloured.get()) : nullptr;
    SDL_Texture* raw = texture.get();
    keep(full, Entry{std::move(texture), nullptr, nullptr, frame_, 0});
    return raw;
}

// Runs on worker threads, so it uses no members and does not log. The stream reads the string's
// own memory, which must stay alive until the load ends, and the loader leaves closing the stream
// to its caller.
SurfacePtr TextureCache::rasteriseQuietly(const std::string& svg, int width, int height) {
    width = std::clamp(width, 1, kMaxSide);
    height = std::clamp(height, 1, kMaxSide);
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SurfacePtr surface(rw ? IMG_LoadSizedSVG_RW(rw, width, height) : nullptr);
    if (rw) SDL_RWclose(rw);
    return surface;
}

// Reported by name without the size, so a broken picture asked for at ten sizes is logged once.
SurfacePtr TextureCache::rasterise(const std::string& svg, int width, int height, const std::string& what) {
    SurfacePtr surface = rasteriseQuietly(svg, width, height);
    if (!surface && reported_.insert(what).second) log_("cannot draw " + what + ": " + IMG_GetError());
    return surface;
}

// Deferring ends even when nothing was queued, so later requests are made at once again.
void TextureCache::makeDeferred() {
    deferring_ = false;
    if (deferred_.empty()) return;
    // Each picture is parsed and rasterised on its own: the rasteriser shares nothing between them.
    std::atomic<size_t> next{0};
    auto work = [&] {
        // The atomic counter gives each index to one thread, so a job needs no lock. The queue
        // itself must not change size while the threads run.
        for (size_t i; (i = next++) < deferred_.size();) {
            Deferred& d = deferred_[i];
            SurfacePtr white = rasteriseQuietly(d.svg, d.width, d.height);
            // SDL keeps its error text per thread, so a failure has to be copied here and not
            // after the join.
            if (white)
                d.picture = soft::prepare(std::move(white));
            else
                d.error = IMG_GetError();
        }
    };
    // This thread works too, hence both subtractions. Three jobs on eight cores give min(2, 7) = 2
    // helpers; an unknown core count of 0 is raised to 1 and gives none.
    const size_t helpers =
        std::min<size_t>(deferred_.size() - 1, std::clamp(std::thread::hardware_concurrency(), 1u, 8u) - 1);
    std::vector<std::thread> threads;
    for (size_t t = 0; t < helpers; ++t) threads.emplace_back(work);
    work();
    for (auto& t : threads) t.join();
    // After the join, back on one thread, the results may enter the map and the log.
    for (Deferred& d : deferred_) {
        if (!d.picture && reported_.insert(d.what).second) log_("cannot draw " + d.what + ": " + d.error);
        keep(d.key, Entry{nullptr, nullptr, std::move(d.picture), frame_, 0});
    }
    deferred_.clear();
}

TexturePtr TextureCache::upload(SDL_Surface* surface) {
    TexturePtr texture(SDL_CreateTextureFromSurface(renderer_, surface));
    if (texture) {
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    }
    return texture;
}

// Counts four bytes per pixel for surfaces and textures, so a 64x64 one adds 16384. The key must
// not be in the map yet: replacing an entry would leave its old bytes in the total.
void TextureCache::keep(const std::string& key, Entry e) {
    auto area = [](int w, int h) { return static_cast<size_t>(w) * static_cast<size_t>(h) * 4; };
    if (e.surface) e.bytes += area(e.surface->w, e.surface->h);
    if (e.picture) e.bytes += e.picture->bytes();
    int w = 0, h = 0;
    if (e.texture && SDL_QueryTexture(e.texture.get(), nullptr, nullptr, &w, &h) == 0) e.bytes += area(w, h);
    bytes_ += e.bytes;
    textures_[key] = std::move(e);
}

void TextureCache::endFrame() {
    ++frame_;
    // Removal goes through here so that the total stays equal to the sum of the entries.
    auto drop = [this](auto it) {
        bytes_ -= it->second.bytes;
        return textures_.erase(it);
    };
    if (frame_ % kSweepEvery == 0)
        for (auto it = textures_.begin(); it != textures_.end();)
            it = it->second.lastUsed + kKeepFrames < frame_ ? drop(it) : std::next(it);
    if (bytes_ <= maxBytes_) return;
    // Many sizes or colours in a short time (a long resize, a fade): what this frame drew stays.
    std::vector<std::pair<uint64_t, std::string>> byAge;
    // The counter has already advanced: at 101, a picture drawn in the frame just ended bears 100
    // and is spared, while 99 is a candidate.
    for (auto& [key, e] : textures_)
        if (e.lastUsed + 1 < frame_) byAge.emplace_back(e.lastUsed, key);
    std::sort(byAge.begin(), byAge.end());
    for (auto& [used, key] : byAge) {
        // Going down to half, 96 MiB of the full 192, leaves room so that the next new picture
        // does not start another purge.
        if (bytes_ <= maxBytes_ / 2) break;
        drop(textures_.find(key));
    }
}

}  // namespace eng::sdl
