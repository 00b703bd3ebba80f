/*
 * Counts differing pixels, whole or by colour channel.
 */
#include "support/PixelCompare.h"

#include <cstdlib>
#include <initializer_list>

namespace zentrak::test {

int DifferingPixels(const uint32_t* a, const uint32_t* b, int n, int tolerance) {
    int differ = 0;
    for (int i = 0; i < n; ++i) {
        if (tolerance == 0) {
            differ += a[i] != b[i];
            continue;
        }
        // One channel beyond the tolerance is enough, and the pixel still counts once: with
        // tolerance 2, a channel at 16 against 19 is off.
        bool off = false;
        for (int shift : {0, 8, 16})
            off |= std::abs(static_cast<int>((a[i] >> shift) & 255) -
                            static_cast<int>((b[i] >> shift) & 255)) > tolerance;
        differ += off;
    }
    return differ;
}

}  // namespace zentrak::test
