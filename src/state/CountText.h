#pragma once
// A count as the screens write it: the number, then its word for one or for any other number.

#include <string>

// Appends "1 hint" or "3 hints" (one = " hint", many = " hints").
void appendCount(std::string& out, int count, const char* one, const char* many);
