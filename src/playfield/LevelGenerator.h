#pragma once
// LevelGenerator: lays the chain of level pieces. It copies every template once per fresh level,
// lays the start piece and three more, and each time a piece reports that the ball has passed it,
// lays a random spare copy on top and takes the passed one back. Pieces are never created during a
// run: copies move between the spare list and the live list.
//
// It also registers the explosion pool, because it holds the explosion template.

#include <vector>

#include "core/Event.h"
#include "platform/base/Component.h"
#include "platform/base/Math.h"

namespace zentrak {

class SceneObject;

class LevelGenerator : public ComponentOf<LevelGenerator> {
public:
    std::vector<SceneObject*> levelItems;  // templates; 0 is the start piece
    SceneObject* playerExplosion = nullptr;
    SceneObject* startLevelItem = nullptr;
    std::vector<SceneObject*> currLevelItems;  // spare copies, inactive
    std::vector<SceneObject*> liveLevelItems;  // copies in the chain, in the order laid
    Vec3 currLevelItemPos{0, -3, 0};
    bool needToGenerateLevel = true;
    bool freshLevelAtHome = false;  // home was raised: the next Update lays a fresh level

    void Awake() override;
    // Lays the fresh level asked for at home. Always here, whichever part of the frame went home
    // (a button, the back key, the first frame), so a replay lays it at the same point of the frame.
    void Update() override;

    void OnGameHome();
    void OnGameStart();
    void OnGameContinue();
    void OnLevelItemUpdate(SceneObject* levelItem);
    // The world's origin moved up: the laid pieces and the next piece's place move down as much.
    void OnWorldShift(int units);

    void InitLevelItems();
    void GenerateLevelItems();
    void createLevel(SceneObject* levelItem);
    void removeLevel(SceneObject* levelItem);
    void createRandomLevel();

private:
    void Lay(SceneObject& copy);
    void BuildFreshLevel();
};

}  // namespace zentrak
