// render_icon SVG PNG SIZE: draws the game's icon into a square PNG, at build time, with the same
// SVG rasteriser the game draws its art with.

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: render_icon SVG PNG SIZE\n");
        return 2;
    }
    const int size = std::atoi(argv[3]);
    if (size < 16 || size > 4096) {
        std::fprintf(stderr, "render_icon: size must be 16 to 4096: %s\n", argv[3]);
        return 2;
    }
    SDL_RWops* in = SDL_RWFromFile(argv[1], "rb");
    SDL_Surface* drawn = in ? IMG_LoadSizedSVG_RW(in, size, size) : nullptr;
    if (in) SDL_RWclose(in);
    if (!drawn) {
        std::fprintf(stderr, "render_icon: cannot draw %s: %s\n", argv[1], IMG_GetError());
        return 1;
    }
    const bool ok = drawn->w == size && drawn->h == size && IMG_SavePNG(drawn, argv[2]) == 0;
    if (!ok) std::fprintf(stderr, "render_icon: cannot write %s at %dx%d: %s\n", argv[2], size, size, IMG_GetError());
    SDL_FreeSurface(drawn);
    return ok ? 0 : 1;
}
