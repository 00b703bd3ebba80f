#pragma once
// GameController: the game's event hub, one per world (its scene's registry names it; components
// reach it with Hub(), other objects are handed it). It holds every event, one handler list per
// event; the GameStarter component on the scene's GameController object starts the game. Each event is raised
// by the operation named like it without "On": GameStart() raises OnGameStart. A component subscribes its
// operation of the event's name in Awake, and the handler is removed after its OnDestroy:
//     Subscribe<&HomePanel::OnGameHome>(Hub().OnGameHome);
// A raise calls the handlers synchronously in subscription order; a handler may raise further
// events, which complete inside it. The hub must outlive every subscriber (the world declares it
// before its scene and its player data).

#include <functional>
#include <utility>

#include "core/Event.h"
#include "core/Records.h"

namespace zentrak {

class SceneObject;

class GameController {
public:
    GameController() = default;
    GameController(const GameController&) = delete;
    GameController& operator=(const GameController&) = delete;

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
    GameState OnGameHome;
    GameState OnGameReady;
    GameState OnGameStart;
    GameState OnGameOver;
    GameState OnGameContinue;
    GameState OnGameContinueCoin;
    GameState OnGameContinueVideo;
    GameState OnGameResult;
    GameState OnGameShop;
    GameState OnGameShop2;
    GameState OnGameBonus;
    GameState OnGameExit;
    GameState OnGameResume;
    // The help page opens over home; closing it goes home again.
    GameState OnGameHelp;
    // Play field.
    LevelItemAction OnLevelItemUpdate;
    LevelItemAction OnLevelCoinCollect;
    LevelItemAction OnLevelShieldDeplete;
    LevelItemAction OnLevelWingDeplete;
    PlayerTouchAction OnPlayerTouchStart;
    PlayerTouchAction OnPlayerTouchDown;
    PlayerTouchAction OnPlayerTouchUp;
    // The world's origin moved up this many whole units with the climb: everything placed in the
    // play field moves down as much, so coordinates stay small however long a run is held.
    WorldShiftAction OnWorldShift;
    // Data.
    ScoreDataAction OnBestScore;
    CoinDataAction OnTotalCoinSet;
    CoinDataAction OnCurCoinSet;
    PowerupDataAction OnSpeedLevelUp;
    PowerupDataAction OnScoreLevelUp;
    PowerupItemDataAction OnShieldItemPurchase;
    PowerupItemDataAction OnWingItemPurchase;
    PowerupItemSetAction OnShieldItemSet;
    PowerupItemSetAction OnWingItemSet;
    BonusCoinAction OnBonusCoin;
    SoundAction OnSoundChange;
    SoundAction OnMusicChange;
    // The play field's own: a run's level was laid fresh at home and the random source reseeded
    // for the run (LevelGenerator raises it directly; not traced). What the run does from here
    // follows from its seed, the stored player data and the input alone. Listeners put back what
    // an earlier run may have left (the ball's breathing, the view's zoom).
    Event<> OnFreshLevel;

    void GameHome();
    void GameReady();
    void GameStart();
    void GameOver();
    void GameContinue();
    void GameContinueCoin();
    void GameContinueVideo();
    void GameResult();
    void GameShop();
    void GameShop2();
    void GameBonus();
    void GameExit();
    void GameResume();
    void GameHelp();
    void LevelItemUpdate(SceneObject* go);
    void LevelCoinCollect();
    void LevelShieldDeplete();
    void LevelWingDeplete();
    void PlayerTouchStart();
    void PlayerTouchDown();
    void PlayerTouchUp();
    void WorldShift(int units);
    void BestScore(int score);
    void TotalCoinSet(int coin);
    void CurCoinSet(int coin);
    void SpeedLevelUp(const PowerupData& powerupData);
    void ScoreLevelUp(const PowerupData& powerupData);
    void ShieldItemPurchase(const PowerupItemData& powerupItemData);
    void WingItemPurchase(const PowerupItemData& powerupItemData);
    void ShieldItemSet(int item);
    void WingItemSet(int item);
    void BonusCoin(int coin);
    void SoundChange(bool isOn);
    void MusicChange(bool isOn);

    // Observer of every raise, by event name (the headless trace). Empty in the game.
    using RaiseObserver = std::function<void(const char* event, const char* payload)>;
    void SetRaiseObserver(RaiseObserver observer) { raiseObserver_ = std::move(observer); }

private:
    // Payload text for the trace; built only while an observer is set.
    void Observe(const char* event) const;
    void Observe(const char* event, SceneObject* go) const;
    void Observe(const char* event, int value) const;
    void Observe(const char* event, bool isOn) const;
    void Observe(const char* event, const PowerupData& data) const;
    void Observe(const char* event, const PowerupItemData& data) const;

    RaiseObserver raiseObserver_;
};

}  // namespace zentrak
