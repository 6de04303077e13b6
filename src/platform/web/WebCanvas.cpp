/*
 * Paints a list of items onto the page's 2D canvas: the JavaScript bodies do the drawing, and the
 * C++ side picks the body for each item and rounds boxes to pixels. The constructor must run
 * first, because the drawing bodies share the one object it leaves in Module.ggCanvas, with its
 * caches and the current offset. Each draw clears the whole canvas and then paints the items in
 * list order, so later ones cover earlier ones. A picture that has not loaded is skipped and marks
 * the frame, and lastFrameWhole reads that mark afterwards.
 */
#include "platform/web/WebCanvas.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

namespace {

// The page's JavaScript, laid out as JavaScript.
// clang-format off

// The page's side of drawing. It keeps the art's pictures per (art, pixel size, colour) on canvases
// of their own, so an SVG is rasterised once for each way it is shown, and the glows' gradients
// per colour; everything else is a path or a line of text drawn afresh.
EM_JS(void, gg_canvas_init, (const char* selector), {
    var canvas = document.querySelector(UTF8ToString(selector));
    var ctx = canvas.getContext("2d", {alpha: false});
    var g = Module.ggCanvas = {canvas: canvas, ctx: ctx, pictures: new Map(), glows: new Map(), metrics: {}, ox: 0, oy: 0,
                               missed: 0};
    g.face = "Comfortaa, Quicksand, system-ui, sans-serif";
    g.css = function(rgb, a) {
        return "rgba(" + ((rgb >> 16) & 255) + "," + ((rgb >> 8) & 255) + "," + (rgb & 255) + "," + a + ")";
    };
    g.place = function(cx, cy, angle, flip) {
        // setTransform replaces the last item's transform outright, so no save and restore is
        // needed. From here (0, 0) is the item's centre, and the flip is about the item's own
        // axis, before its turn.
        ctx.setTransform(1, 0, 0, 1, g.ox + cx, g.oy + cy);
        if (angle) ctx.rotate(angle * Math.PI / 180);
        if (flip) ctx.scale(1, -1);
    };
    g.rrect = function(x, y, w, h, r) {
        ctx.beginPath();
        ctx.moveTo(x + r, y);
        ctx.arcTo(x + w, y, x + w, y + h, r);
        ctx.arcTo(x + w, y + h, x, y + h, r);
        ctx.arcTo(x, y + h, x, y, r);
        ctx.arcTo(x, y, x + w, y, r);
        ctx.closePath();
    };
    g.keep = function(map, key, value, most) {
        map.set(key, value);
        // A Map lists its keys in the order they were set, so the first key is the oldest.
        if (map.size > most) map.delete(map.keys().next().value);
        return value;
    };
    g.picture = function(name, w, h, rgb) {
        var key = name + "|" + w + "x" + h + "|" + rgb;
        var pic = g.pictures.get(key);
        if (pic) {
            // Setting the key again moves it to the end, so the picture dropped by keep is the one
            // unused for longest.
            g.pictures.delete(key);
            g.pictures.set(key, pic);
            return pic;
        }
        var img = Module.ggArt(name);
        // A broken image also counts as complete, but has no width. Nothing is cached here, so a
        // later frame asks again.
        if (!img.complete || !img.naturalWidth) {
            g.missed = 1;
            return null;
        }
        pic = document.createElement("canvas");
        pic.width = w;
        pic.height = h;
        var p = pic.getContext("2d");
        p.drawImage(img, 0, 0, w, h);
        if (rgb != 0xffffff) {
            // Multiply tints the art but also fills its transparent pixels with the colour;
            // destination-in then cuts the result back to the art's own outline.
            p.globalCompositeOperation = "multiply";
            p.fillStyle = g.css(rgb, 1);
            p.fillRect(0, 0, w, h);
            p.globalCompositeOperation = "destination-in";
            p.drawImage(img, 0, 0, w, h);
        }
        return g.keep(g.pictures, key, pic, 400);
    };
    g.glow = function(rgb, a) {
        var key = rgb + "|" + a;
        var grad = g.glows.get(key);
        if (grad) return grad;
        // The gradient has radius 1 and the caller scales it, so one serves every size of glow.
        grad = ctx.createRadialGradient(0, 0, 0, 0, 0, 1);
        // Pairs of position and strength: at 0.3 of the radius the strength is 0.55, so an alpha
        // of 0.5 gives 0.275 there.
        var stops = [0, 1, 0.15, 0.82, 0.3, 0.55, 0.45, 0.32, 0.6, 0.16, 0.75, 0.06, 0.9, 0.015, 1, 0];
        for (var i = 0; i < stops.length; i += 2) grad.addColorStop(stops[i], g.css(rgb, a * stops[i + 1]));
        return g.keep(g.glows, key, grad, 64);
    };
    // A face's metrics as fractions of its em, measured once per weight and per arrival of the faces.
    g.fontMetrics = function(bold) {
        var key = (bold ? "b" : "r") + (Module.ggFaces || 0);
        var m = g.metrics[key];
        if (m) return m;
        ctx.font = (bold ? "700 " : "400 ") + "100px " + g.face;
        var t = ctx.measureText("H");
        m = {cap: (t.actualBoundingBoxAscent || 70) / 100, ascent: (t.fontBoundingBoxAscent || 88) / 100,
             descent: (t.fontBoundingBoxDescent || 24) / 100};
        return g.metrics[key] = m;
    };
});

// The transform is reset first so that the background covers the whole canvas. While no face has
// arrived the frame starts as missed, even if it holds no text.
EM_JS(void, gg_canvas_begin, (int x, int y, int background), {
    var g = Module.ggCanvas;
    var ctx = g.ctx;
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    ctx.fillStyle = g.css(background, 1);
    ctx.fillRect(0, 0, g.canvas.width, g.canvas.height);
    g.ox = x;
    g.oy = y;
    g.missed = Module.ggFaces ? 0 : 1;
    Module.ggArrived = 0;
});

// Whether the frame just drawn had every picture and face it asked for.
EM_JS(int, gg_canvas_whole, (void), { return Module.ggCanvas.missed ? 0 : 1; });

EM_JS(int, gg_canvas_arrived, (void), { return Module.ggArrived ? 1 : 0; });

EM_JS(void, gg_draw_art, (const char* name, double cx, double cy, double w, double h, double angle, int flip, int rgb,
                          double alpha), {
    var g = Module.ggCanvas;
    var pic = g.picture(UTF8ToString(name), Math.max(1, Math.round(w)), Math.max(1, Math.round(h)), rgb);
    if (!pic) return;
    g.place(cx, cy, angle, flip);
    g.ctx.globalAlpha = alpha;
    g.ctx.drawImage(pic, -w / 2, -h / 2, w, h);
    g.ctx.globalAlpha = 1;
});

// The corner is a fraction of the shorter side and the stroke is in pixels, both clamped: a 100 by
// 40 box with corner 0.25 gets a radius of 10, and a stroke of 30 becomes 20.
EM_JS(void, gg_draw_shape, (int shape, double cx, double cy, double w, double h, double angle, int rgb, double alpha,
                            double corner, int dots, double stroke), {
    var g = Module.ggCanvas;
    var ctx = g.ctx;
    var s = Math.min(w, h);
    var round = Math.min(Math.max(corner, 0), 0.5) * s;
    var line = Math.min(Math.max(stroke, 0.5), s / 2);
    g.place(cx, cy, angle, 0);
    ctx.fillStyle = ctx.strokeStyle = g.css(rgb, alpha);
    ctx.lineWidth = line;
    if (shape == 0) {
        ctx.fillRect(-w / 2, -h / 2, w, h);
    } else if (shape == 1) {
        g.rrect(-w / 2, -h / 2, w, h, round);
        ctx.fill();
    } else if (shape == 2) {
        // A stroke lies half on each side of its path, so the path moves in by half the line to
        // keep the outer edge on the box. The radius shrinks by the same half.
        g.rrect(-w / 2 + line / 2, -h / 2 + line / 2, w - line, h - line, Math.max(0, round - line / 2));
        ctx.stroke();
    } else if (shape == 3) {
        ctx.beginPath();
        ctx.ellipse(0, 0, w / 2, h / 2, 0, 0, 2 * Math.PI);
        ctx.fill();
    } else if (shape == 4) {
        ctx.beginPath();
        ctx.ellipse(0, 0, (w - line) / 2, (h - line) / 2, 0, 0, 2 * Math.PI);
        ctx.stroke();
    } else if (shape == 5) {
        g.rrect(-w / 2, -h / 2, w, h, s / 2);
        ctx.fill();
    } else if (shape == 6) {
        // Dots run along the longer side, at most 0.8 of a step wide so that gaps remain. For 100
        // by 10 with 5 dots the step is 20, the radius 5 and the centres -40, -20, 0, 20 and 40.
        var along = w >= h, length = along ? w : h, n = Math.max(1, dots), step = length / n;
        var r = Math.min(s, step * 0.8) / 2;
        ctx.beginPath();
        for (var i = 0; i < n; i++) {
            var c = -length / 2 + (i + 0.5) * step;
            var x = along ? c : 0, y = along ? 0 : c;
            ctx.moveTo(x + r, y);
            ctx.arc(x, y, r, 0, 2 * Math.PI);
        }
        ctx.fill();
    } else if (shape == 7) {
        // Scaling by half the box makes the unit circle and its gradient fill it, as an ellipse
        // when the sides differ.
        ctx.scale(w / 2, h / 2);
        ctx.fillStyle = g.glow(rgb, alpha);
        ctx.beginPath();
        ctx.arc(0, 0, 1, 0, 2 * Math.PI);
        ctx.fill();
    }
});

// The width only places the left or right edge; text is neither wrapped nor shrunk to it.
EM_JS(void, gg_draw_text, (const char* text, double cx, double cy, double w, double em, double angle, int rgb,
                           double alpha, int bold, int align), {
    var g = Module.ggCanvas;
    var ctx = g.ctx;
    var m = g.fontMetrics(bold);
    g.place(cx, cy, angle, 0);
    ctx.font = (bold ? "700 " : "400 ") + em.toFixed(1) + "px " + g.face;
    ctx.fillStyle = g.css(rgb, alpha);
    ctx.textAlign = align < 0 ? "left" : align > 0 ? "right" : "center";
    ctx.textBaseline = "alphabetic";
    var x = align < 0 ? -w / 2 : align > 0 ? w / 2 : 0;
    var lines = UTF8ToString(text).split("\n");
    if (lines.length == 1) {
        // Capitals are centred by putting the baseline half their height below the centre: 7
        // pixels for an em of 20 and a cap of 0.7. Several lines are centred by full line height
        // instead.
        ctx.fillText(lines[0], x, em * m.cap / 2);
        return;
    }
    var step = em * (m.ascent + m.descent), top = -lines.length * step / 2;
    for (var i = 0; i < lines.length; i++) ctx.fillText(lines[i], x, top + i * step + em * m.ascent);
});
// clang-format on

enum Shape { kRect, kRound, kOutline, kDisc, kRing, kLine, kDots, kGlow };

// The order of names must match Shape and the numbers gg_draw_shape tests.
int shapeOf(const std::string& name) {
    static const char* const names[] = {"#rect", "#round", "#outline", "#disc", "#ring", "#line", "#dots", "#glow"};
    for (int i = 0; i < 8; ++i)
        if (name == names[i]) return i;
    return -1;
}

int rgbOf(eng::Color c) { return eng::channelByte(c.r) << 16 | eng::channelByte(c.g) << 8 | eng::channelByte(c.b); }

// Art is kept per colour: a colour that moves (a pulse) reuses a few dozen pictures, not a new one a frame.
int pictureRgbOf(eng::Color c) {
    // Rounds to the nearest multiple of 4, so 126 to 129 all give 128. 255 would give 256 and is
    // capped, which keeps white exact and lets it skip the tint.
    auto q = [](float v) { return std::min(255, (eng::channelByte(v) + 2) / 4 * 4); };
    return q(c.r) << 16 | q(c.g) << 8 | q(c.b);
}

// An upright or quarter-turned box with its edges on whole pixels, so neighbours meet without a
// seam and pictures stay sharp, as its centre and size across the screen; false for any other turn.
bool screenBox(const eng::DrawList::Item& it, float& cx, float& cy, float& w, float& h) {
    float turns = it.angle / 90.0f;
    if (std::abs(turns - std::round(turns)) > 1e-4f) return false;
    // An odd number of quarter turns swaps the sides: 100 by 20 comes back as 20 by 100.
    const bool sideways = std::lround(std::abs(turns)) % 2 == 1;
    float sw = sideways ? it.h : it.w, sh = sideways ? it.w : it.h;
    // The edges are rounded, not the size, so boxes sharing an edge still share it. A centre of
    // 10.4 and width of 5 give edges 8 and 13, centre 10.5.
    const float x0 = std::round(it.cx - sw / 2), x1 = std::round(it.cx + sw / 2);
    const float y0 = std::round(it.cy - sh / 2), y1 = std::round(it.cy + sh / 2);
    cx = (x0 + x1) / 2;
    cy = (y0 + y1) / 2;
    w = x1 - x0;
    h = y1 - y0;
    return true;
}

}  // namespace

namespace eng::web {

WebCanvas::WebCanvas(const char* selector, LogFn log) : log_(std::move(log)) {
    gg_canvas_init(selector);
}

bool WebCanvas::assetsArrived() const { return gg_canvas_arrived() != 0; }

bool WebCanvas::lastFrameWhole() const { return gg_canvas_whole() != 0; }

void WebCanvas::draw(const DrawList& list, int x, int y) {
    gg_canvas_begin(x, y, rgbOf(list.background));
    for (auto& it : list.items) {
        switch (it.kind) {
            case DrawList::Item::Kind::Fill:
                drawShape(it, kRect);
                break;
            case DrawList::Item::Kind::Picture:
                if (!isShapeName(it.name)) {
                    drawArt(it);
                } else if (int shape = shapeOf(it.name); shape >= 0) {
                    drawShape(it, shape);
                } else if (std::find(unknown_.begin(), unknown_.end(), it.name) == unknown_.end()) {
                    // Remembering the name limits the report to once, though the item may come
                    // back every frame.
                    unknown_.push_back(it.name);
                    std::string said = "unknown shape ";
                    log_(said.append(it.name).append("; it is not drawn"));
                }
                break;
            case DrawList::Item::Kind::Text:
                drawText(it);
                break;
        }
    }
}

void WebCanvas::drawShape(const DrawList::Item& it, int shape) {
    float cx = it.cx, cy = it.cy, w = it.w, h = it.h, angle = it.angle;
    // Every shape is the same turned a quarter as drawn across, and mirrored as drawn.
    if (screenBox(it, cx, cy, w, h)) angle = 0;
    // A thin box can round to nothing: 0.4 wide around 10 has both edges at 10.
    if (w <= 0 || h <= 0) return;
    gg_draw_shape(shape, cx, cy, w, h, angle, rgbOf(it.color), it.color.a, it.corner, it.dots, it.stroke);
}

void WebCanvas::drawArt(const DrawList::Item& it) {
    float cx = it.cx, cy = it.cy, w = it.w, h = it.h;
    // Only upright art is snapped, since screenBox drops the turn and a picture, unlike a shape,
    // looks different without it. Thin art is kept at least one pixel wide and high.
    if (it.angle == 0 && screenBox(it, cx, cy, w, h)) {
        w = std::max(1.0f, w);
        h = std::max(1.0f, h);
    }
    gg_draw_art(it.name.c_str(), cx, cy, w, h, it.angle, it.flip, pictureRgbOf(it.color), it.color.a);
}

// The item's height is the em size, and the box is passed on unrounded.
void WebCanvas::drawText(const DrawList::Item& it) {
    gg_draw_text(it.name.c_str(), it.cx, it.cy, it.w, it.h, it.angle, rgbOf(it.color), it.color.a, it.bold, it.align);
}

}  // namespace eng::web
