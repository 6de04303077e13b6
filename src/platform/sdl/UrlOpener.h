#pragma once
// Opens a web address with the desktop's opener program, started directly (never through a
// shell) with the address as its one argument. Only http and https addresses are opened.

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace eng::sdl {

class UrlOpener {
public:
    using LogFn = std::function<void(const std::string&)>;

    explicit UrlOpener(std::string program = "xdg-open", LogFn log = {});
    ~UrlOpener();
    UrlOpener(const UrlOpener&) = delete;
    UrlOpener& operator=(const UrlOpener&) = delete;

    // Returns whether the opener was started.
    bool open(const std::string& url);

    static bool isWebAddress(const std::string& url);

private:
    void reapFinished();

    std::string program_;
    LogFn log_;
    std::vector<pid_t> children_;  // reaped once they end, so no zombies pile up
};

}  // namespace eng::sdl
