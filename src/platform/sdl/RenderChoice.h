#pragma once
// Which of SDL's renderers the window draws with: the accelerated one with vsync where there is a
// graphics device, SDL's own software renderer where there is none. GLOWGRID_RENDERER=gpu or
// =software forces either.

#include <string>

namespace eng::sdl {

class RenderChoice {
public:
    struct Facts {
        bool pictureOnly = false;     // a scripted run that only saves a picture
        bool windowless = false;      // SDL's offscreen or dummy video driver
        std::string asked;            // GLOWGRID_RENDERER, empty when unset
        bool sdlDriverNamed = false;  // SDL_RENDER_DRIVER picks SDL's renderer itself
        bool graphicsDevice = false;  // a GPU's device node is there
    };
    static RenderChoice decide(const Facts& facts);

    bool software = false;
    std::string problem;  // empty, or one line about a GLOWGRID_RENDERER it does not know
};

}  // namespace eng::sdl
