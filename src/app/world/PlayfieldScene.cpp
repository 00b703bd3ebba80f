/*
 * Builds the objects of the play field in code: the ball with its parts and hints, the camera that
 * follows it, and the level generator with its piece templates. The pieces are loaded or handed
 * over at construction, and problems with them are only logged. Build creates the objects and
 * keeps pointers to the player, the generator and the camera follower. The autopilot is made on
 * request after Build, and BeforeTick lets it act ahead of each scene step.
 */
#include "app/world/PlayfieldScene.h"

#include "platform/audio/AudioSource.h"
#include "platform/base/Log.h"
#include "platform/base/Scene.h"
#include "platform/base/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/GradientRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/TextRenderer.h"
#include "playfield/CameraFollower.h"
#include "playfield/GameTuning.h"
#include "playfield/LevelGenerator.h"
#include "playfield/LevelPieceBuilder.h"
#include "playfield/Player.h"
#include "playfield/PlayerCore.h"
#include "playfield/PlayerExplosion.h"
#include "text/Localization.h"
#include "text/TextKeys.h"

namespace zentrak {
namespace {

// Draw order of the ball and its parts (the level sits below 20).
constexpr int kOrderEffect = 19, kOrderShell = 20, kOrderCore = 21, kOrderExplosion = 25, kOrderHint = 30;
// Far below the other orders here, so the overlay is drawn behind the ball and its hints.
constexpr int kOrderGradient = -100;

// One of the two hint words beside the ball, clear of the labels of the home screen.
SceneObject& HintWord(SceneObject& ball, std::string name, std::string text, Vec2 place) {
    // A child of the ball, so place is relative to the ball and the word moves with it.
    SceneObject& o = ball.CreateChild(std::move(name));
    o.SetLocalPosition({place.x, place.y, 0});
    auto& word = o.AddComponent<TextRenderer>();
    word.text = std::move(text);
    word.fontSize = 0.55f;
    word.sortingOrder = kOrderHint;
    return o;
}

}  // namespace

PlayfieldScene::PlayfieldScene(const std::string& levelsDir)
    : pieces_(LevelPieceLoader::LoadDirectory(levelsDir)) {
    ReportPieces(levelsDir);
}

PlayfieldScene::PlayfieldScene(LevelPieceSet pieces, const std::string& where) : pieces_(std::move(pieces)) {
    ReportPieces(where);
}

// Only writes to the log; the scene is still made with whatever pieces there are.
void PlayfieldScene::ReportPieces(const std::string& where) {
    for (const std::string& error : pieces_.errors) Log::Write("Level piece skipped: " + error);
    if (!pieces_.start) Log::Write("Level pieces: no start piece in " + where);
    if (pieces_.lines.size() < MIN_LINE_PIECES)
        Log::Write("Level pieces: " + std::to_string(pieces_.lines.size()) + " line pieces in " + where +
                   ", the chain needs at least " + std::to_string(MIN_LINE_PIECES));
}

// The autopilot is made once, at the first request after Build; before Build there is no scene and
// the request does nothing. Switching it off keeps the object, so a later switch on resumes the
// same one and ignores the input and seed passed then.
void PlayfieldScene::SetAutopilot(bool on, PointerInput& input, uint32_t seed) {
    if (!on) {
        if (autopilot_) autopilot_->SetEnabled(false);
        return;
    }
    if (!autopilot_ && scene_) autopilot_ = std::make_unique<Autopilot>(*scene_, input, seed);
    if (autopilot_) autopilot_->SetEnabled(true);
}

void PlayfieldScene::BeforeTick() {
    if (autopilot_ && autopilot_->Enabled()) autopilot_->Drive();
}

// The scene is kept by pointer for the autopilot and is not owned here. The ball comes first
// because the camera needs it as its target.
void PlayfieldScene::Build(Scene& scene) {
    scene_ = &scene;
    Player& player = BuildBall(scene);
    player_ = &player;
    BuildCamera(scene, player.Object());

    SceneObject& generatorObject = scene.CreateObject("LevelGenerator");
    auto& generator = generatorObject.AddComponent<LevelGenerator>();
    generator_ = &generator;
    generator.playerExplosion = &BuildExplosion(scene);
    // Without a start piece there is no chain at all: an empty list lays nothing.
    if (pieces_.start) {
        // The start piece is at index 0 and the line pieces follow in their loaded order: with 5
        // line pieces the list has 6 entries.
        generator.levelItems.push_back(&LevelPieceBuilder::BuildTemplate(scene, pieces_.start));
        for (const LevelPieceRef& piece : pieces_.lines)
            generator.levelItems.push_back(&LevelPieceBuilder::BuildTemplate(scene, piece));
    }
}

// Made as a template, which the generator holds by pointer, not as an object of the running scene.
SceneObject& PlayfieldScene::BuildExplosion(Scene& scene) {
    SceneObject& root = scene.CreateTemplate("PlayerExplosion");
    auto& burst = root.AddComponent<ParticleSystem>();
    burst.sortingOrder = kOrderExplosion;
    burst.burstCount = 36;
    burst.lifetime = {0.45f, 0.95f};
    burst.speed = {1.5f, 4.5f};
    burst.startSize = {0.1f, 0.26f};
    burst.endSizeFactor = 0;
    burst.damping = 2.5f;
    burst.startColor = Player::coreColor0;
    // The same colour with alpha 0, so the particles fade out without shifting in hue.
    burst.endColor = {Player::coreColor0.r, Player::coreColor0.g, Player::coreColor0.b, 0};
    root.AddComponent<PlayerExplosion>();

    SceneObject& sparks = root.CreateChild("Sparks");
    auto& spark = sparks.AddComponent<ParticleSystem>();
    // Order 26: over the main burst at 25 and still under the hints at 30.
    spark.sortingOrder = kOrderExplosion + 1;
    spark.burstCount = 24;
    spark.lifetime = {0.25f, 0.6f};
    spark.speed = {3.5f, 7.0f};
    spark.startSize = {0.04f, 0.09f};
    spark.damping = 3.0f;
    spark.startColor = {1, 1, 1, 1};
    spark.endColor = {1, 1, 1, 0};
    return root;
}

Player& PlayfieldScene::BuildBall(Scene& scene) {
    SceneObject& ball = scene.CreateObject("Player");
    ball.SetTag("Player");
    ball.SetPosition(Player::START_POSITION);
    ball.AddComponent<AudioSource>();
    // What a touch picks: a finger-sized disc around the ball.
    ball.AddComponent<CircleCollider2D>().radius = 0.7f;
    auto& player = ball.AddComponent<Player>();
    player.soundHit = AudioClip("hit");
    player.soundLost = AudioClip("lost");
    player.soundShield = AudioClip("shield");
    player.soundWing = AudioClip("wing");
    player.soundCoin = AudioClip("coin");
    player.soundStayonline = AudioClip("stayonline");

    SceneObject& shell = ball.CreateChild("Shell");
    ShapeRenderer::AddTo(shell, ShapeKind::Circle, Player::shellColor0, kOrderShell).radius = 0.5f;
    player.playerShell = &shell;

    SceneObject& core = ball.CreateChild("Core");
    ShapeRenderer::AddTo(core, ShapeKind::Circle, Player::coreColor0, kOrderCore).radius = 0.5f;
    auto& coreCollider = core.AddComponent<CircleCollider2D>();
    // Matches the drawn radius, so the core collides where it is seen. The wider 0.7 disc belongs
    // to the parent object and serves touches.
    coreCollider.radius = 0.5f;
    coreCollider.dynamicBody = true;
    core.AddComponent<PlayerCore>();
    player.playerCore = &core;

    // Without wings: a faint trail below the ball.
    SceneObject& trail = ball.CreateChild("Effect0");
    // The dots shrink and fade downwards: the first has radius 0.18, alpha 0.3 and offset -0.3,
    // the third radius 0.1, alpha 0.1 and offset -0.9.
    for (int i = 1; i <= 3; ++i) {
        auto& dot = ShapeRenderer::AddTo(trail, ShapeKind::Circle, {1, 1, 1, 0.3f / i}, kOrderEffect);
        dot.radius = 0.22f - 0.04f * i;
        dot.offset = {0, -0.3f * i};
    }
    player.playerEffect0 = &trail;
    // With wings: two small wings beside the ball.
    SceneObject& wings = ball.CreateChild("Effect1");
    // The sign mirrors the x values, so the outer tips lie at -0.75 and 0.75.
    for (float side : {-1.0f, 1.0f}) {
        auto& w = ShapeRenderer::AddTo(wings, ShapeKind::Polygon, {1, 1, 1, 0.85f}, kOrderEffect);
        w.points = {
            {side * 0.3f, 0.05f}, {side * 0.75f, 0.32f}, {side * 0.62f, -0.05f}, {side * 0.3f, -0.12f}};
    }
    // The trail is left active and the wings are hidden, so the ball starts out in its look
    // without wings.
    wings.SetActive(false);
    player.playerEffect1 = &wings;

    // Hand hint: a finger over the ball and the two hint words. A dark rim keeps the white hand
    // readable over the white line.
    SceneObject& hand = ball.CreateChild("Hand");
    struct Part {
        Vec2 size, offset;
        float corner;
    };
    constexpr Part parts[] = {{{0.42f, 0.46f}, {0.05f, -0.28f}, 0.16f},
                              {{0.14f, 0.42f}, {-0.08f, 0.08f}, 0.07f}};
    // Layer 0 draws both parts dark and enlarged, layer 1 draws them white one order higher. Since
    // both white parts lie over both dark ones, no dark seam shows where the parts overlap.
    for (int layer = 0; layer < 2; ++layer) {
        const float rim = layer == 0 ? 0.05f : 0;
        for (const Part& p : parts) {
            auto& shape = ShapeRenderer::AddTo(
                hand, ShapeKind::Box, layer == 0 ? Color{0.08f, 0.1f, 0.26f, 0.9f} : Color{1, 1, 1, 1},
                kOrderHint + layer);
            // The rim is added on both sides: 0.42 by 0.46 becomes 0.52 by 0.56, and the corner
            // grows from 0.16 to 0.21 to keep the rim even.
            shape.size = p.size + Vec2(2 * rim);
            shape.cornerRadius = p.corner + rim;
            shape.offset = p.offset;
        }
    }
    player.playerHand = &hand;
    // The registry must already hold the texts. The words are fetched once, in the language in
    // force during Build.
    const Localization& texts = scene.Registry().Get<LocalizationSlot>().Get();
    player.playerTxt1 = &HintWord(ball, "HintHold", texts.GetText(TextKeys::HOLD), {1.45f, -0.1f});
    player.playerTxt2 = &HintWord(ball, "HintDrag", texts.GetText(TextKeys::DRAG), {1.45f, 0.75f});
    return player;
}

void PlayfieldScene::BuildCamera(Scene& scene, SceneObject& ball) {
    SceneObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.SetPosition({0, 0, -10});
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.orthographicSize = tuning::kViewHalfHeight;
    camera.backgroundColor = tuning::kBandBackground[0];

    // The overlay rides with the view on the play-field plane.
    SceneObject& gradient = cameraObject.CreateChild("Gradient");
    // Cancels the camera's z of -10, which puts the overlay at z 0.
    gradient.SetLocalPosition({0, 0, 10});
    auto& g = gradient.AddComponent<GradientRenderer>();
    g.size = {9, 14};
    g.startColor = {1, 1, 1, 1};
    g.endColor = {1, 1, 1, 0};
    // Background and overlay both start from band 0, so the two agree in the first frame.
    g.color = tuning::kBandOverlay[0];
    g.sortingOrder = kOrderGradient;

    auto& follower = cameraObject.AddComponent<CameraFollower>();
    follower.target = &ball;
    follower.gradient = &gradient;
    // What is kept is the follower, not the Camera component beside it.
    camera_ = &follower;
}

}  // namespace zentrak
