#include "platform/sdl/ShapeArt.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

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
        double s = std::clamp<double>(p.strokePx, 0.5, shorter / 2);
        double r = std::max(0.0, std::clamp<double>(p.cornerRadius, 0, 0.5) * shorter - s / 2);
        body = roundRect(s / 2, s / 2, w - s, h - s, r,
                         "fill=\"none\" stroke=\"#ffffff\" stroke-width=\"" + num(s) + "\"");
    } else if (p.shape == "#disc") {
        body = "<ellipse cx=\"" + num(w / 2) + "\" cy=\"" + num(h / 2) + "\" rx=\"" + num(w / 2) + "\" ry=\"" +
               num(h / 2) + "\" " + fill + "/>";
    } else if (p.shape == "#ring") {
        double s = std::clamp<double>(p.strokePx, 0.5, shorter / 2);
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

}  // namespace eng::sdl
