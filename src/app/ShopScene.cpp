#include "app/ShopScene.h"

#include "platform/audio/AudioSource.h"
#include "platform/base/Scene.h"
#include "platform/base/Services.h"
#include "shop/BgMusic.h"
#include "shop/RewardedVideoAds.h"

namespace zentrak {
namespace {

std::string LeaderboardFile(const std::string& dataDir) {
    return dataDir.empty() ? std::string() : dataDir + "/leaderboard.txt";
}

}  // namespace

ShopScene::ShopScene(Scene& scene, RewardedVideoMode ads, const std::string& dataDir)
    : ads_(ads), leaderboard_(LeaderboardFile(dataDir)) {
    Services::Set<IRewardedVideo>(&ads_);
    Services::Set<RewardedVideoSimulator>(&ads_);
    Services::Set<ILeaderboard>(&leaderboard_);
    Services::Set<LeaderboardLocal>(&leaderboard_);
    Services::Set<IShareSheet>(&shareSheet_);
    Services::Set<ShareSheetLocal>(&shareSheet_);
    Services::Set<IClipboard>(&clipboard_);
    scene.AddSystem(FramePhase::Tweens, ads_);
    scene.AddSystem(FramePhase::Tweens, leaderboard_);
    scene.AddSystem(FramePhase::Tweens, shareSheet_);
}

void ShopScene::Build(Scene& scene) {
    videoAds_ = &scene.CreateObject("RewardedVideoAds").AddComponent<RewardedVideoAds>();

    SceneObject& music = scene.CreateObject("BgMusic");
    music.AddComponent<AudioSource>().clip = AudioClip("music");
    music.AddComponent<BgMusic>();
}

}  // namespace zentrak
