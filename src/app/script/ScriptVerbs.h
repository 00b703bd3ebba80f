#pragma once
// ScriptVerbs: the registry of script commands. A part of the game that wants scripts to drive it
// (taps on named widgets, ad outcomes, screenshots...) registers its verbs from its own file,
// through a registration function that HeadlessRunner::RegisterVerbs calls. Register before any
// script is loaded; a verb registered twice keeps the later one.
//
//     ScriptVerbs::Register("tap", {"tap WIDGET",
//         [](const ScriptArgs& a) { return a.Count() == 1 ? "" : "needs one widget name"; },
//         [](ScriptContext& c, const ScriptArgs& a) { ...; return std::string(); }});

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "app/script/ScriptArgs.h"
#include "app/script/ScriptContext.h"

namespace zentrak {

struct ScriptVerb {
    // How the command is written, for messages and --help: "touch down|move|up X Y [FINGER]".
    std::string usage;
    // Checks the arguments when the script is loaded, before anything runs; an error text, or
    // empty when they are fine.
    std::function<std::string(const ScriptArgs&)> check;
    // Runs the command; an error text for what only shows at run time (a widget that is not
    // there), empty when it ran.
    std::function<std::string(ScriptContext&, const ScriptArgs&)> run;
};

class ScriptVerbs {
public:
    static void Register(std::string name, ScriptVerb verb);
    // nullptr when no verb has that name.
    static const ScriptVerb* Find(std::string_view name);
    // Every verb, by name.
    static const std::map<std::string, ScriptVerb, std::less<>>& All();
    // The verbs of the frame loop, clock and raw input: frames, wait, clock, advance, touch, back, log.
    static void RegisterBuiltins();
};

}  // namespace zentrak
