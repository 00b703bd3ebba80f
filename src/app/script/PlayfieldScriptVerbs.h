#pragma once
// PlayfieldScriptVerbs: the script commands of the play field —
//     ball down|move|up [DX DY] [FINGER]   a finger on the ball (moved DX, DY world units from it)
//     world down|move|up X Y [FINGER]      a finger at a world point of the play field
//     autopilot on|off                     the bot plays (or stops, lifting its finger)
// and the ball's line of the trace (--trace-ball).

#include <string>

namespace zentrak {

class GameWorld;

class PlayfieldScriptVerbs {
public:
    static void Register();
    // One trace value for the ball: "x y state" with state idle, play or ready.
    static std::string BallTrace(GameWorld& world);
};

}  // namespace zentrak
