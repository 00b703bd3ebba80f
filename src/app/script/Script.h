#pragma once
// Script: scripted input and clock moves for the headless runner, one command a line:
//
//     # comments start with #, blank lines are skipped
//     clock "2026-01-15 12:00:00"
//     touch down 360 900
//     frames 30
//     touch up 360 600
//
// A line is a verb and its words, separated by spaces; a word in double quotes may hold spaces
// (\" and \\ inside it). The verbs come from ScriptVerbs. Load checks every line before anything
// runs, so a bad script fails before the game starts.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/script/ScriptArgs.h"
#include "app/script/ScriptContext.h"

namespace zentrak {

class Script {
public:
    struct Command {
        int line = 0;
        std::string verb;
        ScriptArgs args;
    };

    // Reads and checks text; source names it in messages ("demo.txt:3: ..."). On failure error
    // holds one line with the line number.
    static std::optional<Script> Load(std::string_view text, const std::string& source, std::string& error);

    // Runs every command in order; false with error set when one fails at run time.
    bool Run(ScriptContext& context, std::string& error) const;

    const std::vector<Command>& Commands() const { return commands_; }

private:
    std::string source_;
    std::vector<Command> commands_;
};

}  // namespace zentrak
