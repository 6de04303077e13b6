/*
 * Starts the opener program for a web address and keeps its process id, without waiting for it to
 * end. Finished children are collected at the next open() or on destruction.
 */
#include "platform/sdl/UrlOpener.h"

#include "platform/Services.h"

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

bool UrlOpener::isWebAddress(const std::string& url) { return eng::isWebAddress(url); }

bool UrlOpener::open(const std::string& url) {
    reapFinished();
    if (!isWebAddress(url)) {
        log_("not opening \"" + url + "\": only http and https addresses are opened");
        return false;
    }
    std::string program = program_;
    std::string address = url;
    // posix_spawnp() takes pointers to non-const characters, hence the local copies.
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t pid = 0;
    int err = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    // The error comes as the return value, not through errno.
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
        // waitpid() gives 0 while the child still runs, which keeps it listed. ECHILD means there
        // is no such child left to collect.
        return r == pid || (r < 0 && errno == ECHILD);
    });
}

}  // namespace eng::sdl
