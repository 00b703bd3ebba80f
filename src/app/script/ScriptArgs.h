#pragma once
// ScriptArgs: the words of one script line after its verb, with readers that check them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zentrak {

class ScriptArgs {
public:
    ScriptArgs() = default;
    ScriptArgs(std::vector<std::string> words, std::string rest)
        : words_(std::move(words)), rest_(std::move(rest)) {}

    size_t Count() const { return words_.size(); }
    const std::string& operator[](size_t i) const { return words_[i]; }
    // The raw text after the verb, trimmed (log takes its text whole, spaces included).
    const std::string& Rest() const { return rest_; }

    // A whole decimal number within [min, max]; nothing for anything else.
    static std::optional<int64_t> WholeNumber(std::string_view text, int64_t min, int64_t max);
    // A finite decimal number within [min, max] ("2", "-0.5", "1e3"); nothing for anything else.
    static std::optional<double> Number(std::string_view text, double min, double max);

private:
    std::vector<std::string> words_;
    std::string rest_;
};

}  // namespace zentrak
