/*
 * Looks up its particle system once in Start, then polls it every frame; without one, the object
 * never returns itself.
 */
#include "playfield/PlayerExplosion.h"

#include "platform/base/SceneObject.h"
#include "platform/render/ParticleSystem.h"
#include "playfield/ObjectPoolManager.h"

namespace zentrak {

void PlayerExplosion::Start() {
    ps = Object().GetComponent<ParticleSystem>();
}

void PlayerExplosion::Update() {
    if (ps && !ps->IsAlive(true)) Get<ObjectPoolManager>().Despawn(Type, Object());
}

}  // namespace zentrak
