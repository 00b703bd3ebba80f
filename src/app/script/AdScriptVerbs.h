#pragma once
// AdScriptVerbs: the script command that drives the local rewarded-video service:
//   ad ready | unavailable | fail   what later requests do (as --ads)
//   ad finish | skip                end the video being shown: watched to the end, or closed early

namespace zentrak {

class AdScriptVerbs {
public:
    static void RegisterVerb();
};

}  // namespace zentrak
