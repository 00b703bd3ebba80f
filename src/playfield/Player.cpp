/*
 * Runs the ball that a finger drags along the line, from the first touch to the loss. Touch
 * handlers only store a target position; Update applies it each frame in PLAY and then judges the
 * run from flags that the core's trigger callbacks set. Hub events switch the state: IDLE ignores
 * touches, PAUSE waits for a touch on the ball, PLAY moves and judges it. Init has to run before a
 * new attempt, since it clears the flags and reloads the shield and wing counts.
 */
#include "playfield/Player.h"

#include "core/GameController.h"
#include "core/GameData.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Random.h"
#include "platform/base/SceneObject.h"
#include "platform/base/Services.h"
#include "platform/input/TouchGestures.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Renderer2D.h"
#include "platform/tween/TweenService.h"
#include "playfield/GameTuning.h"
#include "playfield/LevelCoin.h"
#include "playfield/LevelGenerator.h"
#include "playfield/ObjectPoolManager.h"
#include "playfield/PlayerCore.h"

namespace zentrak {

void Player::Awake() {
    sound = Object().GetComponent<AudioSource>();
    if (playerShell) playerShellRenderer = playerShell->GetComponentInChildren<Renderer2D>(true);
    if (playerCore) playerCoreRenderer = playerCore->GetComponentInChildren<Renderer2D>(true);

    Subscribe<&Player::OnGameHome>(Hub().OnGameHome);
    Subscribe<&Player::OnGameReady>(Hub().OnGameReady);
    Subscribe<&Player::OnGameStart>(Hub().OnGameStart);
    Subscribe<&Player::OnGameContinue>(Hub().OnGameContinue);
    Subscribe<&Player::OnGameOver>(Hub().OnGameOver);
    Subscribe<&Player::OnGameShop>(Hub().OnGameShop);
    Subscribe<&Player::OnGameShop2>(Hub().OnGameShop2);
    Subscribe<&Player::OnGameBonus>(Hub().OnGameBonus);
    Subscribe<&Player::OnGameExit>(Hub().OnGameExit);
    Subscribe<&Player::OnGameResume>(Hub().OnGameResume);
    Subscribe<&Player::OnGameHelp>(Hub().OnGameHelp);
    Subscribe<&Player::OnWorldShift>(Hub().OnWorldShift);
    if (auto* touch = Find<TouchGestures>()) {
        Subscribe<&Player::On_TouchStart>(touch->OnTouchStart);
        Subscribe<&Player::On_TouchDown>(touch->OnTouchDown);
        // Drag reports share the handler of held touches, so the target follows the finger through
        // either event.
        Subscribe<&Player::On_TouchDown>(touch->OnDrag);
        Subscribe<&Player::On_TouchUp>(touch->OnTouchUp);
    }

    Subscribe<&Player::StartBreathing>(Hub().OnFreshLevel);
    if (playerCore)
        if (auto* core = Object().GetComponentInChildren<PlayerCore>(true)) {
            // The colliding part is the core, a child object, so its contacts are forwarded here.
            // The callbacks capture a bare this, so they must not be called once this Player is
            // gone.
            core->triggerEnter2D = [this](Collider2D& other) { TriggerEnter2D(other); };
            core->triggerStay2D = [this](Collider2D& other) { TriggerStay2D(other); };
            core->triggerExit2D = [this](Collider2D& other) { TriggerExit2D(other); };
        }
    StartBreathing();
    // The hint loop is started only here; later visits to home merely resume it.
    if (Data().GetPlayTime() < tuning::kIntroRuns) PlayIntroAnime();
}

// The core's size is its collider's, so each run starts the breathing afresh: how long the game
// has been open must not decide what the ball touches.
void Player::StartBreathing() {
    TweenService* tweens = Find<TweenService>();
    if (playerCore) {
        // A tween still running from the last start would go on writing the scale, so it is
        // cancelled before the scale is reset.
        if (tweens) tweens->Cancel(*playerCore);
        playerCore->SetLocalScale({0.55f, 0.55f, 1});
        if (tweens)
            tweens->ScaleLocal(*playerCore, {0.5f, 0.5f, 1}, 0.5f).SetEase(Ease::OutQuad).SetPingPong();
    }
    if (playerShell) {
        if (tweens) tweens->Cancel(*playerShell);
        playerShell->SetLocalScale({0.5f, 0.5f, 1});
        if (tweens)
            tweens->ScaleLocal(*playerShell, {1.6f, 1.6f, 1}, 0.5f).SetEase(Ease::OutQuad).SetPingPong();
        if (playerShellRenderer) {
            if (tweens) tweens->Cancel(playerShellRenderer->Object());
            playerShellRenderer->SetAlpha(0.8f);
            if (tweens)
                tweens->AlphaTo(*playerShellRenderer, 0.4f, 0.5f).SetEase(Ease::OutQuad).SetPingPong();
        }
    }
}

void Player::Play(const AudioClip& clip) {
    if (sound && Data().GetSoundOn()) sound->PlayOneShot(clip);
}

void Player::SetShellColor(const Color& c) {
    // The alpha belongs to the breathing tween: only the colour changes here.
    if (playerShellRenderer)
        playerShellRenderer->SetColor({c.r, c.g, c.b, playerShellRenderer->GetColor().a});
}

void Player::SetCoreColor(const Color& c) {
    if (playerCoreRenderer) playerCoreRenderer->SetColor(c);
}

void Player::ShowWingLook(bool withWing) {
    SetCoreColor(withWing ? coreColor1 : coreColor0);
    if (playerEffect0) playerEffect0->SetActive(!withWing);
    if (playerEffect1) playerEffect1->SetActive(withWing);
}

// Puts the ball and its run state back to the start. It leaves the state alone, so each caller
// sets that afterwards.
void Player::Init() {
    playStayonlineSound = false;
    // Counts as on the floor until a contact says otherwise, so the frames before the first
    // trigger report do not add to exitBuffer.
    floorOn = true;
    emptyOn = false;
    obstacleOn = false;
    exitBuffer = 0;
    holding = false;
    // Both the stored target and the object are moved; with a stale target the next Update in PLAY
    // would pull the ball back to where the last run ended.
    position = START_POSITION;
    Object().SetPosition(position);
    const GameData& data = Data();
    shield = data.GetShieldItem();
    SetShellColor(shield > 0 ? shellColor1 : shellColor0);
    wing = data.GetWingItem();
    // OnGameOver hides these parts, so a new attempt has to show them again.
    if (playerCore) playerCore->SetActive(true);
    if (playerShell) playerShell->SetActive(true);
    ShowWingLook(wing != 0);
}

// ---- Hub events.

void Player::OnGameHome() {
    if (Data().GetPlayTime() < tuning::kIntroRuns) {
        ResumeIntroAnime();
    } else {
        SetHintActive(false);
    }
    Init();
    state = State::IDLE;
}

void Player::OnGameReady() {
    // Arms the ball: the next touch on it starts the run.
    state = State::PAUSE;
}

void Player::OnGameStart() {
    if (Data().GetPlayTime() < tuning::kIntroRuns) PauseIntroAnime();
}

void Player::OnGameContinue() {
    Init();
    // Goes straight to PLAY, without the starting touch that PAUSE waits for.
    state = State::PLAY;
}

void Player::OnGameOver() {
    const Vec3 at = Object().Position();
    Get<ObjectPoolManager>().Spawn("player_explosion", at);
    for (SceneObject* part : {playerCore, playerShell, playerEffect0, playerEffect1})
        if (part) part->SetActive(false);
    Play(soundLost);
    // Reports what is left of both counts, as Update and the contacts lower only the local copies.
    Hub().ShieldItemSet(shield);
    Hub().WingItemSet(wing);
    state = State::IDLE;
}

void Player::Lose() {
    // The batch is a named local so that it lives until after the GameOver call; an unnamed
    // temporary would end with its own statement, before any handler had run.
    const PreferenceBatch batch = Data().SaveTogether();
    Hub().GameOver();
}

void Player::OnGameShop() {
    state = State::IDLE;
}
void Player::OnGameShop2() {
    state = State::IDLE;
}
void Player::OnGameBonus() {
    state = State::IDLE;
}
void Player::OnGameExit() {
    state = State::IDLE;
}
void Player::OnGameResume() {
    state = State::PAUSE;
}
// Until the page closes (through home and Ready), a touch under it cannot start a run.
void Player::OnGameHelp() {
    state = State::IDLE;
}

void Player::OnWorldShift(int units) {
    const Vec3 down(0, static_cast<float>(units), 0);
    // The target and the object can differ between a touch and the next Update, so each is shifted
    // by itself. With units = 10, a target at y = 12 becomes 2; shifting only the object would let
    // Update put it back at 12.
    position -= down;
    Object().SetPosition(Object().Position() - down);
}

// ---- Touches.

bool Player::IsBall(const TouchReport& gesture) const {
    return gesture.pickedObject == &Object();
}

void Player::On_TouchStart(const TouchReport& gesture) {
    if (state == State::IDLE || !IsBall(gesture)) return;
    if (holding && gesture.finger != fingerIndex) return;  // the ball is another finger's
    if (state == State::PAUSE) {
        // The state changes before the event goes out, so GameStart handlers already find the run
        // in PLAY.
        state = State::PLAY;
        Hub().GameStart();
    }
    // A second test instead of an else: the touch that starts the run also grabs the ball, unless
    // a GameStart handler has changed the state.
    if (state == State::PLAY) {
        fingerIndex = gesture.finger;
        holding = true;
        // Remembers where on the ball the finger landed, so that it does not jump to the
        // fingertip. A touch at x = 1.2 on a ball at 1.0 stores 0.2; a later report at 2.0 then
        // gives a target of 1.8.
        deltaPosition = gesture.GetTouchToWorldPoint(TOUCH_DEPTH) - Object().Position();
        // The ball stays on the play-field plane: a view tilted by a shake would otherwise leave
        // a trace of depth in the offset, and a ball a hair behind the level loses the pick to it.
        deltaPosition.z = 0;
        Play(soundHit);
        Hub().PlayerTouchStart();
    }
}

void Player::On_TouchDown(const TouchReport& gesture) {
    if (state != State::PLAY || gesture.finger != fingerIndex || !(holding || IsBall(gesture))) return;
    position = gesture.GetTouchToWorldPoint(TOUCH_DEPTH) - deltaPosition;
    position.z = 0;
    // The flag is tested first, so after the sound's turn has come no more random numbers are
    // drawn until Init clears it. The draw does not depend on the sound setting.
    if (!playStayonlineSound && Get<Random>().Range(0, 200) == 0) {
        playStayonlineSound = true;
        Play(soundStayonline);
    }
    Hub().PlayerTouchDown();
}

// Only the finger that holds the ball lets go of it: a second thumb or the palm lifting elsewhere
// on the screen must not pause the run under the first finger.
void Player::On_TouchUp(const TouchReport& gesture) {
    if (!holding || gesture.finger != fingerIndex) return;
    // The hold ends in every state, but the event is sent only during a run.
    holding = false;
    if (state == State::PLAY) Hub().PlayerTouchUp();
}

// ---- Frame rules.

void Player::Update() {
    if (state != State::PLAY) return;
    Object().SetPosition(position);
    // These two flags are cleared only by Init, and they end the run at once, even with the floor
    // under the ball. The loss is handled here and not inside the trigger callback that set the
    // flag.
    if (obstacleOn || emptyOn) {
        Lose();
        return;
    }
    if (floorOn) {
        // Touching the floor also discards what remains of a wing's negative grace count.
        exitBuffer = 0;
        return;
    }
    // Were the limit 3 and the grace 10, three frames off the line would raise the count to 3 and
    // the fourth would spend a wing and set it to -10. Thirteen more frames bring it back to 3,
    // and the one after that spends the next wing or loses.
    if (exitBuffer >= tuning::kOffLineFrames) {
        if (wing >= 1) {
            --wing;
            exitBuffer = -tuning::kWingGraceFrames;
            Hub().LevelWingDeplete();
            if (wing == 0) ShowWingLook(false);
            Play(soundWing);
        } else {
            Lose();
        }
        return;
    }
    ++exitBuffer;
}

// ---- Contacts of the core.

void Player::TriggerEnter2D(Collider2D& other) {
    if (state != State::PLAY) return;
    SceneObject& hit = other.Object();
    if (hit.CompareTag("LevelObstacle")) {
        // One shield is spent per entry, not per frame of contact, so staying inside the same
        // obstacle costs nothing more.
        if (shield >= 1) {
            --shield;
            Hub().LevelShieldDeplete();
            if (shield == 0) SetShellColor(shellColor0);
            Play(soundShield);
        } else {
            obstacleOn = true;
        }
    } else if (hit.CompareTag("LevelEmpty")) {
        // Unlike the wing spent in Update, this one leaves exitBuffer as it is, so off-line frames
        // already counted still stand.
        if (wing >= 1) {
            --wing;
            Hub().LevelWingDeplete();
            if (wing == 0) ShowWingLook(false);
            Play(soundWing);
        } else {
            emptyOn = true;
        }
    } else if (hit.CompareTag("LevelCoin")) {
        if (auto* coin = hit.GetComponent<LevelCoin>()) coin->Hide();
        Hub().LevelCoinCollect();
        Play(soundCoin);
    }
}

void Player::TriggerStay2D(Collider2D& other) {
    if (state != State::PLAY) return;
    // Repeating this on each stay report matters where floors overlap: leaving one clears floorOn
    // although the ball still rests on another, and that other floor's next report sets it again.
    if (other.Object().CompareTag("LevelFloor") || other.Object().CompareTag("LevelFloorMove"))
        floorOn = true;
}

void Player::TriggerExit2D(Collider2D& other) {
    if (state != State::PLAY) return;
    if (other.Object().CompareTag("LevelFloor") || other.Object().CompareTag("LevelFloorMove"))
        floorOn = false;
}

// ---- Hand hint.

void Player::SetHintActive(bool on) {
    for (SceneObject* part : {playerHand, playerTxt1, playerTxt2})
        if (part) part->SetActive(on);
}

void Player::PlayIntroAnime() {
    // The sequence needs all three parts, so with one absent nothing is shown or animated.
    if (!playerHand || !playerTxt1 || !playerTxt2) return;
    SetHintActive(true);
    playerHand->SetLocalPosition(PlayerHandLPos);
    playerHand->SetLocalScale(PlayerHandLScale);
    playerTxt1->SetLocalScale(PlayerTxtScale);
    playerTxt2->SetLocalScale(PlayerTxtScale);
    TweenService* tweens = Find<TweenService>();
    if (!tweens) return;
    SceneObject& hand = *playerHand;
    tweens->ScaleLocal(hand, PlayerHandLScaleTo, 0.5f).SetDelay(0.5f).SetEase(Ease::OutQuad);
    tweens->MoveLocal(hand, PlayerHandLPosTo1, 0.5f).SetDelay(0.5f).SetEase(Ease::OutQuad);
    tweens->MoveLocal(hand, PlayerHandLPosTo2, 0.5f).SetDelay(2.0f).SetEase(Ease::OutQuad);
    tweens->ScaleLocal(hand, PlayerHandLScale, 0.3f).SetDelay(3.0f).SetEase(Ease::OutQuad);
    // This move ends last, at 3.0 + 0.3 = 3.3 seconds, so its completion restarts the whole
    // sequence. The first text's tween begins with the hand's first move at 0.5, the second's with
    // the next move at 2.0.
    tweens->MoveLocal(hand, PlayerHandLPos, 0.3f).SetDelay(3.0f).SetEase(Ease::OutQuad).OnComplete([this] {
        PlayIntroAnime();
    });
    tweens->ScaleLocal(*playerTxt1, PlayerHandLScale, 0.5f)
        .SetDelay(0.5f)
        .SetEase(Ease::OutExpo)
        .SetPingPong(1);
    tweens->ScaleLocal(*playerTxt2, PlayerHandLScale, 0.5f)
        .SetDelay(2.0f)
        .SetEase(Ease::OutExpo)
        .SetPingPong(1);
}

void Player::PauseIntroAnime() {
    SetHintActive(false);
    // Pausing instead of cancelling keeps the loop alive for ResumeIntroAnime. It also holds back
    // the completion callback, which would otherwise show the hint again in the middle of a run.
    if (TweenService* tweens = Find<TweenService>())
        for (SceneObject* part : {playerHand, playerTxt1, playerTxt2})
            if (part) tweens->Pause(*part);
}

void Player::ResumeIntroAnime() {
    SetHintActive(true);
    if (TweenService* tweens = Find<TweenService>())
        for (SceneObject* part : {playerHand, playerTxt1, playerTxt2})
            if (part) tweens->Resume(*part);
}

}  // namespace zentrak
