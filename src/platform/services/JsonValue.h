#pragma once
// JsonValue: a parsed JSON document, for reading back the files the game writes itself
// (pending notifications) and for checking them in tests.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zentrak {

class JsonValue {
public:
    enum class Kind { Null, Bool, Number, String, Array, Object };

    // The one value that makes up text (white space around it allowed); nothing for anything
    // that is not strict JSON or nests deeper than 64 levels.
    static std::optional<JsonValue> Parse(std::string_view text);

    Kind GetKind() const { return kind_; }
    bool IsString() const { return kind_ == Kind::String; }
    bool IsNumber() const { return kind_ == Kind::Number; }
    bool Bool() const { return boolean_; }
    double Number() const { return number_; }
    const std::string& Text() const { return text_; }
    // Array items, or object member values in document order.
    const std::vector<JsonValue>& Items() const { return items_; }
    // Object member names, parallel to Items().
    const std::vector<std::string>& Keys() const { return keys_; }
    // The member of that name (the first one), nullptr when absent or not an object.
    const JsonValue* Find(std::string_view key) const;

private:
    friend class JsonParser;
    Kind kind_ = Kind::Null;
    bool boolean_ = false;
    double number_ = 0;
    std::string text_;
    std::vector<JsonValue> items_;
    std::vector<std::string> keys_;
};

}  // namespace zentrak
