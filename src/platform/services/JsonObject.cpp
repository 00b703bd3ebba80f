/*
 * Builds the text of a JSON object member by member. Each Add writes the separator and the quoted
 * key through Key, then its value, and returns the object so that calls chain. Strings pass
 * through AppendString, which escapes what JSON requires and uses Utf8Length to replace malformed
 * bytes.
 */
#include "platform/services/JsonObject.h"

#include <cstdio>

namespace zentrak {
namespace {

// Length of the valid UTF-8 sequence at text[i], 0 when the bytes there are not one.
size_t Utf8Length(std::string_view text, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char c = byte(i);
    size_t len;
    uint32_t cp;
    if (c < 0x80) return 1;
    // C0 and C1 could only start overlong two-byte forms, so the range begins at C2 and the
    // overlong check below needs no case for length two.
    if (c >= 0xC2 && c <= 0xDF) {
        len = 2;
        cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        len = 3;
        cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        len = 4;
        cp = c & 0x07;
    } else {
        return 0;
    }
    if (i + len > text.size()) return 0;
    for (size_t k = 1; k < len; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        // Each following byte adds six bits: E2 82 AC gives 2, then 130, then 8364, which is
        // U+20AC.
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    // Overlong forms, UTF-16 surrogates and code points past U+10FFFF are not valid.
    if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF))) return 0;
    if (cp >= 0xD800 && cp <= 0xDFFF) return 0;
    return len;
}

}  // namespace

void JsonObject::AppendString(std::string& out, std::string_view text) {
    out += '"';
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        switch (c) {
            case '"':
                out += "\\\"";
                ++i;
                continue;
            case '\\':
                out += "\\\\";
                ++i;
                continue;
            case '\n':
                out += "\\n";
                ++i;
                continue;
            case '\r':
                out += "\\r";
                ++i;
                continue;
            case '\t':
                out += "\\t";
                ++i;
                continue;
            default:
                break;
        }
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\u%04x", u);
            out += esc;
            ++i;
            continue;
        }
        const size_t len = Utf8Length(text, i);
        if (len == 0) {
            // A bad byte becomes U+FFFD and only that byte is skipped, so reading resumes at the
            // very next one.
            out += "\xEF\xBF\xBD";
            ++i;
        } else {
            out.append(text.substr(i, len));
            i += len;
        }
    }
    out += '"';
}

std::string JsonObject::Quote(std::string_view text) {
    std::string out;
    AppendString(out, text);
    return out;
}

void JsonObject::Key(std::string_view key) {
    // A length above one means a member already follows the opening brace, so a comma is due.
    if (text_.size() > 1) text_ += ',';
    JsonObject::AppendString(text_, key);
    text_ += ':';
}

JsonObject& JsonObject::Add(std::string_view key, std::string_view text) {
    Key(key);
    JsonObject::AppendString(text_, text);
    return *this;
}

JsonObject& JsonObject::Add(std::string_view key, int64_t number) {
    Key(key);
    text_ += std::to_string(number);
    return *this;
}

// The json text goes in unquoted and unchecked, so it must already be a complete JSON value, such
// as a nested object or array.
JsonObject& JsonObject::AddRaw(std::string_view key, std::string_view json) {
    Key(key);
    text_ += json;
    return *this;
}

}  // namespace zentrak
