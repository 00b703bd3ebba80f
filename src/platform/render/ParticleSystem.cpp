/*
 * Simulates a burst of particles in a fixed array whose first count_ entries are live. Enabling
 * only marks a burst as due; the next Update emits it through Play, and later ones age, move,
 * resize and recolour the particles. IsAlive counts a due burst as life, so a system just enabled
 * does not look finished.
 */
#include "platform/render/ParticleSystem.h"

#include <cmath>

#include "platform/base/Random.h"
#include "platform/base/SceneObject.h"
#include "platform/base/Services.h"

namespace zentrak {
namespace {
float Draw(Random* random, Vec2 range) {
    // Without a Random service each draw is the middle of its range.
    const float u = random ? random->Value() : 0.5f;
    return range.x + (range.y - range.x) * u;
}
}  // namespace

void ParticleSystem::Awake() {
    std::vector<ParticleSystem*> found;
    Object().GetComponentsInChildren(found, true);
    for (const ParticleSystem* p : found)
        if (p != this) children_.push_back(p);
}

void ParticleSystem::OnEnable() {
    if (playOnEnable) burstDue_ = true;
}

void ParticleSystem::Play() {
    // A direct call also uses up a due burst, so the next Update does not emit again.
    burstDue_ = false;
    Random* random = Find<Random>();
    const Vec2 origin(Object().Position());
    const int n = burstCount < 0 ? 0 : (burstCount > kMaxParticles ? kMaxParticles : burstCount);
    count_ = 0;
    for (int i = 0; i < n; ++i) {
        Particle& p = particles_[static_cast<size_t>(count_++)];
        const float angle = glm::radians(directionAngle + (Draw(random, {0, 1}) - 0.5f) * spreadAngle);
        const float v = Draw(random, speed);
        p.position = origin;
        p.velocity = Vec2(std::cos(angle), std::sin(angle)) * v;
        p.startSize = Draw(random, startSize);
        p.size = p.startSize;
        p.age = 0;
        p.lifetime = Draw(random, lifetime);
        if (p.lifetime <= 0) p.lifetime = 1e-3f;
        p.color = startColor;
    }
}

void ParticleSystem::Clear() {
    count_ = 0;
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (count_ > 0 || burstDue_) return true;
    if (!withChildren) return false;
    for (const ParticleSystem* child : children_)
        if (child->IsAlive(false)) return true;
    return false;
}

void ParticleSystem::Update() {
    if (burstDue_) {
        Play();
        return;  // they age from the next frame
    }
    const float dt = DeltaTime();
    // Held at 0, since a long frame would otherwise reverse the velocity: damping 4 over 0.5 s
    // gives 1 - 2 = -1.
    const float keep = damping > 0 ? std::fmax(0.0f, 1 - damping * dt) : 1.0f;
    for (int i = 0; i < count_;) {
        Particle& p = particles_[static_cast<size_t>(i)];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last live particle fills the gap and i stays put, so that one is aged in this
            // pass too.
            p = particles_[static_cast<size_t>(--count_)];  // order does not matter to the draw
            continue;
        }
        p.velocity.y -= gravity * dt;
        p.velocity *= keep;
        p.position += p.velocity * dt;
        const float f = p.age / p.lifetime;
        p.size = p.startSize * (1 + (endSizeFactor - 1) * f);
        p.color = Lerp(startColor, endColor, f);
        ++i;
    }
}

}  // namespace zentrak
