#include "shop/BonusCoinPanel.h"

#include <string>

#include "core/GameController.h"
#include "core/GameData.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Log.h"
#include "platform/base/PointerInput.h"
#include "platform/base/SceneObject.h"
#include "platform/base/Services.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "shop/ShopLayout.h"

namespace zentrak {

void BonusCoinPanel::Awake() {
    sound_ = Object().GetComponent<AudioSource>();
    Place(mainPanel, HIDDEN_POSITION);
    Hide();
    Subscribe<&BonusCoinPanel::OnBonusCoin>(Hub().OnBonusCoin);
}

void BonusCoinPanel::Show() {
    Activate();
}
void BonusCoinPanel::Hide() {
    Deactivate();
}

void BonusCoinPanel::OnBonusCoin(int coin) {
    Show();
    SetText(coinText, "+ " + std::to_string(coin));
    if (mainPanel) {
        // A second grant while the toast is up starts it over: the first one's hide must not cut it.
        TweenService& tweens = Get<TweenService>();
        SceneObject& toast = mainPanel->Object();
        tweens.Cancel(toast);
        mainPanel->SetAnchoredPosition(HIDDEN_POSITION);
        const float z = toast.LocalPosition().z;
        tweens.MoveLocal(toast, Vec3(SHOWN_POSITION, z), kSlideDuration).SetEase(Ease::OutQuad);
        tweens.MoveLocal(toast, Vec3(HIDDEN_POSITION, z), kSlideDuration)
            .SetEase(Ease::OutQuad)
            .SetDelay(REST_SECONDS)
            .OnComplete([this] { Hide(); });
    }
    GameData& data = Data();
    if (sound_ && data.GetSoundOn()) sound_->Play();
    Log::Write("Bonus claim: " + std::to_string(coin));
    const PreferenceBatch batch = data.SaveTogether();  // the claim and its coins
    data.ClaimBonus();
    Hub().TotalCoinSet(SaturatingAdd(coin, data.GetTotalCoin()));
}

void BonusCoinPanel::Build(SceneObject& canvas) {
    using namespace layout;
    // The toast drops into a clipping strip below the coin counter: above the strip it is hidden.
    RectTransform& strip = F::Rect(canvas, "BonusCoinPanel", TOP, {kCanvasWidth, 160}, {0, -200});
    strip.clipChildren = true;
    SceneObject& root = strip.Object();
    AddSound(root, "reward");
    BonusCoinPanel& panel = root.AddComponent<BonusCoinPanel>();
    Image& pill =
        F::Card(root, "mainPanel", CENTER, {380, 96}, BonusCoinPanel::HIDDEN_POSITION, UiColors::INK);
    pill.cornerRadius = 48;
    pill.raycastTarget = false;  // a toast never keeps a finger from the screen under it
    panel.mainPanel = pill.Rect();
    F::Icon(pill.Object(), "coinIcon", LEFT, 56, {96, 0}, Icons::CIRCLE, UiColors::GOLD);
    panel.coinText = &F::Text(pill.Object(), "coinText", CENTER, {200, 80}, {80, 0}, 46, FontRole::Display,
                              UiColors::WHITE, TextAlign::Left);
}

}  // namespace zentrak
