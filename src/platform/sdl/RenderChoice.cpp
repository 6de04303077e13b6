#include "platform/sdl/RenderChoice.h"

namespace eng::sdl {

RenderChoice RenderChoice::decide(const Facts& facts) {
    RenderChoice c;
    bool gpu = false;
    if (facts.asked == "software") {
        c.software = true;
    } else if (facts.asked == "gpu") {
        gpu = true;
    } else if (!facts.asked.empty() && facts.asked != "auto") {
        c.problem = "GLOWGRID_RENDERER: '" + facts.asked + "' is not gpu, software or auto; choosing by itself";
    }
    // Scripted pictures and the windowless drivers draw in software: the same pixels everywhere.
    // Without a graphics device SDL's accelerated renderer is a GL rasteriser in software, slower
    // to start and to draw than SDL's own.
    if (facts.pictureOnly || facts.windowless) c.software = true;
    if (!gpu && !facts.sdlDriverNamed && !facts.graphicsDevice) c.software = true;
    return c;
}

}  // namespace eng::sdl
