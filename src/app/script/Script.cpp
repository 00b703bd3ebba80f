/*
 * Parses a whole script into commands, then runs them in order. Load cuts the text into lines,
 * splits each into words, finds the verb and has it check its arguments, giving up at the first
 * bad line. Run finds each verb again by name and calls its action, so verbs must be registered
 * before Load and still be there at Run. An empty string means success throughout, and failures
 * carry the source name and line number.
 */
#include "app/script/Script.h"

#include "app/script/ScriptVerbs.h"

namespace zentrak {
namespace {

bool IsSpace(char c) {
    // Counting '\r' as a blank lets files with CRLF line ends parse like the others.
    return c == ' ' || c == '\t' || c == '\r';
}

// Splits one line into words; commentAt is where a comment starts (or the line's end).
std::string Tokenize(std::string_view line, std::vector<std::string>& words, size_t& commentAt) {
    commentAt = line.size();
    size_t i = 0;
    while (i < line.size()) {
        if (IsSpace(line[i])) {
            ++i;
            continue;
        }
        // Seen only where a word would begin: a#b stays one word, while a # after a blank or a
        // closing quote starts a comment.
        if (line[i] == '#') {
            commentAt = i;
            return {};
        }
        std::string word;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                // A backslash escapes only a quote or another backslash; before other characters
                // it stays in the word as typed.
                if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
                    word += line[i++];
                } else {
                    word += c;
                }
            }
            if (!closed) return "a quoted word is not closed";
            // Without this test "a"b would silently become two words.
            if (i < line.size() && !IsSpace(line[i]) && line[i] != '#')
                return "a quoted word runs into other text";
        } else {
            while (i < line.size() && !IsSpace(line[i])) word += line[i++];
        }
        // An empty pair of quotes still counts as a word, of length zero.
        words.push_back(std::move(word));
    }
    return {};
}

std::string Trim(std::string_view text) {
    size_t from = 0, to = text.size();
    while (from < to && IsSpace(text[from])) ++from;
    while (to > from && IsSpace(text[to - 1])) --to;
    return std::string(text.substr(from, to - from));
}

}  // namespace

std::optional<Script> Script::Load(std::string_view text, const std::string& source, std::string& error) {
    Script script;
    script.source_ = source;
    int lineNumber = 0;
    size_t start = 0;
    // At the last line end is text.size(), so start becomes size + 1 and the loop stops. A final
    // newline only adds an empty line, which is skipped.
    while (start <= text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        const auto fail = [&](const std::string& message) {
            error = source + ":" + std::to_string(lineNumber) + ": " + message;
            return std::nullopt;
        };
        std::vector<std::string> words;
        size_t commentAt = 0;
        if (std::string e = Tokenize(line, words, commentAt); !e.empty()) return fail(e);
        if (words.empty()) continue;
        const ScriptVerb* verb = ScriptVerbs::Find(words.front());
        if (!verb) return fail("unknown command '" + words.front() + "'");
        // The raw text after the verb, for verbs that take free text.
        const std::string_view body = line.substr(0, commentAt);
        const size_t verbAt = body.find(words.front());
        // Cut from the raw line, so quotes and inner spaces survive: log a "b" # x leaves a "b"
        // here.
        std::string rest = Trim(body.substr(verbAt + words.front().size()));
        Command command{
            lineNumber, words.front(),
            ScriptArgs(std::vector<std::string>(words.begin() + 1, words.end()), std::move(rest))};
        if (std::string e = verb->check(command.args); !e.empty())
            return fail(command.verb + ": " + e + " (usage: " + verb->usage + ")");
        script.commands_.push_back(std::move(command));
    }
    return script;
}

bool Script::Run(ScriptContext& context, std::string& error) const {
    for (const Command& command : commands_) {
        const ScriptVerb* verb = ScriptVerbs::Find(command.verb);
        const std::string e = verb ? verb->run(context, command.args) : "the command is no longer registered";
        if (!e.empty()) {
            // Stops at the first failure; what earlier commands did to the world stays done.
            error = source_ + ":" + std::to_string(command.line) + ": " + command.verb + ": " + e;
            return false;
        }
    }
    return true;
}

}  // namespace zentrak
