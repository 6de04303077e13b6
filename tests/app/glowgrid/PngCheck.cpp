// png_check FILE WIDTH HEIGHT [RRGGBB:PERCENT ...]: the picture exists at that size, is not one flat
// colour, and each colour given covers at least that share of it (within a step or two of each
// channel, for the rasteriser's rounding).

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <vector>

namespace {

// Loads the picture, turns it into 32-bit pixels, and in one pass gathers its distinct colours and
// counts the pixels close to each wanted colour. Bad arguments exit with 2, an unreadable picture
// or a failed check with 1. Once the pixels are ready a failed check only sets the exit code, so
// one run can report several faults.
struct Wanted {
    int r = 0, g = 0, b = 0;
    double percent = 0;
    long long count = 0;
};

bool parseWanted(const char* text, Wanted& w) {
    unsigned rgb = 0;
    double percent = 0;
    char end = 0;
    // The trailing %c catches leftovers: "ffc400:12.5" fills two fields and passes, "ffc400:12.5x"
    // fills three and is refused.
    if (std::sscanf(text, "%6x:%lf%c", &rgb, &percent, &end) != 2 || percent < 0 || percent > 100) return false;
    w.r = (rgb >> 16) & 0xff;
    w.g = (rgb >> 8) & 0xff;
    w.b = rgb & 0xff;
    w.percent = percent;
    return true;
}

bool near(int a, int b) { return std::abs(a - b) <= 2; }

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: png_check FILE WIDTH HEIGHT [RRGGBB:PERCENT ...]\n");
        return 2;
    }
    std::vector<Wanted> wanted(static_cast<size_t>(argc - 4));
    for (int i = 4; i < argc; ++i)
        if (!parseWanted(argv[i], wanted[static_cast<size_t>(i - 4)])) {
            std::fprintf(stderr, "png_check: not RRGGBB:PERCENT: %s\n", argv[i]);
            return 2;
        }
    SDL_Surface* loaded = IMG_Load(argv[1]);
    if (!loaded) {
        std::fprintf(stderr, "png_check: cannot read %s: %s\n", argv[1], IMG_GetError());
        return 1;
    }
    // This format keeps alpha, red, green and blue at fixed places in each Uint32, which the
    // shifts below rely on.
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
        // Pitch is in bytes and may include padding, so rows are stepped by bytes, not by width.
        auto* row = reinterpret_cast<const Uint32*>(static_cast<const char*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            colours.insert(row[x]);
            const int r = (row[x] >> 16) & 0xff, g = (row[x] >> 8) & 0xff, b = row[x] & 0xff;
            // A pixel counts for each wanted colour it is near, so close colours can share pixels.
            for (Wanted& w : wanted)
                if (near(r, w.r) && near(g, w.g) && near(b, w.b)) ++w.count;
        }
    }
    // A drawn screen has edges, text and glow: far more than a handful of colours.
    if (colours.size() < 16) {
        std::fprintf(stderr, "png_check: %s has only %zu colours\n", argv[1], colours.size());
        rc = 1;
    }
    const double pixels = static_cast<double>(s->w) * s->h;
    for (const Wanted& w : wanted) {
        const double share = pixels > 0 ? 100.0 * static_cast<double>(w.count) / pixels : 0;
        std::printf("png_check: %02x%02x%02x covers %.1f%% of %s\n", w.r, w.g, w.b, share, argv[1]);
        // Compares the unrounded share: 9.96 prints as 10.0 yet fails a wanted 10.
        if (share < w.percent) {
            std::fprintf(stderr, "png_check: %02x%02x%02x covers %.1f%% of %s, less than %.1f%%\n", w.r, w.g, w.b,
                         share, argv[1], w.percent);
            rc = 1;
        }
    }
    SDL_FreeSurface(s);
    return rc;
}
