/*
 * Finds the top edge by scanning all points; with no lines it gives 0.
 */
#include "playfield/LevelPiece.h"

#include <algorithm>

namespace zentrak {

float LevelPiece::Top() const {
    float top = 0;
    for (const auto& line : lines)
        for (const Vec2& p : line) top = std::max(top, p.y);
    return top;
}

}  // namespace zentrak
