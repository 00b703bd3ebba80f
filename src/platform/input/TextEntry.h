#pragma once
// TextEntry: one line of text the player types (a name), fed by the front end: the window's
// keyboard (and a phone's on-screen one, which the window shows while an entry is open), the
// headless runner's `type` command. A screen opens it, reads Text() and takes the Enter.

#include <cstdint>
#include <string>
#include <string_view>

namespace zentrak {

class TextEntry {
public:
    // Opens an entry holding `text`, at most `maxCharacters` code points.
    void Begin(std::string text, size_t maxCharacters);
    void End();
    bool Active() const { return active_; }
    const std::string& Text() const { return text_; }

    // From the front end; ignored while no entry is open. Typed text past the limit is dropped.
    void Type(std::string_view utf8);
    void Backspace();  // removes the last character
    void Enter();
    // True once after each Enter.
    bool TakeEntered();
    // Grows on every change the screen must redraw.
    uint64_t Revision() const { return revision_; }

private:
    bool active_ = false;
    bool entered_ = false;
    std::string text_;
    size_t maxCharacters_ = 0;
    uint64_t revision_ = 0;
};

}  // namespace zentrak
