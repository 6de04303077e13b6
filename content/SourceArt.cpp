// In a file of its own, so that only programs that ask for the source tree's art carry its path:
// a static library's object is linked only where one of its names is used.

#include "content/Content.h"

#ifndef GLOWGRID_ART_DIR
#define GLOWGRID_ART_DIR "content/art"
#endif

namespace content {

std::string artDirectory() { return GLOWGRID_ART_DIR; }

}  // namespace content
