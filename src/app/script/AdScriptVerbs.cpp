/*
 * Adds the ad verb to the script table as a check and an action. A mode word sets how the
 * simulator answers from then on, while finish and skip act on the video being shown and fail the
 * line when there is none.
 */
#include "app/script/AdScriptVerbs.h"

#include <string>

#include "app/script/ScriptVerbs.h"
#include "app/world/GameWorld.h"
#include "app/world/ShopScene.h"

namespace zentrak {

void AdScriptVerbs::RegisterVerb() {
    ScriptVerbs::Register(
        "ad", {"ad ready|unavailable|fail|finish|skip",
               [](const ScriptArgs& a) {
                   if (a.Count() == 1 &&
                       (RewardedVideoSimulator::ParseMode(a[0]) || a[0] == "finish" || a[0] == "skip"))
                       return std::string();
                   return std::string("needs one of ready, unavailable, fail, finish, skip");
               },
               [](ScriptContext& c, const ScriptArgs& a) {
                   RewardedVideoSimulator& ads = c.World().Shop().Ads();
                   if (const auto mode = RewardedVideoSimulator::ParseMode(a[0])) {
                       ads.SetMode(*mode);
                       return std::string();
                   }
                   // ParseMode found no mode, and the check lets only finish and skip through
                   // besides the modes, so a word other than finish means skip here.
                   const bool ended = a[0] == "finish" ? ads.Finish() : ads.Skip();
                   return ended ? std::string() : std::string("no video is being shown");
               }});
}

}  // namespace zentrak
