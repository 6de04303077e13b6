#pragma once
// Text as textures: the game's rounded face (where it is installed, or found through fontconfig),
// each string rendered once per pixel size and weight, in white, to be tinted when drawn.

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/SoftCanvas.h"

namespace eng::sdl {

class TextCache {
public:
    using LogFn = std::function<void(const std::string&)>;

    struct Line {
        SDL_Texture* texture = nullptr;         // null: nothing to draw
        const soft::Picture* pixels = nullptr;  // from textPixels(), instead: to be drawn straight
        int width = 0, height = 0;
        // From the texture's top: where the middle of a capital sits, for centring by eye.
        float capMiddle = 0;
        bool multiline = false;
    };

    TextCache(SDL_Renderer* renderer, LogFn log);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // `pixels` is the face's em size. The lines of a multi-line text are aligned within its block:
    // -1 left, 0 centre, 1 right. With `tint`, the colour is in the texture; without, it is white.
    Line text(const std::string& text, int pixels, bool bold, int align = 0, const SDL_Color* tint = nullptr);
    // The same as premultiplied pixels, to be drawn straight into a surface and tinted there.
    Line textPixels(const std::string& text, int pixels, bool bold, int align = 0);
    bool hasFont() const { return static_cast<bool>(regular_); }
    size_t size() const { return cache_.size(); }
    void endFrame();

    // The file fontconfig offers for a pattern, if its family is the one asked for (any family
    // when `family` is empty).
    static std::string findFont(const std::string& pattern, const std::string& family);
    // The font files to try, in order. A true bold only, never the regular file again.
    struct FontFiles {
        std::vector<std::string> regular, bold;
    };
    // Where the packaged faces are installed: tried first, as opening a file costs nothing next to
    // fontconfig reading its configuration. None when the environment names a configuration of
    // its own (FONTCONFIG_FILE, FONTCONFIG_PATH), which then decides alone.
    static FontFiles knownFontFiles();
    // Fontconfig's answers, for a machine where the known files are not there.
    static FontFiles findFontFiles();

private:
    struct Entry {
        TexturePtr texture;
        std::unique_ptr<soft::Picture> picture;
        Line line;
        uint64_t lastUsed = 0;
    };

    void openFonts();
    bool openFaces(const FontFiles& files);
    Line line(const std::string& text, int pixels, bool bold, int align, const SDL_Color* tint, bool asPixels);
    TTF_Font* face(bool bold, int pixels);

    SDL_Renderer* renderer_;
    LogFn log_;
    bool ttfReady_ = false;
    bool triedFonts_ = false;
    FontPtr regular_;
    FontPtr bold_;
    bool fakeBold_ = false;  // no bold face: the regular one emboldened
    std::unordered_map<std::string, Entry> cache_;
    uint64_t frame_ = 0;
};

}  // namespace eng::sdl
