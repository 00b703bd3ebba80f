#pragma once
// TextKeys: every key the game asks Localization for. Each string table defines all of them
// (the localization tests check every table against this list).

#include <array>
#include <string_view>

namespace zentrak::TextKeys {

// Home and result screens.
inline constexpr const char* BEST_SCORE = "best_score";
inline constexpr const char* SCORE = "score";  // also the score row of the upgrade shop and leaderboard
inline constexpr const char* RETRY = "retry";
inline constexpr const char* MORE = "more";
inline constexpr const char* WATCH_AGAIN = "watch_again";  // shows the run that just ended again
inline constexpr const char* SHARE = "share";              // share sheet title
inline constexpr const char* SHARE2 = "share2";  // share message; the store link follows after a space
inline constexpr const char* COPIED = "copied";  // notice when the share text went to the clipboard
// Hand hint over the ball before a run.
inline constexpr const char* HOLD = "hold";
inline constexpr const char* DRAG = "drag";

// Continue screen.
inline constexpr const char* CONTINUE = "continue";
inline constexpr const char* USE = "use";
inline constexpr const char* WATCH_VIDEO_CONTINUE = "watch_video_continue";

// Help page and exit dialog.
inline constexpr const char* HELP = "help";  // help page title
inline constexpr const char* HELP1 = "help1";
inline constexpr const char* HELP2 = "help2";
inline constexpr const char* OK = "ok";      // help page close button
inline constexpr const char* QUIT = "quit";  // exit question; its buttons are YES and NO

// Upgrade shop.
inline constexpr const char* UPGRADE = "upgrade";
inline constexpr const char* SHIELD = "shield";
inline constexpr const char* WING = "wing";
inline constexpr const char* SPEED = "speed";
inline constexpr const char* BUY = "buy";
inline constexpr const char* MAX = "max";  // next-level label at the top level

// Coin shop.
inline constexpr const char* SHOP = "shop";
inline constexpr const char* FREE = "free";
inline constexpr const char* WATCH_VIDEO = "watch_video";
inline constexpr const char* NEXT_VIDEO = "next_video";  // label above the countdown to the next video

// Bonus screen and rate prompt.
inline constexpr const char* DAILY_BONUS = "daily_bonus";  // also the reminder notification
inline constexpr const char* CONDITIONS = "conditions";
inline constexpr const char* CLAIMED = "claimed";
inline constexpr const char* NEXT_BONUS = "next_bonus";  // label above the countdown to the next offer
inline constexpr const char* RATE1 = "rate1";
inline constexpr const char* RATE2 = "rate2";
inline constexpr const char* YES = "yes";
inline constexpr const char* NO = "no";
inline constexpr const char* SURE = "sure";

// Leaderboard screen.
inline constexpr const char* LEADERBOARD = "leaderboard";
inline constexpr const char* NO_SCORES = "no_scores";
inline constexpr const char* RANK = "rank";
inline constexpr const char* CONNECT = "connect";
inline constexpr const char* CONNECTING = "connecting";
inline constexpr const char* OFFLINE = "offline";
inline constexpr const char* RENAME = "rename";
// Why the server refused a name.
inline constexpr const char* NAME_TOO_LONG = "name_too_long";
inline constexpr const char* NAME_SPACES = "name_spaces";
inline constexpr const char* NAME_CHARACTERS = "name_characters";
inline constexpr const char* NAME_FAILED = "name_failed";

// Rewarded-video stand-in.
inline constexpr const char* VIDEO = "video";
inline constexpr const char* CLOSE = "close";
inline constexpr const char* REWARD_IN = "reward_in";  // "{0}" is the whole seconds left
inline constexpr const char* NO_VIDEO = "no_video";

inline constexpr std::array ALL{
    BEST_SCORE,  SCORE,
    RETRY,       MORE,
    SHARE,       SHARE2,
    COPIED,      HOLD,
    DRAG,        CONTINUE,
    USE,         WATCH_VIDEO_CONTINUE,
    HELP,        HELP1,
    HELP2,       OK,
    QUIT,        UPGRADE,
    SHIELD,      WING,
    SPEED,       BUY,
    MAX,         SHOP,
    FREE,        WATCH_VIDEO,
    NEXT_VIDEO,  DAILY_BONUS,
    CONDITIONS,  CLAIMED,
    NEXT_BONUS,  RATE1,
    RATE2,       YES,
    NO,          SURE,
    LEADERBOARD, NO_SCORES,
    RANK,        CONNECT,
    CONNECTING,  OFFLINE,
    RENAME,      NAME_TOO_LONG,
    NAME_SPACES, NAME_CHARACTERS,
    NAME_FAILED, VIDEO,
    CLOSE,       REWARD_IN,
    NO_VIDEO,    WATCH_AGAIN,
};

}  // namespace zentrak::TextKeys
