#pragma once
// PlayfieldScene: the play-field part of a running game — the level-piece templates read from
// assets/levels/, the explosion template, the level generator, the ball with its core, shell,
// effects and hand hint, and the camera with the gradient overlay.
//
// The pieces are read when it is made (never during play). A piece file that cannot be used is
// skipped with one log line naming the file and the fault; fewer than the line pieces the chain
// needs is logged too, and the game still runs on what there is.

#include <cstdint>
#include <memory>
#include <string>

#include "app/bots/Autopilot.h"
#include "playfield/LevelPieceLoader.h"

namespace zentrak {

class CameraFollower;
class LevelGenerator;
class Player;
class PointerInput;
class Scene;
class SceneObject;

class PlayfieldScene {
public:
    static constexpr size_t MIN_LINE_PIECES = 8;

    explicit PlayfieldScene(const std::string& levelsDir);
    // With pieces read elsewhere (the piece checker, tests).
    // Pieces read already (from `where`, named when some are missing).
    explicit PlayfieldScene(LevelPieceSet pieces, const std::string& where = "the given set");
    PlayfieldScene(const PlayfieldScene&) = delete;
    PlayfieldScene& operator=(const PlayfieldScene&) = delete;

    // Creates this part's objects; call inside Scene::Load, after the hub.
    void Build(Scene& scene);

    const LevelPieceSet& Pieces() const { return pieces_; }
    Player* GetPlayer() const { return player_; }
    CameraFollower* GetCamera() const { return camera_; }
    LevelGenerator* GetGenerator() const { return generator_; }

    // Lets the autopilot play (after Build), or stops it; its finger goes into input.
    void SetAutopilot(bool on, PointerInput& input, uint32_t seed);
    Autopilot* GetAutopilot() const { return autopilot_.get(); }
    // Before each frame: the autopilot's finger events.
    void BeforeTick();

private:
    SceneObject& BuildExplosion(Scene& scene);
    Player& BuildBall(Scene& scene);
    void BuildCamera(Scene& scene, SceneObject& ball);

    void ReportPieces(const std::string& where);

    LevelPieceSet pieces_;
    Scene* scene_ = nullptr;
    std::unique_ptr<Autopilot> autopilot_;
    Player* player_ = nullptr;
    CameraFollower* camera_ = nullptr;
    LevelGenerator* generator_ = nullptr;
};

}  // namespace zentrak
