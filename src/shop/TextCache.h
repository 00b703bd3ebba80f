#pragma once
// TextCache: draws, once at start, a label holding every keyboard character and the whole string
// table of the current language, then hides it, so that every glyph the screens can show has
// been rendered before the first screen needs it.

#include <string>

#include "platform/base/Component.h"

namespace zentrak {

class Label;

class TextCache : public ComponentOf<TextCache> {
public:
    // Seconds the warm-up label stays up.
    static constexpr float HIDE_DELAY = 0.5f;

    // The keys of a keyboard, plain and shifted (92 characters, among them U+00AC and U+00A3).
    std::string prefix =
        "1234567890-=qwertyuiop[]asdfghjkl;#zxcvbnm,./"
        "\u00ac!\u00a3$%^&*()_+QWERTYUIOP{}ASDFGHJKL:@~|ZXCVBNM<>?";

    void Start() override;
    void Hide();

private:
    Label* textCache_ = nullptr;  // on this object
};

}  // namespace zentrak
