#pragma once
// PlayerExplosion: the burst where the ball is lost. Lives on an instance of the pool
// "player_explosion"; its particle system starts when the pool activates it, and it returns
// itself to the pool in the first frame in which no particle of it or its children is alive.

#include <string_view>

#include "platform/base/Component.h"

namespace zentrak {

class ParticleSystem;

class PlayerExplosion : public ComponentOf<PlayerExplosion> {
public:
    static constexpr std::string_view Type = "player_explosion";

    ParticleSystem* ps = nullptr;

    void Start() override;
    void Update() override;
};

}  // namespace zentrak
