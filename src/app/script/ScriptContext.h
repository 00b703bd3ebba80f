#pragma once
// ScriptContext: what a script command can reach while it runs: the game and the frame loop of
// the front-end that runs the script (the headless runner, or a test).

#include <cstdint>

namespace zentrak {

class GameWorld;

class ScriptContext {
public:
    virtual ~ScriptContext() = default;
    virtual GameWorld& World() = 0;
    // Runs n frames of 1/60 s through the front-end (trace, quit check included).
    virtual void RunFrames(int64_t n) = 0;
    // Frames run so far.
    virtual int64_t Frame() const = 0;
    // Said by a command whose file could not be written, before it returns its error: the run
    // then ends with the status of a file not written rather than of a bad script line.
    virtual void FileNotWritten() {}
};

}  // namespace zentrak
