#pragma once
// ParticleSystem: a burst of particles that starts when its object becomes active (playOnEnable:
// emitted at the object's position in its next update, so settings and a position given right
// after the activation count) and dies out after a finite time. Particles live in world space from where they
// were emitted, so a moving emitter leaves them behind. Draws are circles of the particle's size and colour.
//
// Deterministic: every random draw comes from the Random service, in a fixed order. The particle
// array is fixed (kMaxParticles), so running allocates nothing.

#include <array>
#include <vector>

#include "platform/render/Renderer2D.h"

namespace zentrak {

struct Particle {
    Vec2 position{0, 0};  // world units
    Vec2 velocity{0, 0};  // world units per second
    float startSize = 0;  // diameter, world units
    float size = 0;
    float age = 0;       // seconds
    float lifetime = 1;  // seconds
    Color color{1, 1, 1, 1};
};

class ParticleSystem : public ComponentOf<ParticleSystem, Renderer2D> {
public:
    static constexpr int kMaxParticles = 256;

    // Settings (ranges are [min, max], drawn uniformly per particle).
    bool playOnEnable = true;
    int burstCount = 30;           // particles emitted at once on Play (clamped to kMaxParticles)
    Vec2 lifetime{0.5f, 1.0f};     // seconds
    Vec2 speed{1.0f, 3.0f};        // world units per second
    float directionAngle = 90;     // degrees from +x, the middle of the spread
    float spreadAngle = 360;       // degrees; 360: every direction
    Vec2 startSize{0.1f, 0.2f};    // world units
    float endSizeFactor = 0;       // size at the end of life, as a fraction of the start size
    Color startColor{1, 1, 1, 1};  // colour (alpha included) over life, multiplied by `color`
    Color endColor{1, 1, 1, 0};
    float gravity = 0;  // world units per second², along -y
    float damping = 0;  // fraction of the speed lost per second

    // Emits the burst now, at the object's position.
    void Play();
    // Removes every particle at once (and a burst still to come).
    void Clear();
    // Has live particles or a burst still to come; withChildren: or any particle system below has.
    bool IsAlive(bool withChildren = true) const;
    int ParticleCount() const { return count_; }
    const Particle& ParticleAt(int i) const { return particles_[static_cast<size_t>(i)]; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    std::array<Particle, kMaxParticles> particles_{};
    int count_ = 0;
    bool burstDue_ = false;
    std::vector<const ParticleSystem*> children_;  // the systems below, found when awakened
};

}  // namespace zentrak
