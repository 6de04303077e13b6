#pragma once
// Draws a scene through an SDL renderer. Drawing is split in two: collect() reads the scene into
// a list of items (the same list every backend draws), draw() puts them on the screen. The loop
// compares two lists' hashes to know whether anything changed at all.

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/DrawList.h"
#include "platform/Math.h"
#include "platform/sdl/TextCache.h"
#include "platform/sdl/TextureCache.h"

namespace eng {
class Engine;
class GameObject;
}  // namespace eng

namespace eng::sdl {

class Renderer {
public:
    using LogFn = std::function<void(const std::string&)>;

    using Item = DrawList::Item;
    using Frame = DrawList;

    // How colours reach the pictures: modulated as they are drawn, or baked into copies, which
    // SDL's software renderer draws several times faster. Auto bakes for the software renderer.
    enum class Tinting { Auto, Modulated, Baked };

    Renderer(SDL_Renderer* renderer, std::string artDirectory, LogFn log, Tinting tinting = Tinting::Auto);

    Frame collect(const Engine& engine, int width, int height) const {
        return DrawList::collect(engine, width, height, pressed_);
    }
    void draw(const Frame& frame);

    // The button under a finger that is down, drawn pressed until it lifts (0 for none).
    void setPressed(uint64_t objectSerial) { pressed_ = objectSerial; }

    size_t cachedPictures() const { return textures_.size(); }
    size_t cachedTexts() const { return texts_.size(); }
    // The last picture was drawn with sizes rounded for a resize that has since ended.
    bool needsRefresh() const;
    // The window's pixels may no longer hold the last frame (shown again, resized, reset): the
    // next frame is drawn whole.
    void forgetLastFrame() { lastCanvas_ = nullptr; }

private:
    void drawItem(const Item& item, int width, int height);
    void drawPicture(const Item& item);
    void drawFill(const Item& item);
    void drawText(const Item& item);
    void copy(SDL_Texture* texture, const Item& item, SDL_FRect dst, const SDL_FPoint* pivot);
    SDL_Surface* canvas();
    void drawStraight(const soft::Picture& picture, int x, int y, SDL_Color tint);
    // SDL's renderer is about to draw within these points; it runs before what is drawn straight
    // next. False when it must not draw: only measuring, or drawing within a clip.
    bool sdlDraws(const SDL_FPoint* corners, int n);
    // Notes pixels the item being drawn touches; false when it is only measured.
    bool touches(const SDL_Rect& area);
    bool drawChanges(const Frame& frame, SDL_Color background);

    SDL_Renderer* renderer_;
    TextureCache textures_;
    TextCache texts_;
    uint64_t pressed_ = 0;
    bool bake_ = false;
    int drawnWidth_ = 0, drawnHeight_ = 0;
    Uint64 resizedAt_ = 0;
    bool resizing_ = false;
    bool drewRounded_ = false;
    SDL_Surface* canvas_ = nullptr;  // the window's pixels when drawn into straight; else null
    bool sdlQueued_ = false;         // SDL holds draws not yet run, which go under what follows
    std::vector<Item> lastItems_;
    uint64_t partFrames_ = 0;  // frames drawn in part
    bool touching_ = false;  // looking pictures up so the caches keep them, drawing nothing
    // Drawn straight, the window's pixels hold the last frame: where only a few items changed
    // (a strand laid, a count, a glow), just the tiles they touch, before and now, are drawn
    // again, clipped to them. What each item of the last frame touched is kept for that.
    static constexpr int kChangeTile = 32;
    SDL_Surface* lastCanvas_ = nullptr;  // the pixels `lastItems_` were drawn into; null: unknown
    SDL_Color lastBackground_{};
    std::vector<SDL_Rect> lastAreas_;  // per item of `lastItems_`, the pixels it touched
    SDL_Rect* area_ = nullptr;          // where the item being drawn notes what it touches
    bool measuring_ = false;            // noting what an item would touch, drawing nothing
    bool clipped_ = false;              // drawing within a clip, which SDL's renderer cannot keep to
    bool sdlRefused_ = false;           // an item clipped so needed SDL's renderer
};

}  // namespace eng::sdl
