#pragma once
// Comparing drawn images pixel by pixel.

#include <cstdint>

namespace zentrak::test {

// How many of the n pixels of a and b differ: in any bit or, with a tolerance, by more than it
// in a colour channel (the top byte, alpha or unused, aside).
int DifferingPixels(const uint32_t* a, const uint32_t* b, int n, int tolerance = 0);

}  // namespace zentrak::test
