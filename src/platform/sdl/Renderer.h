#pragma once
// Draws a scene through an SDL renderer: the world's sprites and texts under the main camera,
// then the UI in its draw order, with a dimmed backdrop under each popup that takes the screen.
// Drawing is split in two: collect() reads the scene into a list of items, draw() puts them on
// the screen. The loop compares two lists' hashes to know whether anything changed at all.

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Math.h"
#include "TextCache.h"
#include "TextureCache.h"

namespace eng {
class Engine;
class GameObject;
}  // namespace eng

namespace eng::sdl {

// The main camera's view onto a screen of so many pixels, and the UI canvas on the same screen.
struct View {
    Vec2 centre{};
    float halfHeight = 5, halfWidth = 5;
    float pixelsPerUnit = 1;        // board units
    float canvasPixelsPerUnit = 1;  // canvas units: the screen is always the same number high
    int width = 1, height = 1;

    static View of(int width, int height);  // from the main camera, or a default one
    SDL_FPoint toPixels(Vec2 world) const;
    SDL_FPoint canvasToPixels(Vec2 canvas) const;
    Vec2 toCanvas(float px, float py) const;
};

class Renderer {
public:
    using LogFn = std::function<void(const std::string&)>;

    struct Item {
        enum class Kind : uint8_t { Picture, Fill, Text };
        Kind kind = Kind::Fill;
        std::string name;      // art or shape name; the string for text
        float cx = 0, cy = 0;  // centre, in pixels
        float w = 0, h = 0;    // unturned size in pixels; text: the box width and the em size
        float angle = 0;       // degrees clockwise on the screen
        bool flip = false;     // mirrored across its own x axis
        SDL_Color color{255, 255, 255, 255};
        float corner = 0;  // "#round" and "#outline"
        int dots = 0;      // "#dots"
        float stroke = 0;  // "#ring" and "#outline"
        bool bold = false;
        int align = 0;  // text: -1 left, 0 centre, 1 right within the box
    };

    struct Frame {
        std::vector<Item> items;
        SDL_Color background{0, 0, 0, 255};
        int width = 0, height = 0;
        uint64_t hash = 0;
    };

    // How colours reach the pictures: modulated as they are drawn, or baked into copies, which
    // SDL's software renderer draws several times faster. Auto bakes for the software renderer.
    enum class Tinting { Auto, Modulated, Baked };

    Renderer(SDL_Renderer* renderer, std::string artDirectory, LogFn log, Tinting tinting = Tinting::Auto);

    Frame collect(const Engine& engine, int width, int height) const;
    void draw(const Frame& frame);

    // The button under a finger that is down, drawn pressed until it lifts (0 for none).
    void setPressed(uint64_t objectSerial) { pressed_ = objectSerial; }

    size_t cachedPictures() const { return textures_.size(); }
    // The last picture was drawn with sizes rounded for a resize that has since ended.
    bool needsRefresh() const;

private:
    void collectWorld(const Engine& engine, const View& view, Frame& out) const;
    void collectUi(const Engine& engine, const View& view, Frame& out) const;
    void drawPicture(const Item& item);
    void drawFill(const Item& item);
    void drawText(const Item& item);
    void copy(SDL_Texture* texture, const Item& item, SDL_FRect dst, const SDL_FPoint* pivot);

    SDL_Renderer* renderer_;
    TextureCache textures_;
    TextCache texts_;
    uint64_t pressed_ = 0;
    bool bake_ = false;
    int drawnWidth_ = 0, drawnHeight_ = 0;
    Uint64 resizedAt_ = 0;
    bool resizing_ = false;
    bool drewRounded_ = false;
};

}  // namespace eng::sdl
