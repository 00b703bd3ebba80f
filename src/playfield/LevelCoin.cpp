/*
 * Starts an endless sideways squash of the coin in Awake, and at each Init draws 0 to show it or 1
 * to hide it, by switching the whole object on or off.
 */
#include "playfield/LevelCoin.h"

#include "platform/base/Random.h"
#include "platform/base/SceneObject.h"
#include "platform/base/Services.h"
#include "platform/tween/TweenService.h"

namespace zentrak {

void LevelCoin::Awake() {
    if (TweenService* tweens = Find<TweenService>())
        tweens->ScaleLocal(Object(), {0.3f, 1, 1}, 0.7f).SetEase(Ease::OutQuad).SetPingPong();
}

void LevelCoin::Init() {
    if (Get<Random>().Range(0, 2) == 1) {
        Hide();
    } else {
        Show();
    }
}

void LevelCoin::Show() {
    Object().SetActive(true);
}
void LevelCoin::Hide() {
    Object().SetActive(false);
}

}  // namespace zentrak
