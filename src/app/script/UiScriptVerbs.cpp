/*
 * Registers the script commands that press widgets, type into the open text entry and read labels.
 * Each command finds its target afresh when it runs and returns an empty string on success or an
 * error text. The commands that send input then run one frame, so the game has reacted before the
 * next script line; the label commands only read and run no frame.
 */
#include "app/script/UiScriptVerbs.h"

#include <string>

#include "app/script/ScriptVerbs.h"
#include "app/world/GameWorld.h"
#include "platform/base/Log.h"
#include "platform/base/Services.h"
#include "platform/input/TextEntry.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace zentrak {
namespace {

// With n = 2 and one argument given, the text is "needs 2 argument(s)". The run functions index
// a[0] and a[1] without looking, so they rely on this check having passed.
std::string Arguments(const ScriptArgs& a, size_t n) {
    return a.Count() == n ? std::string() : "needs " + std::to_string(n) + " argument(s)";
}

std::string Quoted(const std::string& text) {
    return "'" + text + "'";
}

// An empty result means the tap was sent, not that the control reacted: another widget lying over
// the centre may have taken it.
std::string Tap(ScriptContext& c, const ScriptArgs& a) {
    Selectable* control = c.World().Ui().FindControl(a[0]);
    if (!control) return "no button or toggle named " + Quoted(a[0]);
    if (!control->Object().ActiveInHierarchy()) return Quoted(a[0]) + " is not shown";
    if (!control->Rect()) return Quoted(a[0]) + " has no rectangle";
    // Through the input, as a finger would: whatever covers the control takes the tap instead.
    const Vec2 at = control->Rect()->WorldRect().Center();
    PointerInput& input = c.World().Input();
    // Down and Up are queued together and before the frame runs, because GameWorld::Tick clears
    // the input at its end.
    input.Push(UiScriptVerbs::kTapFinger, PointerPhase::Down, at);
    input.Push(UiScriptVerbs::kTapFinger, PointerPhase::Up, at);
    c.RunFrames(1);
    return {};
}

// Leaves error untouched when the label is found, so a caller can return error as it stands.
Label* FindLabel(ScriptContext& c, const std::string& name, std::string& error) {
    Label* label = c.World().Ui().FindLabel(name);
    if (!label) error = "no label named " + Quoted(name);
    return label;
}

}  // namespace

void UiScriptVerbs::Register() {
    ScriptVerbs::Register("tap", {"tap NAME", [](const ScriptArgs& a) { return Arguments(a, 1); }, &Tap});
    // Typing into the open text entry, as a keyboard would.
    ScriptVerbs::Register("type", {"type TEXT", [](const ScriptArgs& a) { return Arguments(a, 1); },
                                   [](ScriptContext& c, const ScriptArgs& a) {
                                       TextEntry* entry = Services::Find<TextEntry>();
                                       // Each return in this lambda has to be a std::string, as
                                       // the return type is deduced; a bare literal would not
                                       // compile.
                                       if (!entry || !entry->Active())
                                           return std::string("no text entry is open");
                                       entry->Type(a[0]);
                                       c.RunFrames(1);
                                       return std::string();
                                   }});
    ScriptVerbs::Register("key", {"key backspace|enter", [](const ScriptArgs& a) { return Arguments(a, 1); },
                                  [](ScriptContext& c, const ScriptArgs& a) {
                                      TextEntry* entry = Services::Find<TextEntry>();
                                      if (!entry || !entry->Active())
                                          return std::string("no text entry is open");
                                      // The key name is looked at only here, at run time. An
                                      // unknown one returns before the frame is run.
                                      if (a[0] == "backspace")
                                          entry->Backspace();
                                      else if (a[0] == "enter")
                                          entry->Enter();
                                      else
                                          return "no key " + Quoted(a[0]);
                                      c.RunFrames(1);
                                      return std::string();
                                  }});
    ScriptVerbs::Register("print-label",
                          {"print-label NAME", [](const ScriptArgs& a) { return Arguments(a, 1); },
                           [](ScriptContext& c, const ScriptArgs& a) {
                               std::string error;
                               if (Label* label = FindLabel(c, a[0], error))
                                   Log::Write("label " + a[0] + ": " + label->Text());
                               return error;
                           }});
    ScriptVerbs::Register("expect-label",
                          {"expect-label NAME TEXT", [](const ScriptArgs& a) { return Arguments(a, 2); },
                           [](ScriptContext& c, const ScriptArgs& a) {
                               std::string error;
                               Label* label = FindLabel(c, a[0], error);
                               // A missing label skips the comparison and keeps the error from
                               // FindLabel. The texts must match exactly, case and spaces
                               // included.
                               if (label && label->Text() != a[1])
                                   error = Quoted(a[0]) + " reads " + Quoted(label->Text()) + ", not " +
                                           Quoted(a[1]);
                               return error;
                           }});
}

}  // namespace zentrak
