#include "app/glowgrid/GameOptions.h"

#include <CLI/CLI.hpp>
#include <charconv>

#include "platform/sdl/UrlOpener.h"

namespace desktop {

namespace {

// "1500x1000" -> 1500, 1000; CLI11 reports the message of anything else.
std::string checkSize(const std::string& text, int* w, int* h) {
    size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return "not WIDTHxHEIGHT: '" + text + "'";
    int a = 0, b = 0;
    auto r1 = std::from_chars(text.data(), text.data() + x, a);
    auto r2 = std::from_chars(text.data() + x + 1, text.data() + text.size(), b);
    if (r1.ec != std::errc() || r1.ptr != text.data() + x || r2.ec != std::errc() ||
        r2.ptr != text.data() + text.size())
        return "not WIDTHxHEIGHT: '" + text + "'";
    if (a < 64 || b < 64 || a > 16384 || b > 16384) return "each side must be 64 to 16384 pixels: '" + text + "'";
    if (w) *w = a;
    if (h) *h = b;
    return {};
}

}  // namespace

ParsedOptions parseOptions(int argc, const char* const* argv) {
    ParsedOptions parsed;
    Options opt;
    std::string size = "1500x1000";
    CLI::App app{
        "glowgrid: a puzzle of bulbs and cables.\n"
        "Without --screenshot it opens the game's window; F11 switches to full screen."};
    app.add_option("--data-dir", opt.dataDir, "folder for the saved progress (default: the user's data folder)");
    app.add_option("--social-url", opt.socialUrl, "address the home screen's link opens (http or https)")
        ->check([](const std::string& s) {
            return eng::sdl::UrlOpener::isWebAddress(s) ? std::string() : "not an http or https address: '" + s + "'";
        });
    auto* shot = app.add_option("--screenshot", opt.screenshot,
                                "play a fixed script without waiting for input and save the screen as this PNG")
                     // An empty name would open the window and drop the script's options unsaid.
                     ->check([](const std::string& s) { return s.empty() ? "needs a file name" : std::string(); });
    app.add_option("--scene", opt.scene, "scene to open first (default HomeScene)");
    app.add_option("--level", opt.level, "level number to play, set before the first scene opens")
        ->check(CLI::Range(1, 1000000));
    app.add_option("--taps", opt.taps,
                   "with --screenshot: dismiss the help popup, then tap these cables by number, e.g. 3,3,12")
        ->delimiter(',')
        ->check(CLI::PositiveNumber)
        ->needs(shot);
    app.add_option("--frames", opt.frames, "with --screenshot: frames of 1/60 s to run (default 30)")
        ->check(CLI::Range(1, 1000000))
        ->needs(shot);
    app.add_option("--size", size, "window size in pixels, WIDTHxHEIGHT (default 1500x1000)")
        ->check([](const std::string& s) { return checkSize(s, nullptr, nullptr); });

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        if (e.get_exit_code() == 0) {
            parsed.out = app.help();
            return parsed;
        }
        parsed.err = std::string("glowgrid: ") + e.what() + " (see glowgrid --help)\n";
        parsed.exitCode = 2;
        return parsed;
    }
    checkSize(size, &opt.width, &opt.height);
    parsed.options = std::move(opt);
    return parsed;
}

}  // namespace desktop
