// png_check FILE WIDTH HEIGHT: the picture exists at that size and is not one flat colour.

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <set>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: png_check FILE WIDTH HEIGHT\n");
        return 2;
    }
    SDL_Surface* loaded = IMG_Load(argv[1]);
    if (!loaded) {
        std::fprintf(stderr, "png_check: cannot read %s: %s\n", argv[1], IMG_GetError());
        return 1;
    }
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!s) return 1;
    int rc = 0;
    if (s->w != std::atoi(argv[2]) || s->h != std::atoi(argv[3])) {
        std::fprintf(stderr, "png_check: %s is %dx%d, not %sx%s\n", argv[1], s->w, s->h, argv[2], argv[3]);
        rc = 1;
    }
    std::set<Uint32> colours;
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<const Uint32*>(static_cast<const char*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) colours.insert(row[x]);
    }
    // A drawn screen has edges, text and glow: far more than a handful of colours.
    if (colours.size() < 16) {
        std::fprintf(stderr, "png_check: %s has only %zu colours\n", argv[1], colours.size());
        rc = 1;
    }
    SDL_FreeSurface(s);
    return rc;
}
