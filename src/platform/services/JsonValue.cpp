/*
 * Reads JSON text in one pass from left to right and builds a tree of JsonValue nodes. Parse hands
 * the text to a JsonParser; Document reads one value, and Value picks the routine by the first
 * character, with Object and Array calling Value again for what they contain. These routines share
 * the read position pos_, and a false return travels straight up to Document, which drops the
 * half-built tree. Find then searches a finished object by name.
 */
#include "platform/services/JsonValue.h"

#include <cstdint>
#include <cstdlib>

#include "platform/base/Utf8.h"

namespace zentrak {

// Recursive descent over the text; every failure makes the whole parse fail.
class JsonParser {
public:
    explicit JsonParser(std::string_view text) : text_(text) {}

    std::optional<JsonValue> Document() {
        JsonValue v;
        if (!Value(v, 0)) return std::nullopt;
        SkipSpace();
        // Space after the value is allowed, but a leftover character is not: "1 2" stops with pos_
        // at the 2, short of the end, and yields nothing.
        if (pos_ != text_.size()) return std::nullopt;
        return v;
    }

private:
    // Bounds the recursion, so deeply nested text cannot exhaust the call stack. The outermost
    // value has depth 0; one at depth 64 is still read, one at 65 fails.
    static constexpr int kMaxDepth = 64;

    void SkipSpace() {
        while (pos_ < text_.size() &&
               (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\n' || text_[pos_] == '\r'))
            ++pos_;
    }
    bool Eat(char c) {
        SkipSpace();
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    // Compares at pos_ without skipping space, which the second half of a surrogate pair in String
    // needs. Near the end substr is shorter than w, so the comparison fails and pos_ stays put.
    bool Word(std::string_view w) {
        if (text_.substr(pos_, w.size()) != w) return false;
        pos_ += w.size();
        return true;
    }

    // Expects v freshly constructed: the false and null cases leave boolean_ and kind_ at their
    // defaults.
    bool Value(JsonValue& v, int depth) {
        if (depth > kMaxDepth) return false;
        SkipSpace();
        if (pos_ >= text_.size()) return false;
        switch (text_[pos_]) {
            case '{':
                return Object(v, depth);
            case '[':
                return Array(v, depth);
            case '"':
                v.kind_ = JsonValue::Kind::String;
                return String(v.text_);
            case 't':
                v.kind_ = JsonValue::Kind::Bool;
                v.boolean_ = true;
                return Word("true");
            case 'f':
                v.kind_ = JsonValue::Kind::Bool;
                return Word("false");
            case 'n':
                return Word("null");
            default:
                return Number(v);
        }
    }

    bool Object(JsonValue& v, int depth) {
        v.kind_ = JsonValue::Kind::Object;
        ++pos_;
        if (Eat('}')) return true;
        do {
            SkipSpace();
            std::string key;
            // After a comma a member name must follow, so {"a":1,} fails. A repeated name is
            // stored again rather than rejected.
            if (pos_ >= text_.size() || text_[pos_] != '"' || !String(key) || !Eat(':')) return false;
            v.keys_.push_back(std::move(key));
            v.items_.emplace_back();
            if (!Value(v.items_.back(), depth + 1)) return false;
        } while (Eat(','));
        return Eat('}');
    }

    bool Array(JsonValue& v, int depth) {
        v.kind_ = JsonValue::Kind::Array;
        ++pos_;
        if (Eat(']')) return true;
        do {
            v.items_.emplace_back();
            // In [1,] the closing bracket reaches Number, which finds no digit and fails.
            if (!Value(v.items_.back(), depth + 1)) return false;
        } while (Eat(','));
        return Eat(']');
    }

    bool Number(JsonValue& v) {
        const size_t start = pos_;
        if (pos_ < text_.size() && text_[pos_] == '-') ++pos_;
        const auto digits = [&] {
            const size_t from = pos_;
            while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') ++pos_;
            return pos_ - from;
        };
        const size_t intStart = pos_;
        const size_t intDigits = digits();
        // A leading zero must stand alone: 0.5 passes with one integer digit, while 05 has two and
        // fails.
        if (intDigits == 0 || (intDigits > 1 && text_[intStart] == '0')) return false;
        if (pos_ < text_.size() && text_[pos_] == '.') {
            ++pos_;
            if (digits() == 0) return false;
        }
        if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
            ++pos_;
            if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) ++pos_;
            if (digits() == 0) return false;
        }
        v.kind_ = JsonValue::Kind::Number;
        // strtod needs a terminated string, which a string_view does not promise, hence the copy.
        // The syntax is already checked, so the end pointer is not needed.
        v.number_ = std::strtod(std::string(text_.substr(start, pos_ - start)).c_str(), nullptr);
        return true;
    }

    bool Hex4(uint32_t& out) {
        if (pos_ + 4 > text_.size()) return false;
        out = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = text_[pos_++];
            // Makes room for four more bits: 00e9 gives 0, 0, 0xE, then 0xE9.
            out <<= 4;
            if (c >= '0' && c <= '9')
                out |= static_cast<uint32_t>(c - '0');
            else if (c >= 'a' && c <= 'f')
                out |= static_cast<uint32_t>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                out |= static_cast<uint32_t>(c - 'A' + 10);
            else
                return false;
        }
        return true;
    }

    bool String(std::string& out) {
        ++pos_;  // opening quote
        while (pos_ < text_.size()) {
            const char c = text_[pos_++];
            if (c == '"') return true;
            // The cast keeps UTF-8 bytes from 0x80 up out of this test; where char is signed they
            // would be negative and count as control characters.
            if (static_cast<unsigned char>(c) < 0x20) return false;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (pos_ >= text_.size()) return false;
            const char e = text_[pos_++];
            switch (e) {
                case '"':
                    out += '"';
                    break;
                case '\\':
                    out += '\\';
                    break;
                case '/':
                    out += '/';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u': {
                    uint32_t cp;
                    if (!Hex4(cp)) return false;
                    if (cp >= 0xD800 && cp <= 0xDBFF) {  // a surrogate pair spells one code point
                        uint32_t low;
                        if (!Word("\\u") || !Hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
                        // Each half carries ten bits: D83D and DE00 give 0x10000 + (0x3D << 10) +
                        // 0x200 = 0x1F600.
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                        return false;
                    }
                    utf8::Append(out, cp);
                    break;
                }
                default:
                    return false;
            }
        }
        return false;
    }

    std::string_view text_;
    size_t pos_ = 0;
};

std::optional<JsonValue> JsonValue::Parse(std::string_view text) {
    return JsonParser(text).Document();
}

const JsonValue* JsonValue::Find(std::string_view key) const {
    if (kind_ != Kind::Object) return nullptr;
    for (size_t i = 0; i < keys_.size(); ++i) {
        if (keys_[i] == key) return &items_[i];
    }
    return nullptr;
}

}  // namespace zentrak
