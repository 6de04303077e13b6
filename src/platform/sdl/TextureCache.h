#pragma once
// Pictures rasterised once at the pixel size they are drawn at and kept as textures: the art's SVG
// files and the drawn shapes, in white. A picture is tinted either as it is drawn (colour
// modulation, free on a GPU) or, for SDL's software renderer, whose modulated blits are slow,
// baked into a copy kept per colour. Pictures unused for a while are let go.

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/ShapeArt.h"
#include "platform/sdl/SoftCanvas.h"

namespace eng::sdl {

class TextureCache {
public:
    using LogFn = std::function<void(const std::string&)>;

    TextureCache(SDL_Renderer* renderer, std::string artDirectory, LogFn log);

    // Null when the picture cannot be drawn (missing or broken file; said once in the log).
    // With `tint`, the colour is in the picture; without, it is white, to be modulated.
    SDL_Texture* art(const std::string& name, int width, int height, const SDL_Color* tint = nullptr);
    SDL_Texture* shape(const ShapeParams& params, const SDL_Color* tint = nullptr);
    // The same white pictures as premultiplied pixels, to be drawn straight into a surface and
    // tinted there: one copy whatever the colour. Null when the picture cannot be drawn.
    const soft::Picture* artPixels(const std::string& name, int width, int height);
    const soft::Picture* shapePixels(const ShapeParams& params);

    // Between these two, a picture asked for with artPixels() or shapePixels() that is not made
    // yet comes back null and is made by makeDeferred(), all of them at once on several threads:
    // a new screen's pictures take a fraction of the time one after another would.
    void deferMaking() { deferring_ = true; }
    void makeDeferred();
    bool hasDeferred() const { return !deferred_.empty(); }  // pictures asked for, waiting for makeDeferred()
    // Pictures made so far for drawing straight.
    uint64_t made() const { return made_; }

    // Lets go of pictures not drawn for a while; call once per drawn frame.
    void endFrame();
    size_t size() const { return textures_.size(); }
    size_t bytes() const { return bytes_; }

    // Rounds a size up to a coarse grid, so a window being resized reuses pictures.
    static int bucket(float pixels);
    // A copy of a white picture in one colour, alpha included.
    static SurfacePtr tinted(SDL_Surface* white, SDL_Color tint);
    static constexpr size_t kMaxBytes = size_t{192} << 20;  // beyond this, the longest unused go first
    // A smaller bound, for a screen of known size; never above kMaxBytes.
    void setBudget(size_t bytes) { maxBytes_ = std::min(bytes, kMaxBytes); }

private:
    struct Entry {
        TexturePtr texture;                      // null for a picture that failed
        SurfacePtr surface;                      // the white picture, kept to bake colours from
        std::unique_ptr<soft::Picture> picture;  // or ready to be drawn straight
        uint64_t lastUsed = 0;
        size_t bytes = 0;
    };
    using Source = std::function<std::optional<std::string>()>;

    SDL_Texture* picture(const std::string& key, const SDL_Color* tint, const Source& svg, const ShapeParams* shape,
                         int width, int height, const std::string& what);
    SurfacePtr white(const Source& svg, const ShapeParams* shape, int width, int height, const std::string& what);
    const soft::Picture* pixels(const std::string& key, const Source& svg, int width, int height,
                                const std::string& what);
    SurfacePtr rasterise(const std::string& svg, int width, int height, const std::string& what);
    static SurfacePtr rasteriseQuietly(const std::string& svg, int width, int height);
    TexturePtr upload(SDL_Surface* surface);
    void keep(const std::string& key, Entry e);
    const std::string* svgFile(const std::string& name);
    std::optional<std::string> artSource(const std::string& name);
    std::optional<std::string> shapeSource(const ShapeParams& params);

    SDL_Renderer* renderer_;
    std::string artDirectory_;
    LogFn log_;
    std::unordered_map<std::string, Entry> textures_;
    std::unordered_map<std::string, std::optional<std::string>> files_;
    std::set<std::string> reported_;
    uint64_t frame_ = 0;
    size_t bytes_ = 0;
    size_t maxBytes_ = kMaxBytes;
    struct Deferred {
        std::string key, svg, what;
        int width, height;
        std::unique_ptr<soft::Picture> picture;
        std::string error;
    };
    bool deferring_ = false;
    uint64_t made_ = 0;
    std::vector<Deferred> deferred_;
};

}  // namespace eng::sdl
