#include "UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <iostream>

extern char** environ;

namespace eng::sdl {

UrlOpener::UrlOpener(std::string program, LogFn log) : program_(std::move(program)), log_(std::move(log)) {
    if (!log_) log_ = [](const std::string& line) { std::cerr << line << '\n'; };
}

UrlOpener::~UrlOpener() { reapFinished(); }

bool UrlOpener::isWebAddress(const std::string& url) {
    auto startsWith = [&](const char* prefix) {
        size_t n = std::strlen(prefix);
        if (url.size() <= n) return false;
        for (size_t i = 0; i < n; ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    if (!startsWith("http://") && !startsWith("https://")) return false;
    // A control character has no place in an address and could confuse the opener.
    return std::none_of(url.begin(), url.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

bool UrlOpener::open(const std::string& url) {
    reapFinished();
    if (!isWebAddress(url)) {
        log_("not opening \"" + url + "\": only http and https addresses are opened");
        return false;
    }
    std::string program = program_;
    std::string address = url;
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t pid = 0;
    int err = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (err != 0) {
        log_("cannot open " + url + ": " + program_ + ": " + std::strerror(err));
        return false;
    }
    children_.push_back(pid);
    return true;
}

void UrlOpener::reapFinished() {
    std::erase_if(children_, [](pid_t pid) {
        int status = 0;
        pid_t r = waitpid(pid, &status, WNOHANG);
        return r == pid || (r < 0 && errno == ECHILD);
    });
}

}  // namespace eng::sdl
