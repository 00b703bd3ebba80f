#pragma once
// Writing JSON text: quoted strings and one-line objects, for the analytics log, the pending
// notifications file and the headless trace.

#include <cstdint>
#include <string>
#include <string_view>

namespace zentrak {

// Builds one JSON object on one line, members in the order added.
class JsonObject {
public:
    // Appends text as a JSON string literal. Bytes that are not valid UTF-8 become U+FFFD, so the
    // result always parses, whatever the game hands in.
    static void AppendString(std::string& out, std::string_view text);
    static std::string Quote(std::string_view text);

    JsonObject& Add(std::string_view key, std::string_view text);
    JsonObject& Add(std::string_view key, const char* text) { return Add(key, std::string_view(text)); }
    JsonObject& Add(std::string_view key, int64_t number);
    JsonObject& Add(std::string_view key, int32_t number) { return Add(key, static_cast<int64_t>(number)); }
    // A value that is already JSON text (a nested object or array).
    JsonObject& AddRaw(std::string_view key, std::string_view json);
    // The object's text, without a line end.
    std::string Text() const { return text_ + "}"; }

private:
    void Key(std::string_view key);
    std::string text_ = "{";
};

}  // namespace zentrak
