#include "platform/sdl/AlsaQuiet.h"

#include <dlfcn.h>

#include <mutex>

namespace eng::sdl {

namespace {

// libasound's error handler type: file, line, function, error number, printf format and arguments.
using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetHandler = int (*)(ErrorHandler);

void sayNothing(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void AlsaQuiet::silence() {
    static std::once_flag once;
    std::call_once(once, [] {
        void* lib = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        if (!lib) return;
        if (auto set = reinterpret_cast<SetHandler>(dlsym(lib, "snd_lib_error_set_handler"))) set(sayNothing);
    });
}

}  // namespace eng::sdl
