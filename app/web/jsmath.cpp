// The browser's own Math for the two functions the runtime leaves to musl, as the web build does for
// the rest of the maths: musl's exp2 and its tables weigh more than the rest of the game's maths.

#include <emscripten.h>

// clang-format off
EM_JS(double, gg_exp2, (double x), { return Math.pow(2, x); });
EM_JS(float, gg_hypotf, (float x, float y), { return Math.hypot(x, y); });
// clang-format on

extern "C" double exp2(double x) { return gg_exp2(x); }
extern "C" float hypotf(float x, float y) { return gg_hypotf(x, y); }
