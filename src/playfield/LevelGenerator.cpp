/*
 * Stacks level pieces upward, with currLevelItemPos holding the place of the next one. Going home
 * only sets a flag; the next Update starts the random run, lays the level and raises OnFreshLevel,
 * while needToGenerateLevel decides whether a start or continue must lay another. Between calls a
 * copy sits in either the spare or the live list, and the start piece is in neither.
 */
#include "playfield/LevelGenerator.h"

#include <algorithm>
#include <string>

#include "core/GameController.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/base/Scene.h"
#include "platform/base/SceneObject.h"
#include "platform/base/Services.h"
#include "playfield/LevelItem.h"
#include "playfield/ObjectPoolManager.h"

namespace zentrak {

void LevelGenerator::Awake() {
    // The start piece at index 0 is not counted. The empty list is tested first because size() - 1
    // on an unsigned 0 would wrap round to a huge number.
    const size_t lines = levelItems.empty() ? 0 : levelItems.size() - 1;
    Log::Write("Total Level: " + std::to_string(lines));
    if (playerExplosion)
        Get<ObjectPoolManager>().CreatePool(
            "player_explosion", std::make_unique<ObjectPool>(*playerExplosion, 1, [](SceneObject&) {}));
    currLevelItems.reserve(levelItems.size());
    liveLevelItems.reserve(levelItems.size());
    Subscribe<&LevelGenerator::OnGameHome>(Hub().OnGameHome);
    Subscribe<&LevelGenerator::OnGameStart>(Hub().OnGameStart);
    Subscribe<&LevelGenerator::OnGameContinue>(Hub().OnGameContinue);
    Subscribe<&LevelGenerator::OnLevelItemUpdate>(Hub().OnLevelItemUpdate);
    Subscribe<&LevelGenerator::OnWorldShift>(Hub().OnWorldShift);
}

void LevelGenerator::BuildFreshLevel() {
    InitLevelItems();
    GenerateLevelItems();
}

// Every visit home lays a fresh level, also after a shop or the help page: each run starts from
// a level laid for it, never from one that has been moving for a while.
void LevelGenerator::OnGameHome() {
    freshLevelAtHome = true;
}

void LevelGenerator::Update() {
    if (!freshLevelAtHome) return;
    freshLevelAtHome = false;
    // StartRun precedes the build because the picks of pieces and the coins draw from this same
    // Random.
    Get<Random>().StartRun();
    BuildFreshLevel();
    // The level just laid serves the coming start, which must not replace it. OnGameStart then
    // sets the flag again, so a further start without a visit home lays a new level.
    needToGenerateLevel = false;
    Hub().OnFreshLevel.Raise();
}

void LevelGenerator::OnGameStart() {
    if (needToGenerateLevel) BuildFreshLevel();
    needToGenerateLevel = true;
}

void LevelGenerator::OnGameContinue() {
    if (needToGenerateLevel) BuildFreshLevel();
    needToGenerateLevel = true;
}

void LevelGenerator::OnLevelItemUpdate(SceneObject* levelItem) {
    // Laying comes first: the passed piece is still in the live list, so it cannot be picked to
    // follow itself.
    createRandomLevel();
    removeLevel(levelItem);
}

void LevelGenerator::OnWorldShift(int units) {
    const Vec3 down(0, static_cast<float>(units), 0);
    currLevelItemPos -= down;
    if (startLevelItem && startLevelItem->ActiveSelf())
        startLevelItem->SetPosition(startLevelItem->Position() - down);
    // Spare copies need no move, since Lay gives them a new position.
    for (SceneObject* copy : liveLevelItems) copy->SetPosition(copy->Position() - down);
}

void LevelGenerator::InitLevelItems() {
    Scene& scene = GetScene();
    // Destruction waits for the end of the frame; deactivated now, the old chain meets nothing more.
    auto drop = [&scene](SceneObject* copy) {
        copy->SetActive(false);
        scene.Destroy(*copy);
    };
    if (startLevelItem) drop(startLevelItem);
    startLevelItem = nullptr;
    for (SceneObject* copy : liveLevelItems) drop(copy);
    liveLevelItems.clear();
    for (SceneObject* copy : currLevelItems) drop(copy);
    currLevelItems.clear();
    currLevelItemPos = {0, -3, 0};
    if (levelItems.empty()) return;
    startLevelItem = &scene.Instantiate(*levelItems[0]);
    startLevelItem->SetActive(false);
    for (size_t i = 1; i < levelItems.size(); ++i) {
        SceneObject& copy = scene.Instantiate(*levelItems[i]);
        copy.SetActive(false);
        currLevelItems.push_back(&copy);
    }
}

void LevelGenerator::Lay(SceneObject& copy) {
    copy.SetActive(true);
    copy.SetParent(&Object());
    copy.SetPosition(currLevelItemPos);
    copy.SendMessage("Init");
    const LevelItem* item = copy.GetComponent<LevelItem>();
    // The 0.1 makes neighbours overlap: a piece of height 10 laid at y = -3 puts the next at 6.9,
    // not 7.
    currLevelItemPos.y += (item ? item->getHeight() : 0) - 0.1f;
}

void LevelGenerator::GenerateLevelItems() {
    if (startLevelItem) Lay(*startLevelItem);
    Random& random = Get<Random>();
    // Each pick leaves the spare list, so later indices count in the shortened list: 2 or 3 in the
    // second round are entries 3 or 4 of the list as first filled.
    for (size_t first : {0u, 2u, 4u}) {
        const size_t index = first + static_cast<size_t>(random.Range(0, 2));
        // Fewer spare copies than the first picks need: lay what there is rather than read past the list.
        if (index < currLevelItems.size()) createLevel(currLevelItems[index]);
    }
}

void LevelGenerator::createLevel(SceneObject* levelItem) {
    auto it = std::find(currLevelItems.begin(), currLevelItems.end(), levelItem);
    if (it == currLevelItems.end()) return;
    currLevelItems.erase(it);
    liveLevelItems.push_back(levelItem);
    Lay(*levelItem);
}

void LevelGenerator::removeLevel(SceneObject* levelItem) {
    if (!levelItem) return;
    auto it = std::find(liveLevelItems.begin(), liveLevelItems.end(), levelItem);
    if (it != liveLevelItems.end()) {
        currLevelItems.push_back(levelItem);
        liveLevelItems.erase(it);
    }
    // The start piece is in neither list, so it is only switched off and does not become a spare.
    levelItem->SetActive(false);
}

void LevelGenerator::createRandomLevel() {
    if (currLevelItems.empty()) return;
    createLevel(currLevelItems[static_cast<size_t>(Get<Random>().Range(0, int(currLevelItems.size())))]);
}

}  // namespace zentrak
