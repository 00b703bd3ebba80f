#pragma once
// UiScriptVerbs: script commands that drive and read the UI by widget name (a name or a path of
// names, as UiSystem finds them):
//     tap NAME                 press and release the centre of the control, then run one frame
//     print-label NAME         write the label's text to the trace as a log line "label NAME: TEXT"
//     expect-label NAME TEXT   stop the script with an error unless the label reads TEXT

namespace zentrak {

class UiScriptVerbs {
public:
    // Finger used for taps: the last one, so taps never disturb a finger a script holds down.
    static constexpr int kTapFinger = 31;

    static void Register();
};

}  // namespace zentrak
