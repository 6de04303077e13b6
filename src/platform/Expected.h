#pragma once
// Objects the game's code names and the scene is authored to hold. A missing one is a mistake in
// the scene, handled the same way everywhere: a debug build stops on it, saying which; a release
// build finds none and the caller skips what it would have done with it.

#include <string>

#include "platform/GameObject.h"

namespace eng {

// The failed check itself: in a debug build, one line naming what is missing, then an abort.
void missingExpected(const char* name, const char* what = "");

// The active object of that name in the current scene, or none (after a failed check).
GameObject* findExpected(const char* name);
inline GameObject* findExpected(const std::string& name) { return findExpected(name.c_str()); }

// Its component of type T, or none (after a failed check) when the object or its component is missing.
template <class T>
T* findExpected(const char* name) {
    GameObject* obj = findExpected(name);
    T* component = obj ? obj->getComponent<T>() : nullptr;
    if (obj && !component) missingExpected(name, " with the component its code asks for");
    return component;
}

}  // namespace eng
