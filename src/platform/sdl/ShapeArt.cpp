#include "platform/sdl/ShapeArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace eng::sdl {

namespace {

std::string num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", v);
    return buf;
}

std::string open(int w, int h) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\"" +
           std::to_string(h) + "\" viewBox=\"0 0 " + std::to_string(w) + " " + std::to_string(h) + "\">";
}

std::string roundRect(double x, double y, double w, double h, double r, const std::string& paint) {
    return "<rect x=\"" + num(x) + "\" y=\"" + num(y) + "\" width=\"" + num(w) + "\" height=\"" + num(h) + "\" rx=\"" +
           num(r) + "\" ry=\"" + num(r) + "\" " + paint + "/>";
}

}  // namespace

// Only the fields a shape reads go in, so discs of one size share a key whatever their dots or
// strokePx. Leaving out one that is read would let two different pictures share a key.
std::string ShapeParams::key() const {
    std::string k = shape + "|" + std::to_string(width) + "x" + std::to_string(height);
    if (shape == "#round" || shape == "#outline") k += "|r" + num(cornerRadius);
    if (shape == "#ring" || shape == "#outline") k += "|s" + num(strokePx);
    if (shape == "#dots") k += "|n" + std::to_string(dots);
    return k;
}

std::string shapeSvg(const ShapeParams& p) {
    const double w = std::max(1, p.width), h = std::max(1, p.height);
    const double shorter = std::min(w, h);
    const std::string fill = "fill=\"#ffffff\"";
    std::string body;
    if (p.shape == "#round") {
        double r = std::clamp<double>(p.cornerRadius, 0, 0.5) * shorter;
        body = roundRect(0, 0, w, h, r, fill);
    } else if (p.shape == "#outline") {
        // Since shorter is at least 1, the upper bound never drops below 0.5, which std::clamp
        // requires.
        double s = std::clamp<double>(p.strokePx, 0.5, shorter / 2);
        // SVG centres a stroke on its path, so the path is inset by half the stroke and its radius
        // cut by as much. At 100x60 with cornerRadius 0.25 and stroke 4, r is 15 - 2 = 13 and the
        // outer edge curves at 15.
        double r = std::max(0.0, std::clamp<double>(p.cornerRadius, 0, 0.5) * shorter - s / 2);
        body = roundRect(s / 2, s / 2, w - s, h - s, r,
                         "fill=\"none\" stroke=\"#ffffff\" stroke-width=\"" + num(s) + "\"");
    } else if (p.shape == "#disc") {
        body = "<ellipse cx=\"" + num(w / 2) + "\" cy=\"" + num(h / 2) + "\" rx=\"" + num(w / 2) + "\" ry=\"" +
               num(h / 2) + "\" " + fill + "/>";
    } else if (p.shape == "#ring") {
        double s = std::clamp<double>(p.strokePx, 0.5, shorter / 2);
        // Radii shrink by half the stroke to keep the outer edge in the box: width 40 and stroke 4
        // give 18 + 2 = 20.
        body = "<ellipse cx=\"" + num(w / 2) + "\" cy=\"" + num(h / 2) + "\" rx=\"" + num((w - s) / 2) + "\" ry=\"" +
               num((h - s) / 2) + "\" fill=\"none\" stroke=\"#ffffff\" stroke-width=\"" + num(s) + "\"/>";
    } else if (p.shape == "#line") {
        body = roundRect(0, 0, w, h, shorter / 2, fill);
    } else if (p.shape == "#dots") {
        // Dots as wide as the box is thick, evenly along its length, half a gap in from each end.
        bool alongX = w >= h;
        double length = alongX ? w : h;
        int n = std::max(1, p.dots);
        double step = length / n;
        // The 0.8 keeps crowded dots apart: ten along 100x10 have step 10 and radius 4, leaving
        // gaps of 2.
        double r = std::min(shorter, step * 0.8) / 2;
        for (int i = 0; i < n; ++i) {
            double c = (i + 0.5) * step;
            double cx = alongX ? c : w / 2, cy = alongX ? h / 2 : c;
            body += "<circle cx=\"" + num(cx) + "\" cy=\"" + num(cy) + "\" r=\"" + num(r) + "\" " + fill + "/>";
        }
    } else if (p.shape == "#glow") {
        // A soft falloff, close to a Gaussian, that reaches nothing at the edge.
        body = "<defs><radialGradient id=\"g\" cx=\"50%\" cy=\"50%\" r=\"50%\">";
        const double stops[][2] = {{0, 1},      {0.15, 0.82}, {0.3, 0.55},  {0.45, 0.32},
                                   {0.6, 0.16}, {0.75, 0.06}, {0.9, 0.015}, {1, 0}};
        for (auto& s : stops)
            body += "<stop offset=\"" + num(s[0]) + "\" stop-color=\"#ffffff\" stop-opacity=\"" + num(s[1]) + "\"/>";
        body += "</radialGradient></defs><ellipse cx=\"" + num(w / 2) + "\" cy=\"" + num(h / 2) + "\" rx=\"" +
                num(w / 2) + "\" ry=\"" + num(h / 2) + "\" fill=\"url(#g)\"/>";
    } else {
        return {};
    }
    return open(p.width, p.height) + body + "</svg>";
}

namespace {

// How much of the pixel around (x, y) lies inside a shape, given how far points lie outside it
// (negative: inside): a pixel an edge crosses is sampled at 8 x 8 points.
template <class Outside>
float coverage(const Outside& outside, float x, float y) {
    constexpr int kSide = 8;
    const float d = outside(x, y);
    if (d <= -0.75f) return 1;
    if (d >= 0.75f) return 0;
    int in = 0;
    for (int i = 0; i < kSide; ++i)
        for (int j = 0; j < kSide; ++j)
            in += outside(x + (i + 0.5f) / kSide - 0.5f, y + (j + 0.5f) / kSide - 0.5f) <= 0;
    return static_cast<float>(in) / (kSide * kSide);
}

// sqrtf of the squares: libm's hypotf guards against overflow no pixel's distance comes near.
inline float length(float x, float y) { return std::sqrt(x * x + y * y); }

// How far a point lies outside a circle.
inline float outsideCircle(float x, float y, float cx, float cy, float r) { return length(x - cx, y - cy) - r; }

// How far a point lies outside an ellipse: the first-order distance, exact on a circle.
float outsideEllipse(float x, float y, float cx, float cy, float rx, float ry) {
    if (rx == ry) return outsideCircle(x, y, cx, cy, rx);
    const float dx = x - cx, dy = y - cy;
    const float f = dx * dx / (rx * rx) + dy * dy / (ry * ry) - 1;
    const float gx = 2 * dx / (rx * rx), gy = 2 * dy / (ry * ry);
    const float g = length(gx, gy);
    return g > 1e-6f ? f / g : -std::min(rx, ry);
}

// A picture whose pixel (x, y) is white where `outside` is not positive, antialiased: premultiplied,
// a byte of alpha a pixel, to be drawn straight; or straight ARGB for a texture. `inside(y)` gives,
// for a row, the run of pixels known to be covered entirely, which is filled without a look.
template <class Outside, class Inside>
std::unique_ptr<soft::Picture> paint(int w, int h, bool premultiplied, const Outside& outside, const Inside& inside) {
    // Fresh zeroed memory: the white runs, which drawing never reads, and the clear pixels are not
    // even touched, so a panel the size of the screen takes the memory of its corners only.
    std::unique_ptr<soft::Picture> out;
    SurfacePtr surface;
    uint8_t* alpha = nullptr;
    const size_t pitch = static_cast<size_t>(w) * 4;
    if (premultiplied) {
        out = soft::whitePicture(w, h);
        if (!out) return nullptr;
        alpha = static_cast<uint8_t*>(out->memory.get());
    } else {
        out = std::make_unique<soft::Picture>();
        out->memory.reset(std::calloc(static_cast<size_t>(h), pitch));
        if (out->memory)
            surface.reset(SDL_CreateRGBSurfaceWithFormatFrom(out->memory.get(), w, h, 32, static_cast<int>(pitch),
                                                             SDL_PIXELFORMAT_ARGB8888));
        if (!surface) return nullptr;
        out->rows.resize(static_cast<size_t>(h));
    }
    for (int y = 0; y < h; ++y) {
        uint32_t* px = surface ? reinterpret_cast<uint32_t*>(static_cast<char*>(surface->pixels) + y * surface->pitch)
                               : nullptr;
        uint8_t* ax = alpha ? alpha + static_cast<size_t>(y) * static_cast<size_t>(w) : nullptr;
        auto [fullBegin, fullEnd] = inside(y);
        fullBegin = std::clamp(fullBegin, 0, w);
        fullEnd = std::clamp(fullEnd, fullBegin, w);
        soft::Picture::Row& r = out->rows[static_cast<size_t>(y)];
        r.begin = w;
        int runStart = 0;
        for (int x = 0; x < w; ++x) {
            if (x == fullBegin && fullEnd > fullBegin) {
                if (px) std::memset(px + x, 0xff, static_cast<size_t>(fullEnd - fullBegin) * 4);
                r.begin = std::min(r.begin, x);
                r.end = fullEnd;
                if (fullEnd - runStart > r.whiteEnd - r.whiteBegin) {
                    r.whiteBegin = runStart;
                    r.whiteEnd = fullEnd;
                }
                x = fullEnd - 1;
                continue;
            }
            const auto a = static_cast<uint32_t>(std::lround(coverage(outside, x + 0.5f, y + 0.5f) * 255.0f));
            if (px)
                px[x] = a << 24 | 0xffffffu;  // white
            else if (a != 0)
                ax[x] = static_cast<uint8_t>(a);
            if (a != 0) {
                r.begin = std::min(r.begin, x);
                r.end = x + 1;
            }
            if (a != 255)
                runStart = x + 1;
            else if (x + 1 - runStart > r.whiteEnd - r.whiteBegin) {
                r.whiteBegin = runStart;
                r.whiteEnd = x + 1;
            }
        }
        if (r.end == 0) r.begin = 0;
        // Only the row's white run goes unread; a run left out of it is written after all.
        if (ax && fullEnd > fullBegin && (fullBegin < r.whiteBegin || fullEnd > r.whiteEnd))
            std::memset(ax + fullBegin, 0xff, static_cast<size_t>(fullEnd - fullBegin));
    }
    if (surface) out->pixels = std::move(surface);
    return out;
}

std::unique_ptr<soft::Picture> drawShape(const ShapeParams& p, bool premultiplied) {
    const int w = std::max(1, p.width), h = std::max(1, p.height);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h), shorter = std::min(fw, fh);
    if (p.shape == "#round" || p.shape == "#line") {
        const float r = p.shape == "#line" ? shorter / 2 : std::clamp(p.cornerRadius, 0.0f, 0.5f) * shorter;
        auto outside = [=](float x, float y) {
            if (x < 0 || y < 0 || x > fw || y > fh) return 1.0f;  // the box's edges lie on pixel edges
            const float cx = std::clamp(x, r, fw - r), cy = std::clamp(y, r, fh - r);
            if (cx == x || cy == y) return -1.0f;  // beside the corners: inside the box
            return outsideCircle(x, y, cx, cy, r);
        };
        auto inside = [=](int y) {
            // Clear of the corners a row is white from end to end; beside them, between them.
            const bool clearOfCorners = y >= std::ceil(r) && y + 1 <= std::floor(fh - r);
            const int margin = clearOfCorners ? 0 : static_cast<int>(std::ceil(r));
            return std::pair{margin, w - margin};
        };
        return paint(w, h, premultiplied, outside, inside);
    }
    if (p.shape == "#disc") {
        const float rx = fw / 2, ry = fh / 2;
        auto outside = [=](float x, float y) { return outsideEllipse(x, y, rx, ry, rx, ry); };
        return paint(w, h, premultiplied, outside, [](int) { return std::pair{0, 0}; });
    }
    if (p.shape == "#dots") {
        const bool alongX = fw >= fh;
        const float length = alongX ? fw : fh;
        const int n = std::max(1, p.dots);
        const float step = length / static_cast<float>(n);
        const float r = std::min(shorter, step * 0.8f) / 2;
        auto outside = [=](float x, float y) {
            const float along = alongX ? x : y, across = alongX ? y : x;
            const int i = std::clamp(static_cast<int>(along / step), 0, n - 1);
            const float c = (static_cast<float>(i) + 0.5f) * step;
            return outsideCircle(along, across, c, shorter / 2, r);
        };
        return paint(w, h, premultiplied, outside, [](int) { return std::pair{0, 0}; });
    }
    return nullptr;
}

}  // namespace

std::unique_ptr<soft::Picture> shapePicture(const ShapeParams& p) { return drawShape(p, true); }

SurfacePtr shapeSurface(const ShapeParams& p) {
    auto picture = drawShape(p, false);
    if (!picture) return nullptr;
    return SurfacePtr(SDL_ConvertSurfaceFormat(picture->pixels.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

}  // namespace eng::sdl
