#pragma once
// ShopScene: the shop, reward and presentation part of a running game — the local services behind
// the rewards (rewarded video, leaderboard, share sheet, clipboard), registered in Services and
// stepped by the scene, and the scene objects of the shops, the bonus screens, the music, the font
// warm-up and the services' own screens.
//
// Lifetime: made after the scene and destroyed after it (GameWorld tears the scene down first).

#include <memory>
#include <string>

#include "app/world/GameWorld.h"
#include "platform/input/TextEntry.h"
#include "platform/services/LeaderboardLocal.h"
#include "platform/services/LeaderboardOnline.h"
#include "platform/services/RewardedVideoSimulator.h"
#include "platform/services/ShareSheet.h"
#include "platform/services/ShareSheetLocal.h"

namespace zentrak {

class RewardedVideoAds;
class Scene;
class SceneObject;

class ShopScene {
public:
    // Canvas orders: the shops and the bonus screens over the other screens, the services' own
    // screens over everything, the diagnostics on top.
    static constexpr int kPanelsSortOrder = 10;
    static constexpr int kServicesSortOrder = 100;
    static constexpr int kDiagnosticsSortOrder = 110;

    // Takes the ads mode, the frame-rate label setting, the data folder (the leaderboard file
    // lives there; without one the boards are kept in memory) and the leaderboard server's
    // address (with one, the online leaderboard is the service, the device's board beside it).
    ShopScene(Scene& scene, const GameWorldOptions& options);
    ~ShopScene();
    ShopScene(const ShopScene&) = delete;
    ShopScene& operator=(const ShopScene&) = delete;

    // Creates this part's objects; call inside Scene::Load.
    void Build(Scene& scene);

    RewardedVideoSimulator& Ads() { return ads_; }
    LeaderboardLocal& Leaderboard() { return leaderboard_; }
    // The online leaderboard; null without a server address.
    LeaderboardOnline* OnlineLeaderboard() { return online_.get(); }
    ShareSheetLocal& ShareSheet() { return shareSheet_; }
    // The headless clipboard; the window registers SDL's over it.
    RecordingClipboard& Clipboard() { return clipboard_; }
    // The component the continue screen and the coin shop use (set by Build).
    RewardedVideoAds* VideoAds() const { return videoAds_; }

private:
    class ServiceBackKey;
    void BuildDiagnostics(SceneObject& canvas);

    RewardedVideoSimulator ads_;
    LeaderboardLocal leaderboard_;
    std::unique_ptr<LeaderboardOnline> online_;
    TextEntry textEntry_;  // a name typed on the leaderboard screen
    ShareSheetLocal shareSheet_;
    RecordingClipboard clipboard_;
    std::unique_ptr<ServiceBackKey> backKey_;
    RewardedVideoAds* videoAds_ = nullptr;
    bool showFrameRate_;
};

}  // namespace zentrak
