#pragma once
// GameController: the game's event hub, and the component that starts the game.
//
// Every event is static (one handler list per event for the whole process) and is raised by the
// static operation named like it without "On": GameStart() raises OnGameStart. A component subscribes
// its operation of the event's name in Awake, and the handler is removed after its OnDestroy:
//     Subscribe<&HomePanel::OnGameHome>(GameController::OnGameHome);
// A raise calls the handlers synchronously in subscription order; a handler may raise further
// events, which complete inside it.

#include "core/Event.h"
#include "core/Records.h"
#include "platform/base/Component.h"

namespace zentrak {

class SceneObject;

class GameController : public ComponentOf<GameController> {
public:
    // Delegate types, by payload.
    using GameState = Event<>;
    using LevelItemAction = Event<SceneObject*>;
    using WorldShiftAction = Event<int>;
    using ScoreDataAction = Event<int>;
    using CoinDataAction = Event<int>;
    using PowerupDataAction = Event<const PowerupData&>;
    using PowerupItemDataAction = Event<const PowerupItemData&>;
    using PowerupItemSetAction = Event<int>;
    using BonusCoinAction = Event<int>;
    using PlayerTouchAction = Event<>;
    using SoundAction = Event<bool>;

    // Game states.
    static inline GameState OnGameHome;
    static inline GameState OnGameReady;
    static inline GameState OnGameStart;
    static inline GameState OnGameOver;
    static inline GameState OnGameContinue;
    static inline GameState OnGameContinueCoin;
    static inline GameState OnGameContinueVideo;
    static inline GameState OnGameResult;
    static inline GameState OnGameShop;
    static inline GameState OnGameShop2;
    static inline GameState OnGameBonus;
    static inline GameState OnGameExit;
    static inline GameState OnGameResume;
    // The help page opens over home; closing it goes home again.
    static inline GameState OnGameHelp;
    // Play field.
    static inline LevelItemAction OnLevelItemUpdate;
    static inline LevelItemAction OnLevelCoinCollect;
    static inline LevelItemAction OnLevelShieldDeplete;
    static inline LevelItemAction OnLevelWingDeplete;
    static inline PlayerTouchAction OnPlayerTouchStart;
    static inline PlayerTouchAction OnPlayerTouchDown;
    static inline PlayerTouchAction OnPlayerTouchUp;
    // The world's origin moved up this many whole units with the climb: everything placed in the
    // play field moves down as much, so coordinates stay small however long a run is held.
    static inline WorldShiftAction OnWorldShift;
    // Data.
    static inline ScoreDataAction OnBestScore;
    static inline CoinDataAction OnTotalCoinSet;
    static inline CoinDataAction OnCurCoinSet;
    static inline PowerupDataAction OnSpeedLevelUp;
    static inline PowerupDataAction OnScoreLevelUp;
    static inline PowerupItemDataAction OnShieldItemPurchase;
    static inline PowerupItemDataAction OnWingItemPurchase;
    static inline PowerupItemSetAction OnShieldItemSet;
    static inline PowerupItemSetAction OnWingItemSet;
    static inline BonusCoinAction OnBonusCoin;
    static inline SoundAction OnSoundChange;
    static inline SoundAction OnMusicChange;

    static void GameHome();
    static void GameReady();
    static void GameStart();
    static void GameOver();
    static void GameContinue();
    static void GameContinueCoin();
    static void GameContinueVideo();
    static void GameResult();
    static void GameShop();
    static void GameShop2();
    static void GameBonus();
    static void GameExit();
    static void GameResume();
    static void GameHelp();
    static void LevelItemUpdate(SceneObject* go);
    static void LevelCoinCollect();
    static void LevelShieldDeplete();
    static void LevelWingDeplete();
    static void PlayerTouchStart();
    static void PlayerTouchDown();
    static void PlayerTouchUp();
    static void WorldShift(int units);
    static void BestScore(int score);
    static void TotalCoinSet(int coin);
    static void CurCoinSet(int coin);
    static void SpeedLevelUp(const PowerupData& powerupData);
    static void ScoreLevelUp(const PowerupData& powerupData);
    static void ShieldItemPurchase(const PowerupItemData& powerupItemData);
    static void WingItemPurchase(const PowerupItemData& powerupItemData);
    static void ShieldItemSet(int item);
    static void WingItemSet(int item);
    static void BonusCoin(int coin);
    static void SoundChange(bool isOn);
    static void MusicChange(bool isOn);

    // Observer of every raise, by event name (the headless trace). Empty in the game.
    using RaiseObserver = void (*)(const char* event, const char* payload);
    static void SetRaiseObserver(RaiseObserver observer);

    // Empties every event's list (test fixture only).
    static void ClearAllEvents();

    // When created: 60 frames per second without vertical sync.
    void Awake() override;
    // Before the first frame: immersive mode on Android, then GameHome().
    void Start() override;
};

}  // namespace zentrak
