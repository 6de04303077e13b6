/*
 * Looks names up through the current engine; a miss is reported first, then returned as null.
 */
#include "platform/Expected.h"

#include <cassert>
#include <cstdio>

#include "platform/Engine.h"

namespace eng {

GameObject* findExpected(const char* name) {
    GameObject* obj = find(name);
    if (!obj) missingExpected(name);
    return obj;
}

void missingExpected([[maybe_unused]] const char* name, [[maybe_unused]] const char* what) {
#ifndef NDEBUG
    // `what` lands right after the closing quote, so a non-empty one starts with its own space.
    std::fprintf(stderr, "the scene \"%s\" holds no active \"%s\"%s\n", Engine::current().activeSceneName().c_str(),
                 name, what);
    assert(!"a scene holds every object its code names");
#endif
}

}  // namespace eng
