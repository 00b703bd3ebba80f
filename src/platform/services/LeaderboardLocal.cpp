/*
 * Keeps score boards in memory and mirrors them to a text file. The constructor loads the file;
 * after that the map of boards is what gets read, and each submission that changes it writes all
 * boards back. Connect only starts a countdown, which Step runs down before it calls the waiting
 * handlers, and submissions and openings are ignored until then. Each board stays sorted from best
 * to worst, without repeated scores and at most kMaxEntries long; the early rejection and the
 * insertion in SubmitScore both rely on that order.
 */
#include "platform/services/LeaderboardLocal.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <sstream>

#include "platform/base/Log.h"
#include "platform/base/RegularFile.h"

namespace zentrak {
namespace {

// One line per entry: board id, score and first submission, separated by tabs.
constexpr char kSeparator = '\t';

DateTime Now(const IClock* clock) {
    return clock ? clock->Now() : DateTime{};
}

// Cuts the line at its first two tabs and leaves the rest to DateTime::Parse. On false, `id` and
// `entry` may already be partly filled and must not be used.
bool ParseLine(std::string_view line, std::string& id, LeaderboardEntry& entry) {
    const size_t a = line.find(kSeparator);
    if (a == std::string_view::npos) return false;
    const size_t b = line.find(kSeparator, a + 1);
    if (b == std::string_view::npos) return false;
    id.assign(line.substr(0, a));
    const std::string_view score = line.substr(a + 1, b - a - 1);
    const auto [end, ec] = std::from_chars(score.data(), score.data() + score.size(), entry.score);
    // from_chars stops at the first character that is no digit, so for "12x" `end` falls short of
    // the field's end and the line is refused. An empty field, an overflow and a negative score
    // are refused too.
    if (ec != std::errc{} || end != score.data() + score.size() || entry.score < 0) return false;
    const auto when = DateTime::Parse(line.substr(b + 1));
    if (!when) return false;
    entry.when = *when;
    return LeaderboardLocal::IsValidId(id);
}

}  // namespace

LeaderboardLocal::LeaderboardLocal(std::string path, const IClock* clock)
    : path_(std::move(path)), clock_(clock) {
    Load();
}

// The allowed characters leave out tab and newline, the separators of the board file, so a valid
// id can be written and read back unchanged.
bool LeaderboardLocal::IsValidId(std::string_view id) {
    if (id.empty() || id.size() > 64) return false;
    return std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-' || c == '.';
    });
}

void LeaderboardLocal::Connect() {
    // A repeated call neither restarts the countdown nor leads to a second notification. The
    // refusal is read only here, so setting it later does not stop a sign-in already under way.
    if (connected_ || connecting_ || signInRefused_) return;
    connecting_ = true;
    connectLeft_ = kConnectSeconds;
}

void LeaderboardLocal::Step(float dt) {
    if (!connecting_) return;
    // With steps of 0.2 s, the 0.5 s run out on the third step.
    connectLeft_ -= dt;
    if (connectLeft_ > 0) return;
    // Both flags change before the handlers run, so a handler that submits a score already finds
    // the player signed in.
    connecting_ = false;
    connected_ = true;
    NotifyPlayerConnected();
}

void LeaderboardLocal::SubmitScore(std::string_view id, int64_t score) {
    if (!connected_ || score < 0) return;
    if (!IsValidId(id)) {
        Log::Write("Leaderboard: refused board id");
        return;
    }
    // The map's std::less<> allows a lookup by string_view; a string is built only for a new
    // board.
    auto board = boards_.find(id);
    if (board == boards_.end())
        board = boards_.emplace(std::string(id), std::vector<LeaderboardEntry>{}).first;
    auto& entries = board->second;
    // The earlier entry keeps its date, and neither the revision nor the file changes.
    if (std::any_of(entries.begin(), entries.end(),
                    [&](const LeaderboardEntry& e) { return e.score == score; }))
        return;
    // A full board takes only a score above its worst. If the tenth entry is 500, then 400 stops
    // here, while 501 goes on and pushes the 500 out.
    if (entries.size() >= kMaxEntries && score <= entries.back().score) return;
    // Finds the first entry that the new score beats, which keeps the order descending: 700 goes
    // between 800 and 500.
    entries.insert(std::upper_bound(entries.begin(), entries.end(), score,
                                    [](int64_t s, const LeaderboardEntry& e) { return s > e.score; }),
                   LeaderboardEntry{score, Now(clock_)});
    if (entries.size() > kMaxEntries) entries.pop_back();
    ++revision_;
    Save();
}

void LeaderboardLocal::ShowLeaderboard(std::string_view id) {
    if (!connected_) return;
    shownBoard_.assign(id);
    showing_ = true;
    ++revision_;
}

const std::vector<LeaderboardEntry>& LeaderboardLocal::Entries(std::string_view id) const {
    // The returned reference needs a list that outlives the call, and asking for an unknown board
    // must not add it to the map.
    static const std::vector<LeaderboardEntry> kNone;
    const auto board = boards_.find(id);
    return board == boards_.end() ? kNone : board->second;
}

void LeaderboardLocal::Load() {
    if (path_.empty()) return;
    const RegularFileText file = RegularFile::Read(path_, MAX_FILE_BYTES);
    if (file.status == RegularFileText::Status::Missing) return;  // no board yet
    if (!file.Ok()) {
        Log::Write("Leaderboard: cannot read " + path_ + " (" + file.why + "); starting with empty boards");
        return;
    }
    std::string id;
    int bad = 0;
    std::string_view rest = file.text;
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        // Without a further newline `end` is npos and substr takes all that remains, so a last
        // line that lacks one is still read.
        const std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (line.empty()) continue;
        LeaderboardEntry entry;
        if (!ParseLine(line, id, entry)) {
            damaged_.append(line).push_back('\n');
            ++bad;
            continue;
        }
        auto& entries = boards_[id];
        if (std::none_of(entries.begin(), entries.end(),
                         [&](const auto& e) { return e.score == entry.score; }))
            entries.push_back(entry);
    }
    // Lines may come in any order, so each board is sorted before it is cut; cutting first could
    // drop a better score from further down the file.
    for (auto& [name, entries] : boards_) {
        std::stable_sort(entries.begin(), entries.end(),
                         [](const auto& a, const auto& b) { return a.score > b.score; });
        if (entries.size() > kMaxEntries) entries.resize(kMaxEntries);
    }
    if (bad > 0)
        Log::Write("Leaderboard: skipped " + std::to_string(bad) + " damaged lines in " + path_ +
                   "; they go to " + path_ + ".damaged when the board is next written");
}

bool LeaderboardLocal::KeepDamagedAside() {
    if (damaged_.empty()) return true;
    // Appended, so that the lines of earlier damage stay too.
    std::string why;
    if (!RegularFile::Write(path_ + ".damaged", O_WRONLY | O_CREAT | O_APPEND, damaged_, true, why)) {
        Log::Write("Leaderboard: cannot keep the damaged lines aside in " + path_ + ".damaged (" + why +
                   "); " + path_ + " is left as it is");
        return false;
    }
    // Cleared only once the write has succeeded: after a failure the next Save tries again, and
    // after a success the same lines are not appended twice.
    damaged_.clear();
    return true;
}

void LeaderboardLocal::Save() {
    if (path_.empty()) return;
    // The rewrite would drop the lines it could not read: they are kept first, or nothing is written.
    if (!KeepDamagedAside()) return;
    std::ostringstream text;
    for (const auto& [id, entries] : boards_)
        for (const auto& e : entries)
            text << id << kSeparator << e.score << kSeparator << e.when.ToText() << '\n';
    // The text goes to a second file in the same folder first, so a failed write leaves the
    // previous boards in place and rename can replace them in one step.
    const std::string temp = path_ + ".tmp";
    std::string why;
    if (!RegularFile::Write(temp, O_WRONLY | O_CREAT | O_TRUNC, text.str(), false, why)) {
        ::unlink(temp.c_str());
        Log::Write("Leaderboard: could not write " + temp + " (" + why + ")");
        return;
    }
    // After a failure the boards are still in memory, and the next change writes them all again.
    if (std::rename(temp.c_str(), path_.c_str()) != 0) Log::Write("Leaderboard: could not replace " + path_);
}

}  // namespace zentrak
