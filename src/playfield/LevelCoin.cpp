#include "playfield/LevelCoin.h"

#include "platform/base/Random.h"
#include "platform/base/SceneObject.h"
#include "platform/base/Services.h"

namespace zentrak {

void LevelCoin::Init() {
    if (Services::Get<Random>().Range(0, 2) == 1) {
        Hide();
    } else {
        Show();
    }
}

void LevelCoin::Show() { Object().SetActive(true); }
void LevelCoin::Hide() { Object().SetActive(false); }

}  // namespace zentrak
