/*
 * Turns strings into drawable lines. A request becomes a key; on a miss the face is set to its
 * size, the string is rendered in white, tinted if asked, and stored as a texture or as straight
 * pixels. Fonts are opened by the first miss, from fixed paths and then through fontconfig. A line
 * that could not be rendered is stored as well, so it costs one attempt until it is dropped. The
 * pointers in a Line belong to the cache entry, and endFrame() may free them.
 */
#include "platform/sdl/TextCache.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/sdl/SoftCanvas.h"
#include "platform/sdl/TextureCache.h"

namespace eng::sdl {

namespace {
// Counted in endFrame() calls, not in time. With sweeps each 120 frames, a line last used at frame
// 10 survives the sweep at 240 (250 < 240 fails) and goes at 360.
constexpr uint64_t kKeepFrames = 240;
constexpr uint64_t kSweepEvery = 120;
// Checked at the end of a frame, so the cache may exceed it while a frame is drawn.
constexpr size_t kMaxEntries = 400;
// Larger sizes are cut to this before the key is built, so requests for 1500 and 2000 share the
// 1024 entry.
constexpr int kMaxPixels = 1024;

struct FcPatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using PatternPtr = std::unique_ptr<FcPattern, FcPatternDeleter>;

// The four-iterator std::equal also compares lengths, so a mere prefix does not match. The casts
// matter because tolower() is undefined for a negative char.
bool sameFamily(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}
}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, LogFn log) : renderer_(renderer), log_(std::move(log)) {}

// Members are destroyed after this body, which would close the faces after TTF_Quit(); hence the
// explicit resets first.
TextCache::~TextCache() {
    cache_.clear();
    regular_.reset();
    bold_.reset();
    if (ttfReady_) TTF_Quit();
}

// Existence is not checked here: openFaces() finds out by trying. Equal indices in the two lists
// belong to the same family, and openFaces() relies on that.
TextCache::FontFiles TextCache::knownFontFiles() {
    if (std::getenv("FONTCONFIG_FILE") || std::getenv("FONTCONFIG_PATH")) return {};
    FontFiles files;
    for (const char* family : {"comfortaa/Comfortaa", "quicksand/Quicksand"}) {
        const std::string base = std::string("/usr/share/fonts/truetype/") + family;
        files.regular.push_back(base + "-Regular.ttf");
        files.bold.push_back(base + "-Bold.ttf");
    }
    return files;
}

// A family that is not found leaves an empty string, which keeps the indices of both lists in
// step. The sans-serif entry has no bold partner.
TextCache::FontFiles TextCache::findFontFiles() {
    FontFiles files;
    for (auto [pattern, family] : {std::pair{"Comfortaa", "Comfortaa"}, {"Quicksand", "Quicksand"}, {"sans-serif", ""}})
        files.regular.push_back(findFont(pattern, family));
    for (auto [pattern, family] :
         {std::pair{"Comfortaa:weight=bold", "Comfortaa"}, {"Quicksand:weight=bold", "Quicksand"}}) {
        std::string file = findFont(pattern, family);
        // Fontconfig answers a missing weight with the regular file; only a true bold counts.
        files.bold.push_back(!file.empty() && file != findFont(family, family) ? file : std::string());
    }
    return files;
}

// Fontconfig answers with the nearest font even when the family is not installed, hence the check
// of the family name. The file name belongs to the match, so it is copied into the result before
// the match is freed.
std::string TextCache::findFont(const std::string& pattern, const std::string& family) {
    PatternPtr pat(FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str())));
    if (!pat) return {};
    // Both substitutions have to come before FcFontMatch(), which expects a completed pattern.
    FcConfigSubstitute(nullptr, pat.get(), FcMatchPattern);
    FcDefaultSubstitute(pat.get());
    FcResult result = FcResultNoMatch;
    PatternPtr match(FcFontMatch(nullptr, pat.get(), &result));
    if (!match) return {};
    if (!family.empty()) {
        bool found = false;
        FcChar8* name = nullptr;
        // A font may carry several family names; one equal name is enough.
        for (int i = 0; FcPatternGetString(match.get(), FC_FAMILY, i, &name) == FcResultMatch; ++i)
            found = found || sameFamily(reinterpret_cast<const char*>(name), family);
        if (!found) return {};
    }
    FcChar8* file = nullptr;
    if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch || !file) return {};
    return reinterpret_cast<const char*>(file);
}

void TextCache::openFonts() {
    // Set before anything can fail, so a failed start is logged once and not tried again for each
    // string.
    triedFonts_ = true;
    if (TTF_Init() != 0) {
        log_(std::string("text is not drawn: the font library did not start: ") + TTF_GetError());
        return;
    }
    ttfReady_ = true;
    // Fontconfig is consulted only if no known regular file opened, as || stops at the first
    // success.
    if (!openFaces(knownFontFiles()) && !openFaces(findFontFiles())) {
        log_("text is not drawn: no font found (looked for Comfortaa, Quicksand, then any sans-serif face)");
        return;
    }
    // Unhinted: at the game's sizes the glyphs look the same, and FreeType's hinting interpreter was
    // most of the text's cost at start.
    for (TTF_Font* f : {regular_.get(), bold_.get()})
        if (f) {
            TTF_SetFontKerning(f, 1);
            TTF_SetFontHinting(f, TTF_HINTING_NONE);
        }
}

// Takes the first regular file that opens, then looks for a bold from the same index onwards. If
// regular 1 opens, bold 0 is not tried; if regular 2 opens and there are two bolds, none is tried
// and the bold is faked. The size 32 is provisional, since face() sets the real one.
bool TextCache::openFaces(const FontFiles& files) {
    auto open = [](const std::string& file) {
        return FontPtr(file.empty() ? nullptr : TTF_OpenFont(file.c_str(), 32));
    };
    // The bold of the family that opened, or of a later one; the regular face emboldened otherwise.
    for (size_t i = 0; i < files.regular.size() && !regular_; ++i) {
        regular_ = open(files.regular[i]);
        for (size_t j = i; regular_ && j < files.bold.size() && !bold_; ++j) bold_ = open(files.bold[j]);
    }
    fakeBold_ = !bold_;
    return static_cast<bool>(regular_);
}

// One face serves all sizes, so size and style are set again on each call, and a later call
// changes the font returned by an earlier one.
TTF_Font* TextCache::face(bool bold, int pixels) {
    if (!triedFonts_) openFonts();
    if (!regular_) return nullptr;
    TTF_Font* f = bold && bold_ ? bold_.get() : regular_.get();
    TTF_SetFontSize(f, pixels);
    TTF_SetFontStyle(f, bold && fakeBold_ ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    return f;
}

TextCache::Line TextCache::text(const std::string& text, int pixels, bool bold, int align, const SDL_Color* tint) {
    return line(text, pixels, bold, align, tint, false);
}

TextCache::Line TextCache::textPixels(const std::string& text, int pixels, bool bold, int align) {
    return line(text, pixels, bold, align, nullptr, true);
}

// The key holds all that changes the result: bold "Play" at 24 pixels gives "24b0|Play", the same
// as straight pixels "24b0p|Play", and in opaque red "24b0|Play|255,0,0,255".
TextCache::Line TextCache::line(const std::string& text, int pixels, bool bold, int align, const SDL_Color* tint,
                                bool asPixels) {
    if (text.empty() || pixels < 1) return {};
    pixels = std::min(pixels, kMaxPixels);
    bool multiline = text.find('\n') != std::string::npos;
    // Alignment has no effect on a single line, so it is levelled to let such requests share an
    // entry.
    if (!multiline) align = 0;
    std::string key = std::to_string(pixels);
    key += bold ? 'b' : 'r';
    key += std::to_string(align);
    key += asPixels ? "p|" : "|";
    key += text;
    if (tint) {
        char colour[24];
        std::snprintf(colour, sizeof colour, "|%u,%u,%u,%u", tint->r, tint->g, tint->b, tint->a);
        key += colour;
    }
    auto it = cache_.find(key);
    if (it != cache_.end()) {
        it->second.lastUsed = frame_;
        return it->second.line;
    }

    Entry e;
    e.lastUsed = frame_;
    if (TTF_Font* f = face(bold, pixels)) {
        SDL_Color white{255, 255, 255, 255};
        if (multiline)
            TTF_SetFontWrappedAlign(f, align < 0   ? TTF_WRAPPED_ALIGN_LEFT
                                       : align > 0 ? TTF_WRAPPED_ALIGN_RIGHT
                                                   : TTF_WRAPPED_ALIGN_CENTER);
        // A wrap width of 0 breaks the text at its newlines only.
        SurfacePtr s(multiline ? TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white, 0)
                               : TTF_RenderUTF8_Blended(f, text.c_str(), white));
        if (s && tint) s = TextureCache::tinted(s.get(), *tint);
        const int w = s ? s->w : 0, h = s ? s->h : 0;
        if (s && asPixels)
            e.picture = soft::prepare(std::move(s));
        else if (s)
            e.texture.reset(SDL_CreateTextureFromSurface(renderer_, s.get()));
        if (e.texture) {
            SDL_SetTextureBlendMode(e.texture.get(), SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(e.texture.get(), SDL_ScaleModeLinear);
        }
        if (e.texture || e.picture) {
            int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
            // The ascent is the distance from the top to the baseline, and the top of H above the
            // baseline is the capital's height. With ascent 30 and height 22 the middle lies at 30
            // - 11 = 19.
            float capHeight = TTF_GlyphMetrics32(f, 'H', &minx, &maxx, &miny, &maxy, &advance) == 0
                                  ? static_cast<float>(maxy)
                                  : TTF_FontAscent(f) * 0.7f;
            e.line = {e.texture.get(), e.picture.get(), w, h, TTF_FontAscent(f) - capHeight / 2, multiline};
        }
    }
    // Copied out before the entry is moved into the map. Moving the owners leaves the texture and
    // picture where they are, so the copied pointers stay right.
    Line line = e.line;
    cache_.emplace(std::move(key), std::move(e));
    return line;
}

void TextCache::endFrame() {
    ++frame_;
    if (frame_ % kSweepEvery == 0 || cache_.size() > kMaxEntries) {
        std::erase_if(cache_, [this](const auto& kv) { return kv.second.lastUsed + kKeepFrames < frame_; });
        // A clock ticking on a still screen draws seldom but makes a new string each time.
        while (cache_.size() > kMaxEntries) {
            // The lines of the frame just ended carry the newest stamp and so go last, but they do
            // go if one frame used more than the limit.
            auto oldest = std::min_element(cache_.begin(), cache_.end(), [](const auto& a, const auto& b) {
                return a.second.lastUsed < b.second.lastUsed;
            });
            cache_.erase(oldest);
        }
    }
}

}  // namespace eng::sdl
