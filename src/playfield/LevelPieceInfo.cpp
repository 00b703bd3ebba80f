/*
 * Finds each element's object and its LevelObject by name, so that one index serves the data and
 * both lists.
 */
#include "playfield/LevelPieceInfo.h"

#include "platform/base/SceneObject.h"
#include "playfield/LevelObject.h"

namespace zentrak {

void LevelPieceInfo::Awake() {
    elements.clear();
    motions.clear();
    if (!piece) return;
    for (const PieceElement& e : piece->elements) {
        SceneObject* child = Object().Find(e.name);
        // A child that is not found is stored as null, since skipping it would shift all later
        // entries.
        elements.push_back(child);
        motions.push_back(child ? child->GetComponent<LevelObject>() : nullptr);
    }
}

}  // namespace zentrak
