/*
 * Edits one UTF-8 string by whole code points, telling them apart by their continuation bytes.
 * Begin opens the entry, Type and Backspace change the text while it is open, and Enter sets a
 * flag that TakeEntered reads and clears. End closes the entry but leaves the text readable.
 */
#include "platform/input/TextEntry.h"

#include <algorithm>

namespace zentrak {
namespace {

bool Continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

size_t Characters(std::string_view s) {
    size_t n = 0;
    for (const char c : s) n += !Continuation(c);
    return n;
}

}  // namespace

void TextEntry::Begin(std::string text, size_t maxCharacters) {
    text_ = std::move(text);
    maxCharacters_ = maxCharacters;
    active_ = true;
    entered_ = false;
    ++revision_;
}

void TextEntry::End() {
    active_ = false;
    entered_ = false;
    ++revision_;
}

void TextEntry::Type(std::string_view utf8) {
    if (!active_) return;
    // The min keeps this unsigned subtraction from wrapping when Begin was given a text already
    // over the limit.
    size_t room = maxCharacters_ - std::min(maxCharacters_, Characters(text_));
    for (size_t i = 0; i < utf8.size() && room > 0;) {
        size_t end = i + 1;
        while (end < utf8.size() && Continuation(utf8[end])) ++end;
        const unsigned char first = static_cast<unsigned char>(utf8[i]);
        if (first >= 0x20 && first != 0x7F) {  // no control characters (a pasted tab or newline)
            text_.append(utf8.substr(i, end - i));
            --room;
        }
        i = end;
    }
    ++revision_;
}

void TextEntry::Backspace() {
    if (!active_ || text_.empty()) return;
    // Steps back over continuation bytes to the lead byte, so a two-byte "é" goes whole.
    size_t end = text_.size() - 1;
    while (end > 0 && Continuation(text_[end])) --end;
    text_.resize(end);
    ++revision_;
}

void TextEntry::Enter() {
    if (active_) entered_ = true;
}

bool TextEntry::TakeEntered() {
    const bool was = entered_;
    entered_ = false;
    return was;
}

}  // namespace zentrak
