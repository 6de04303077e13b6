// The browser's own Math for the one power of two the sounds use, as the web build does for the rest
// of the maths: musl's exp2 and its tables weigh more than the rest of the game's maths together.

#include <emscripten.h>

// clang-format off
EM_JS(double, gg_exp2, (double x), { return Math.pow(2, x); });
// clang-format on

extern "C" double exp2(double x) { return gg_exp2(x); }
