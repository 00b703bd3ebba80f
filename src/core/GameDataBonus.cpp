// The bonus offer schedule and the timed rewards of GameData. All their state is in the
// preference store; moments are stored as DateTime text and an unreadable one answers "not now".

#include <algorithm>
#include <string>

#include "core/GameData.h"
#include "platform/base/Log.h"
#include "platform/base/PreferenceStore.h"
#include "platform/base/Random.h"
#include "platform/base/Services.h"

namespace zentrak {
namespace {

// The placeholder offer before the first real one counts as claimed and ends this soon.
constexpr int64_t PLACEHOLDER_SECONDS = 12;

// Video coins come back one day after they were paid.
constexpr int64_t VIDEO_COIN_SECONDS = 24 * 3600;

// Offer length by the number of offers claimed so far.
int64_t OfferSeconds(int64_t claimed) {
    switch (claimed) {
        case 0:
            return 5 * 60;
        case 1:
            return 20 * 60;
        case 2:
            return 60 * 60;
        case 3:
            return 2 * 3600;
        case 4:
            return 4 * 3600;
        default:
            return 8 * 3600;
    }
}

}  // namespace

DateTime GameData::Now() const {
    return services_.Get<IClock>().Now();
}

std::optional<DateTime> GameData::StoredMoment(const char* key, int64_t longestSeconds) const {
    const auto moment = DateTime::Parse(store_.GetString(key));
    if (!moment) return std::nullopt;
    const DateTime latest = Now().AddSeconds(longestSeconds);
    if (*moment <= latest) return moment;
    Log::Write(std::string("Clock set back: ") + key + " moved from " + moment->ToText() + " to " +
               latest.ToText());
    store_.SetString(key, latest.ToText());
    return latest;
}

int64_t GameData::OfferLength() const {
    if (!store_.HasKey("bonus_type")) return OfferSeconds(-1);  // unknown: the longest an offer lasts
    if (store_.GetInt("bonus_type", BONUS_NONE) == BONUS_NONE) return PLACEHOLDER_SECONDS;
    // Once the offer is claimed the count includes its own claim.
    const int64_t claimed = store_.GetInt("bonus_claimed_number", 0);
    return OfferSeconds(store_.GetInt("bonus_claimed", 1) == 1 ? claimed - 1 : claimed);
}

bool GameData::CheckNewBonus() {
    const DateTime now = Now();
    const PreferenceBatch batch(store_);  // an offer is stored whole
    if (!store_.HasKey("bonus_end_time")) {
        store_.SetString("bonus_end_time", now.AddSeconds(PLACEHOLDER_SECONDS).ToText());
        store_.SetInt("bonus_type", BONUS_NONE);
        store_.SetInt("bonus_coin", 0);
        bonusClaimed = true;
        store_.SetInt("bonus_claimed", 1);
        return false;
    }
    const auto end = StoredMoment("bonus_end_time", OfferLength());
    if (!end) return false;
    if (end->SecondsSince(now) <= 0) {
        ResetBonus();
        return true;
    }
    return false;
}

bool GameData::CheckBonus() const {
    const auto end = StoredMoment("bonus_end_time", OfferLength());
    return end && end->SecondsSince(Now()) > 0;
}

void GameData::ResetBonus() {
    // An ended score offer gives back the step it added, unless nothing in this process looked at it.
    if (bonusData.type == BONUS_SCORE) {
        store_.SetInt("bonus_required_score2", SaturatingAdd(store_.GetInt("bonus_required_score2", 0), -20));
    }
    CreateBonus();
}

void GameData::CreateBonus() {
    bonusClaimed = false;
    store_.SetInt("bonus_claimed", 0);
    const int claimed = store_.GetInt("bonus_claimed_number", 0);
    const DateTime now = Now();
    Random& random = services_.Get<Random>();

    int r = random.Range(0, 3);
    // The first three offers have a fixed kind: a free one to start, then two score offers.
    if (claimed == 0) r = 2;
    if (claimed == 1 || claimed == 2) r = 0;
    store_.SetString("bonus_end_time", now.AddSeconds(OfferSeconds(claimed)).ToText());

    const int factor = CheckHoliday() ? 2 : 1;
    if (r == 2 || level == levelMax - 1) {
        store_.SetInt("bonus_type", BONUS_FREE);
        store_.SetInt("bonus_coin", random.Range(10, 16) * factor);
        return;
    }
    const int coins = random.Range(50, 70) * factor;
    // A stored score level beyond the table (loaded unclamped) counts as the nearest table level.
    const PowerupData* scoreRecord = GetScoreLevelData(std::clamp(scoreLevel, 0, scoreLevelMax));
    const int required =
        SaturatingAdd(store_.GetInt("bonus_required_score2", 0), static_cast<int>(scoreRecord->factor) + 20);
    store_.SetInt("bonus_type", BONUS_SCORE);
    store_.SetInt("bonus_coin", coins);
    store_.SetInt("bonus_required_score2", required);
}

const BonusData& GameData::GetBonusData() {
    if (store_.HasKey("bonus_type")) {
        bonusData.type = store_.GetInt("bonus_type", 0);
        bonusData.coin = store_.GetInt("bonus_coin", 0);
        bonusData.requiredScore = store_.GetInt("bonus_required_score2", 0);
        StoredMoment("bonus_end_time", OfferLength());  // a countdown never runs longer than the offer
        bonusData.endTime = store_.GetString("bonus_end_time");
    } else {
        bonusData.type = 0;
        bonusData.coin = 0;
        bonusData.requiredScore = 0;
        bonusData.endTime.clear();
    }
    return bonusData;
}

void GameData::ClaimBonus() {
    const PreferenceBatch batch(store_);
    bonusClaimed = true;
    store_.SetInt("bonus_claimed", 1);
    TrackBonus(bonusData.type);
    store_.SetInt("bonus_claimed_number", SaturatingAdd(store_.GetInt("bonus_claimed_number", 0), 1));
}

bool GameData::CheckHoliday() const {
    const DateTime now = Now();
    const int month = now.Month();
    const int day = now.Day();
    Log::Write(std::to_string(month) + "-" + std::to_string(day));
    return (month == 12 && day >= 24) || (month == 1 && day == 1);
}

void GameData::ClaimFreeCoin() {
    store_.SetInt("free_coin", SaturatingAdd(store_.GetInt("free_coin", 0), 1));
}

int32_t GameData::CheckFreeCoin() const {
    return store_.GetInt("free_coin", 0);
}

void GameData::ClaimFreeVideoCoin() {
    store_.SetString("free_video_coin_time", Now().AddSeconds(VIDEO_COIN_SECONDS).ToText());
}

bool GameData::CheckFreeVideoCoin() const {
    if (!store_.HasKey("free_video_coin_time")) return true;
    const auto next = StoredMoment("free_video_coin_time", VIDEO_COIN_SECONDS);
    return next && next->SecondsSince(Now()) <= 0;
}

DateTime GameData::GetFreeVideoCoinTime() const {
    if (const auto next = StoredMoment("free_video_coin_time", VIDEO_COIN_SECONDS)) return *next;
    return Now().AddSeconds(VIDEO_COIN_SECONDS);
}

int32_t GameData::GetRateApp() const {
    return store_.GetInt("rate_app", 0);
}

void GameData::SetRateApp() {
    store_.SetInt("rate_app", 1);
}

}  // namespace zentrak
