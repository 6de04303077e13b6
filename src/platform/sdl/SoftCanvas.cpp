#include "platform/sdl/SoftCanvas.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#include <immintrin.h>
#define GLOWGRID_SOFT_X86 1
#endif

namespace eng::sdl::soft {

namespace {

// Scales of the four channels of a premultiplied pixel, blue first as they lie in memory; all
// 255 leaves a picture as it is.
struct Scale {
    uint16_t b = 255, g = 255, r = 255, a = 255;
    bool identity() const { return b == 255 && g == 255 && r == 255 && a == 255; }
};

Scale scaleFor(SDL_Color tint) {
    // A straight tint of a premultiplied picture: its colour scaled by its own alpha as well.
    auto premul = [&](Uint8 c) { return static_cast<uint16_t>((c * tint.a + 127) / 255); };
    return {premul(tint.b), premul(tint.g), premul(tint.r), tint.a};
}

// x / 255 rounded, exact for x up to 255 * 255.
inline uint32_t div255(uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// ---- one pixel at a time: the edges of a row, and machines without vector code ----

inline uint32_t scalePixel(uint32_t p, const Scale& m) {
    return div255((p & 0xff) * m.b) | div255(((p >> 8) & 0xff) * m.g) << 8 | div255(((p >> 16) & 0xff) * m.r) << 16 |
           div255((p >> 24) * m.a) << 24;
}

inline uint32_t over(uint32_t d, uint32_t s) {
    const uint32_t a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return s;
    const uint32_t ia = 255 - a;
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        uint32_t c = div255(((d >> shift) & 0xff) * ia) + ((s >> shift) & 0xff);
        out |= std::min<uint32_t>(c, 255) << shift;
    }
    return out;
}

void blendRowScalar(uint32_t* d, const uint32_t* s, int n, const Scale& m) {
    const bool plain = m.identity();
    for (int i = 0; i < n; ++i) d[i] = over(d[i], plain ? s[i] : scalePixel(s[i], m));
}

#ifdef GLOWGRID_SOFT_X86

// ---- four pixels at a time (SSE2, every x86-64) ----

// x / 255 rounded in each 16-bit lane, for x up to 255 * 255.
inline __m128i div255x8(__m128i x) {
    return _mm_mulhi_epu16(_mm_adds_epu16(x, _mm_set1_epi16(128)), _mm_set1_epi16(257));
}

// Each pixel's alpha in all four of its 16-bit lanes.
inline __m128i alphas(__m128i px16) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(px16, 0xff), 0xff); }

void blendRowSse2(uint32_t* d, const uint32_t* s, int n, const Scale& m) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xff000000u));
    const __m128i c255 = _mm_set1_epi16(255);
    const __m128i mul = _mm_setr_epi16(static_cast<short>(m.b), static_cast<short>(m.g), static_cast<short>(m.r),
                                       static_cast<short>(m.a), static_cast<short>(m.b), static_cast<short>(m.g),
                                       static_cast<short>(m.r), static_cast<short>(m.a));
    const bool plain = m.identity(), solid = m.a == 255;
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const __m128i a = _mm_and_si128(sp, alphaMask);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, zero)) == 0xffff) continue;  // nothing shows
        const bool opaque = solid && _mm_movemask_epi8(_mm_cmpeq_epi32(a, alphaMask)) == 0xffff;
        if (plain && opaque) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), sp);  // nothing shows through
            continue;
        }
        __m128i slo = _mm_unpacklo_epi8(sp, zero), shi = _mm_unpackhi_epi8(sp, zero);
        if (!plain) {
            slo = div255x8(_mm_mullo_epi16(slo, mul));
            shi = div255x8(_mm_mullo_epi16(shi, mul));
        }
        __m128i out = _mm_packus_epi16(slo, shi);
        if (!opaque) {
            const __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
            __m128i dlo = _mm_unpacklo_epi8(dp, zero), dhi = _mm_unpackhi_epi8(dp, zero);
            dlo = div255x8(_mm_mullo_epi16(dlo, _mm_sub_epi16(c255, alphas(slo))));
            dhi = div255x8(_mm_mullo_epi16(dhi, _mm_sub_epi16(c255, alphas(shi))));
            out = _mm_adds_epu8(_mm_packus_epi16(dlo, dhi), out);
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), out);
    }
    blendRowScalar(d + i, s + i, n - i, m);
}

// ---- eight pixels at a time (AVX2, where the processor has it) ----
// Kept apart from the SSE2 code, tail included: switching between the two costs more than a row.

__attribute__((target("avx2"))) inline __m256i div255x16(__m256i x) {
    return _mm256_mulhi_epu16(_mm256_adds_epu16(x, _mm256_set1_epi16(128)), _mm256_set1_epi16(257));
}

// Eight tinted pixels over eight: the whole of the premultiplied "over" in 16-bit lanes.
__attribute__((target("avx2"))) inline __m256i blend8(__m256i sp, __m256i dp, __m256i mul, bool plain) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i c255 = _mm256_set1_epi16(255);
    // Each 16-bit lane takes the alpha of its pixel, bytes 6 and 14 of each half.
    const __m256i bcast = _mm256_setr_epi8(6, 7, 6, 7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15, 6, 7, 6, 7, 6, 7, 6,
                                           7, 14, 15, 14, 15, 14, 15, 14, 15);
    __m256i slo = _mm256_unpacklo_epi8(sp, zero), shi = _mm256_unpackhi_epi8(sp, zero);
    if (!plain) {
        slo = div255x16(_mm256_mullo_epi16(slo, mul));
        shi = div255x16(_mm256_mullo_epi16(shi, mul));
    }
    __m256i dlo = _mm256_unpacklo_epi8(dp, zero), dhi = _mm256_unpackhi_epi8(dp, zero);
    dlo = div255x16(_mm256_mullo_epi16(dlo, _mm256_sub_epi16(c255, _mm256_shuffle_epi8(slo, bcast))));
    dhi = div255x16(_mm256_mullo_epi16(dhi, _mm256_sub_epi16(c255, _mm256_shuffle_epi8(shi, bcast))));
    return _mm256_adds_epu8(_mm256_packus_epi16(dlo, dhi), _mm256_packus_epi16(slo, shi));
}

// Eight source pixels: premultiplied ARGB as they lie, or a white picture's alpha spread to all
// four channels.
__attribute__((target("avx2"))) inline __m256i load8(const uint32_t* s) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s));
}
__attribute__((target("avx2"))) inline __m256i load8(const uint8_t* s) {
    const __m256i a = _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(s)));
    return _mm256_mullo_epi32(a, _mm256_set1_epi32(0x01010101));
}
// The last few (under eight), through a mask, so that no memory past the row is touched.
__attribute__((target("avx2"))) inline __m256i loadTail(const uint32_t* s, __m256i mask, int) {
    return _mm256_maskload_epi32(reinterpret_cast<const int*>(s), mask);
}
__attribute__((target("avx2"))) inline __m256i loadTail(const uint8_t* s, __m256i, int n) {
    alignas(32) uint32_t spread[8] = {};
    for (int j = 0; j < n; ++j) spread[j] = s[j] * 0x01010101u;
    return _mm256_load_si256(reinterpret_cast<const __m256i*>(spread));
}

template <class Src>
__attribute__((target("avx2"))) void blendRowAvx2(uint32_t* d, const Src* s, int n, const Scale& m) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i alphaMask = _mm256_set1_epi32(static_cast<int>(0xff000000u));
    const __m256i mul = _mm256_setr_epi16(
        static_cast<short>(m.b), static_cast<short>(m.g), static_cast<short>(m.r), static_cast<short>(m.a),
        static_cast<short>(m.b), static_cast<short>(m.g), static_cast<short>(m.r), static_cast<short>(m.a),
        static_cast<short>(m.b), static_cast<short>(m.g), static_cast<short>(m.r), static_cast<short>(m.a),
        static_cast<short>(m.b), static_cast<short>(m.g), static_cast<short>(m.r), static_cast<short>(m.a));
    const bool plain = m.identity(), solid = m.a == 255;
    const __m256i white = _mm256_set1_epi32(-1);
    const __m256i tintedWhite = _mm256_set1_epi32(static_cast<int>(scalePixel(0xffffffffu, m)));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i sp = load8(s + i);
        if (_mm256_testz_si256(sp, alphaMask)) continue;  // nothing shows
        __m256i* at = reinterpret_cast<__m256i*>(d + i);
        const bool opaque =
            solid && _mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(sp, alphaMask), alphaMask)) == -1;
        if (opaque && plain) {
            _mm256_storeu_si256(at, sp);  // nothing shows through
        } else if (opaque && _mm256_movemask_epi8(_mm256_cmpeq_epi32(sp, white)) == -1) {
            _mm256_storeu_si256(at, tintedWhite);  // the inside of a white shape: the tint itself
        } else if (opaque) {
            // Nothing shows through: the tinted picture alone, without reading what is under it.
            __m256i slo = div255x16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(sp, zero), mul));
            __m256i shi = div255x16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(sp, zero), mul));
            _mm256_storeu_si256(at, _mm256_packus_epi16(slo, shi));
        } else {
            _mm256_storeu_si256(at, blend8(sp, _mm256_loadu_si256(at), mul, plain));
        }
    }
    if (i < n) {
        // The last few pixels through a mask, so that no memory past the row is touched.
        const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
        const __m256i mask = _mm256_cmpgt_epi32(_mm256_set1_epi32(n - i), lanes);
        auto* at = reinterpret_cast<int*>(d + i);
        const __m256i sp = loadTail(s + i, mask, n - i);
        _mm256_maskstore_epi32(at, mask, blend8(sp, _mm256_maskload_epi32(at, mask), mul, plain));
    }
}

#endif

using RowFn = void (*)(uint32_t*, const uint32_t*, int, const Scale&);

RowFn blendRow() {
#ifdef GLOWGRID_SOFT_X86
    static const RowFn fn = __builtin_cpu_supports("avx2") ? blendRowAvx2<uint32_t> : blendRowSse2;
    return fn;
#else
    return blendRowScalar;
#endif
}

// The part of a rectangle inside the surface's clip rectangle; false when none is.
bool clip(const SDL_Surface* dst, SDL_Rect& r) {
    SDL_Rect out;
    if (!SDL_IntersectRect(&r, &dst->clip_rect, &out)) return false;
    r = out;
    return true;
}

// Locks a surface that needs it for as long as the pixels are touched.
struct Locked {
    SDL_Surface* s;
    explicit Locked(SDL_Surface* surface)
        : s(SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) == 0 ? surface : nullptr) {}
    ~Locked() {
        if (s) SDL_UnlockSurface(s);
    }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;
};

uint32_t* row(SDL_Surface* s, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<char*>(s->pixels) + y * s->pitch);
}

}  // namespace

bool canDrawInto(const SDL_Surface* surface) {
    return surface && surface->pixels &&
           (surface->format->format == SDL_PIXELFORMAT_RGB888 || surface->format->format == SDL_PIXELFORMAT_ARGB8888);
}

size_t Picture::bytes() const {
    const size_t kept = pixels ? static_cast<size_t>(pixels->pitch) * static_cast<size_t>(pixels->h)
                               : static_cast<size_t>(w) * static_cast<size_t>(h);
    return kept + rows.size() * sizeof(Row);
}

uint32_t Picture::at(int x, int y) const {
    const Row& r = rows[static_cast<size_t>(y)];
    if (x >= r.whiteBegin && x < r.whiteEnd) return 0xffffffffu;  // noted, perhaps never written
    if (!pixels) return alpha[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] * 0x01010101u;
    return reinterpret_cast<const uint32_t*>(static_cast<const char*>(pixels->pixels) + y * pixels->pitch)[x];
}

std::unique_ptr<Picture> whitePicture(int w, int h) {
    auto out = std::make_unique<Picture>();
    // Fresh zeroed memory: what is never written (clear corners, white runs) is never touched either.
    out->memory.reset(std::calloc(static_cast<size_t>(std::max(1, w)) * static_cast<size_t>(std::max(1, h)), 1));
    if (!out->memory) return nullptr;
    out->alpha = static_cast<const uint8_t*>(out->memory.get());
    out->w = w;
    out->h = h;
    out->rows.resize(static_cast<size_t>(h));
    return out;
}

namespace {

// A picture all of whose pixels are premultiplied white, as one byte a pixel: the pixels outside
// the rows' white runs, the rest noted already. Null when some pixel has a colour of its own.
std::unique_ptr<Picture> asWhite(const Picture& p) {
    const SDL_Surface* s = p.pixels.get();
    for (int y = 0; y < s->h; ++y) {
        const auto* px = reinterpret_cast<const uint32_t*>(static_cast<const char*>(s->pixels) + y * s->pitch);
        const Picture::Row& r = p.rows[static_cast<size_t>(y)];
        for (int x = r.begin; x < r.end; ++x)
            if (px[x] != (px[x] >> 24) * 0x01010101u) return nullptr;
    }
    auto out = whitePicture(s->w, s->h);
    if (!out) return nullptr;
    out->rows = p.rows;
    auto* alpha = static_cast<uint8_t*>(out->memory.get());
    for (int y = 0; y < s->h; ++y) {
        const auto* px = reinterpret_cast<const uint32_t*>(static_cast<const char*>(s->pixels) + y * s->pitch);
        const Picture::Row& r = p.rows[static_cast<size_t>(y)];
        uint8_t* a = alpha + static_cast<size_t>(y) * static_cast<size_t>(s->w);
        for (int x = r.begin; x < r.end; ++x)
            if (x < r.whiteBegin || x >= r.whiteEnd) a[x] = static_cast<uint8_t>(px[x] >> 24);
    }
    return out;
}

}  // namespace

std::unique_ptr<Picture> prepare(SurfacePtr surface) {
    if (!surface) return nullptr;
    auto out = std::make_unique<Picture>();
    // The rasteriser's red-first pixels are turned round where they lie: no second copy of a
    // picture, which for a full-screen one is megabytes.
    const Uint32 format = surface->format->format;
    const bool swap = format == SDL_PIXELFORMAT_ABGR8888;
    if (swap) {
        out->storage = std::move(surface);
        SDL_Surface* abgr = out->storage.get();
        out->pixels.reset(SDL_CreateRGBSurfaceWithFormatFrom(abgr->pixels, abgr->w, abgr->h, 32, abgr->pitch,
                                                             SDL_PIXELFORMAT_ARGB8888));
    } else if (format == SDL_PIXELFORMAT_ARGB8888) {
        out->pixels = std::move(surface);
    } else {
        out->pixels.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    }
    if (!out->pixels) return nullptr;
    SDL_Surface* s = out->pixels.get();
    Locked lock(s);
    out->rows.resize(static_cast<size_t>(s->h));
    for (int y = 0; y < s->h; ++y) {
        uint32_t* p = row(s, y);
        Picture::Row& r = out->rows[static_cast<size_t>(y)];
        r.begin = s->w;
        int runStart = 0;
        for (int x = 0; x < s->w; ++x) {
            if (swap) p[x] = (p[x] & 0xff00ff00u) | (p[x] & 0xffu) << 16 | (p[x] >> 16 & 0xffu);
            const uint32_t a = p[x] >> 24;
            if (a != 255)
                p[x] = scalePixel(p[x],
                                  {static_cast<uint16_t>(a), static_cast<uint16_t>(a), static_cast<uint16_t>(a), 255});
            if (a != 0) {
                r.begin = std::min(r.begin, x);
                r.end = x + 1;
            }
            if (p[x] != 0xffffffffu)
                runStart = x + 1;
            else if (x + 1 - runStart > r.whiteEnd - r.whiteBegin) {
                r.whiteBegin = runStart;
                r.whiteEnd = x + 1;
            }
        }
        if (r.end == 0) r.begin = 0;
    }
    if (auto white = asWhite(*out)) return white;
    return out;
}

namespace {

// n pixels of one premultiplied colour over what is there.
void blendConstant(uint32_t* d, int n, uint32_t px) {
    static std::vector<uint32_t> line;
    if (line.size() < static_cast<size_t>(n)) line.resize(static_cast<size_t>(n), px);
    if (line[0] != px || line[static_cast<size_t>(n) - 1] != px) std::fill(line.begin(), line.end(), px);
    blendRow()(d, line.data(), n, Scale{});
}

}  // namespace

namespace {

// n pixels of a white picture's alpha, spread to four bytes each and blended a stretch at a time.
void blendAlpha(uint32_t* d, const uint8_t* a, int n, const Scale& m, RowFn blend) {
#ifdef GLOWGRID_SOFT_X86
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2) {
        blendRowAvx2(d, a, n, m);  // spread in the registers as it is blended
        return;
    }
#endif
    constexpr int kStretch = 256;
    alignas(32) uint32_t spread[kStretch];
    for (int i = 0; i < n; i += kStretch) {
        const int k = std::min(kStretch, n - i);
        for (int j = 0; j < k; ++j) spread[j] = a[i + j] * 0x01010101u;
        blend(d + i, spread, k, m);
    }
}

}  // namespace

void draw(SDL_Surface* dst, const Picture& picture, int x, int y, SDL_Color tint) {
    if (!dst || tint.a == 0) return;
    SDL_Rect r{x, y, picture.width(), picture.height()};
    if (!clip(dst, r)) return;
    Locked lock(dst);
    const Scale m = scaleFor(tint);
    const RowFn blend = blendRow();
    const uint32_t white = scalePixel(0xffffffffu, m);
    const int left = r.x - x, right = left + r.w;  // the columns of the picture that are on screen
    for (int j = 0; j < r.h; ++j) {
        const Picture::Row& pr = picture.rows[static_cast<size_t>(r.y - y + j)];
        const int b = std::max(pr.begin, left), e = std::min(pr.end, right);
        if (b >= e) continue;
        uint32_t* d = row(dst, r.y + j) + (x + b);
        const int wb = std::clamp(pr.whiteBegin, b, e), we = std::clamp(pr.whiteEnd, b, e);
        // The parts of the row around its white run, [from, from + n) of the picture's columns.
        auto part = [&](int from, int n) {
            if (n <= 0) return;
            if (picture.pixels)
                blend(d + (from - b), row(picture.pixels.get(), r.y - y + j) + from, n, m);
            else
                blendAlpha(d + (from - b),
                           picture.alpha + static_cast<size_t>(r.y - y + j) * static_cast<size_t>(picture.w) + from,
                           n, m, blend);
        };
        if (wb == we) {
            part(b, e - b);
            continue;
        }
        part(b, wb - b);
        if (tint.a == 255)
            std::fill_n(d + (wb - b), we - wb, white);
        else
            blendConstant(d + (wb - b), we - wb, white);
        part(we, e - we);
    }
}

void fill(SDL_Surface* dst, const SDL_Rect& rect, SDL_Color c) {
    if (!dst || c.a == 0) return;
    SDL_Rect r = rect;
    if (!clip(dst, r)) return;
    Locked lock(dst);
    const uint32_t px = scalePixel(0xffffffffu, scaleFor(c));
    for (int j = 0; j < r.h; ++j) {
        uint32_t* d = row(dst, r.y + j) + r.x;
        // Plain stores, which the compiler makes wide: SDL's own fill is several times slower.
        if (c.a == 255)
            std::fill_n(d, r.w, px);
        else
            blendConstant(d, r.w, px);
    }
}

}  // namespace eng::sdl::soft
