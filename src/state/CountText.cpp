/*
 * Appends a number and its word; only exactly 1 takes the singular, so 0 reads as many.
 */
#include "state/CountText.h"

void appendCount(std::string& out, int count, const char* one, const char* many) {
    out.append(std::to_string(count)).append(count == 1 ? one : many);
}
