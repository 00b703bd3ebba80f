#pragma once
// LeaderboardLocal: a leaderboard kept on this device, for desktop and headless builds.
//
// Signing in takes kConnectSeconds of game time (or never completes, when sign-in is refused).
// Each leaderboard keeps its kMaxEntries best distinct scores with the moment each was first
// submitted; the player is alone on it, so a score submitted again adds nothing. With a file the
// boards survive launches: the file is rewritten whole (to a temporary file, then renamed) on
// every change. Lines it cannot read are kept aside: appended to the file's name + ".damaged" before
// the first rewrite (no rewrite happens while they cannot be). A FIFO, a device or a file above
// MAX_FILE_BYTES in its place is not read (one log line) and is replaced at the first change.
//
// ShowLeaderboard opens the leaderboard screen: IsShowing(), ShownBoard() and Entries() are what
// the scene draws; CloseScreen() is its close button.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/DateTime.h"
#include "platform/base/Scene.h"
#include "platform/services/Leaderboard.h"

namespace zentrak {

struct LeaderboardEntry {
    int64_t score = 0;
    DateTime when;  // first submission of this score
};

class LeaderboardLocal final : public ILeaderboard, public FrameSystem {
public:
    static constexpr float kConnectSeconds = 0.5f;
    static constexpr size_t kMaxEntries = 10;
    static constexpr size_t MAX_FILE_BYTES = 1 << 20;  // the boards written take a few KiB

    // `path`: the file the boards live in; empty keeps them in memory only. `clock` dates the
    // first submissions (none: undated).
    explicit LeaderboardLocal(std::string path = {}, const IClock* clock = nullptr);

    // Refused: Connect never succeeds (a player who declines to sign in).
    void SetSignInRefused(bool refused) { signInRefused_ = refused; }

    bool IsConnected() const override { return connected_; }
    // Signing in: Connect was asked and has not completed yet.
    bool IsConnecting() const { return connecting_; }
    void Connect() override;
    void SubmitScore(std::string_view id, int64_t score) override;
    void ShowLeaderboard(std::string_view id) override;

    // Completes a pending sign-in when its time has come.
    void Step(float dt) override;

    // Best first; empty for an unknown board. Transient: valid until the next submission.
    const std::vector<LeaderboardEntry>& Entries(std::string_view id) const;
    bool IsShowing() const { return showing_; }
    const std::string& ShownBoard() const { return shownBoard_; }
    void CloseScreen() { showing_ = false; }
    // Grows on every change the screen must redraw (a submission, an opening).
    uint64_t Revision() const { return revision_; }

    // Board ids are plain names: letters, digits, '_', '-', '.'; anything else is refused.
    static bool IsValidId(std::string_view id);

private:
    void Load();
    void Save();
    // Appends the lines Load could not read to the .damaged file; false (logged) when it cannot.
    bool KeepDamagedAside();

    std::string path_;
    const IClock* clock_;
    std::string damaged_;  // lines Load could not read, not yet kept aside
    std::map<std::string, std::vector<LeaderboardEntry>, std::less<>> boards_;
    bool connected_ = false;
    bool connecting_ = false;
    bool signInRefused_ = false;
    float connectLeft_ = 0;
    bool showing_ = false;
    std::string shownBoard_;
    uint64_t revision_ = 0;
};

}  // namespace zentrak
