/*
 * Turns a Replay into bytes and back, and moves those bytes to and from disk. Encode has Body lay
 * the fields out, packs the result with zlib and puts a plain header before it; Decode goes the
 * other way, checking header, inflated size and checksum before ParseBody reads a field. Body and
 * ParseBody mirror each other field by field, so a change of order or coding in one needs the same
 * change in the other. Errors travel as text through the error argument, and the first one found
 * is the one reported.
 */
#include "replay/ReplayFile.h"

#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>

namespace zentrak {
namespace {

constexpr char MAGIC[4] = {'Z', 'T', 'R', 'P'};

// ---- Writing.

class Writer {
public:
    void U8(uint8_t v) { out_.push_back(static_cast<char>(v)); }
    // Seven bits to a byte, lowest first, with the top bit set on each byte but the last: 300 goes
    // out as 0xAC 0x02. Zero takes one byte, a full 64-bit value ten.
    void Var(uint64_t v) {
        while (v >= 0x80) {
            U8(static_cast<uint8_t>(v | 0x80));
            v >>= 7;
        }
        U8(static_cast<uint8_t>(v));
    }
    // Folds the sign into the lowest bit, so small negative numbers stay short in Var: 0, -1, 1,
    // -2 become 0, 1, 2, 3.
    void Signed(int64_t v) { Var((static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63)); }
    // Lowest byte first; whatever lies above the given number of bytes is dropped. 0x0102 in two
    // bytes is 02 01.
    void Fixed(uint64_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) U8(static_cast<uint8_t>(v >> (8 * i)));
    }
    std::string& Bytes() { return out_; }

private:
    std::string out_;
};

// ---- Reading: every read checks what is left; the first fault stops the rest.

class Reader {
public:
    // Holds a view and copies nothing, so the bytes must outlive the Reader.
    explicit Reader(std::string_view in) : in_(in) {}
    bool Ok() const { return error_.empty(); }
    const std::string& Error() const { return error_; }
    // Keeps the first reason, since later ones may only follow from it. The text doubles as the
    // failed flag, so an empty one would leave Ok() true.
    void Fail(const std::string& why) {
        if (error_.empty()) error_ = why;
    }
    bool AtEnd() const { return at_ == in_.size(); }

    // The 0 given at the end looks like a real zero byte; only Ok() tells them apart.
    uint8_t U8() {
        if (at_ >= in_.size()) {
            Fail("it ends early");
            return 0;
        }
        return static_cast<uint8_t>(in_[at_++]);
    }
    uint64_t Var() {
        uint64_t v = 0;
        // Shifts run 0, 7, up to 63, which is ten bytes at most: a longer chain of top bits fails
        // instead of shifting past the width of v.
        for (int shift = 0; shift < 64; shift += 7) {
            const uint8_t b = U8();
            if (!Ok()) return 0;
            v |= static_cast<uint64_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) return v;
        }
        Fail("a number in it is too long");
        return 0;
    }
    int64_t Signed() {
        const uint64_t v = Var();
        // Undoes the folding of Writer::Signed: 3 gives 1 ^ -1, which is -2.
        return static_cast<int64_t>(v >> 1) ^ -static_cast<int64_t>(v & 1);
    }
    uint64_t Fixed(int bytes) {
        uint64_t v = 0;
        for (int i = 0; i < bytes; ++i) v |= static_cast<uint64_t>(U8()) << (8 * i);
        return v;
    }
    // A number within [lo, hi]; outside, the read fails naming what it is.
    int32_t Within(int64_t lo, int64_t hi, const char* what) {
        const int64_t v = Signed();
        if (Ok() && (v < lo || v > hi)) Fail(std::string(what) + " is out of range");
        // The narrowing is exact only while lo and hi themselves fit 32 bits, as they do in the
        // calls below.
        return Ok() ? static_cast<int32_t>(v) : 0;
    }
    int32_t Count(int64_t hi, const char* what) {
        const uint64_t v = Var();
        // Compared unsigned, so a huge number cannot turn negative and slip under the limit. hi
        // must not be negative.
        if (Ok() && v > static_cast<uint64_t>(hi)) Fail(std::string("it holds too many ") + what);
        return Ok() ? static_cast<int32_t>(v) : 0;
    }

private:
    std::string_view in_;
    size_t at_ = 0;
    std::string error_;
};

// Checks no limit itself: a replay beyond those of ParseBody is encoded without complaint and
// refused when it is read.
std::string Body(const Replay& r) {
    Writer w;
    w.Var(r.start.runSeed);
    for (int32_t v :
         {r.start.level, r.start.shieldItems, r.start.wingItems, r.start.speedLevel, r.start.scoreLevel})
        w.Signed(v);
    w.Var(static_cast<uint64_t>(r.outcome.steps));
    w.Signed(r.outcome.score);
    w.Signed(r.outcome.coins);
    w.Fixed(r.outcome.hash, 8);

    // Touches column by column: steps, fingers, phases, then places as changes of the last change
    // (a finger steering smoothly moves by about as much each step), each column alike in kind
    // so that the compressor finds its runs.
    const auto& t = r.touches;
    w.Var(t.size());
    int32_t last = 0;
    for (const ReplayTouch& e : t) {
        // Only the gap is stored: steps 5, 5, 9 go out as 5, 0, 4, mostly one byte each.
        w.Var(static_cast<uint64_t>(e.step - last));
        last = e.step;
    }
    int32_t lastFinger = 0;
    for (const ReplayTouch& e : t) {
        // Widened first, because the difference of two 32-bit numbers may need 33 bits.
        w.Signed(int64_t{e.finger} - lastFinger);
        lastFinger = e.finger;
    }
    for (const ReplayTouch& e : t) w.U8(e.phase);
    for (int axis = 0; axis < 2; ++axis) {
        int64_t prev = 0, prevDelta = 0;
        for (const ReplayTouch& e : t) {
            const int64_t v = axis == 0 ? e.x : e.y;
            const int64_t delta = v - prev;
            // Places 100, 104, 108, 113 have the moves 100, 4, 4, 5 and go out as 100, -96, 0, 1.
            // Both start values are zero, so the first event carries its whole place.
            w.Signed(delta - prevDelta);
            prev = v;
            prevDelta = delta;
        }
    }

    w.Var(r.decisions.size());
    last = 0;
    for (const ReplayDecision& d : r.decisions) {
        w.Var(static_cast<uint64_t>(d.step - last));
        last = d.step;
        w.U8(d.kind);
        w.U8(d.place);
    }
    w.Var(r.checkpoints.size());
    for (uint32_t c : r.checkpoints) w.Fixed(c, 4);
    return std::move(w.Bytes());
}

// Reads in exactly the order Body writes. On false, r may be partly filled and must be dropped, as
// Decode does.
bool ParseBody(std::string_view body, Replay& r, std::string& error) {
    Reader in(body);
    const uint64_t seed = in.Var();
    // Checked while still 64 bits wide; after the cast the excess would be gone unseen.
    if (seed > std::numeric_limits<uint32_t>::max()) in.Fail("its run seed is out of range");
    r.start.runSeed = static_cast<uint32_t>(seed);
    r.start.level = in.Within(0, 1'000'000, "its level");
    r.start.shieldItems = in.Within(0, 1'000'000, "its shield count");
    r.start.wingItems = in.Within(0, 1'000'000, "its wing count");
    r.start.speedLevel = in.Within(0, 1'000'000, "its speed level");
    r.start.scoreLevel = in.Within(0, 1'000'000, "its score level");
    r.outcome.steps = in.Count(ReplayFile::MAX_STEPS, "steps (more than an hour of play)");
    r.outcome.score = in.Within(0, std::numeric_limits<int32_t>::max(), "its score");
    r.outcome.coins = in.Within(0, std::numeric_limits<int32_t>::max(), "its coin count");
    r.outcome.hash = in.Fixed(8);

    // Already held to MAX_STEPS, so it can limit the lists that follow: 60 steps allow at most 480
    // finger events.
    const int32_t steps = r.outcome.steps;
    const int32_t touches =
        in.Count(int64_t{steps} * ReplayFile::MAX_TOUCHES_PER_STEP, "finger events for its steps");
    // Leaves before the list is sized, so memory is taken only for a count that passed its limit.
    if (!in.Ok()) {
        error = in.Error();
        return false;
    }
    r.touches.assign(static_cast<size_t>(touches), ReplayTouch{});
    int64_t step = 0;
    for (ReplayTouch& e : r.touches) {
        step += static_cast<int64_t>(in.Var());
        // Finger events belong to step 1 or later, while a decision below may also sit on step 0.
        if (in.Ok() && (step < 1 || step > steps)) in.Fail("a finger event lies outside its steps");
        e.step = static_cast<int32_t>(step);
    }
    int64_t finger = 0;
    for (ReplayTouch& e : r.touches) {
        finger += in.Signed();
        if (in.Ok() &&
            (finger < std::numeric_limits<int32_t>::min() || finger > std::numeric_limits<int32_t>::max()))
            in.Fail("a finger number is out of range");
        e.finger = static_cast<int32_t>(finger);
    }
    for (ReplayTouch& e : r.touches) {
        e.phase = in.U8();
        if (in.Ok() && e.phase > 2) in.Fail("a finger event is neither down, move nor up");
    }
    for (int axis = 0; axis < 2; ++axis) {
        int64_t prev = 0, prevDelta = 0;
        for (ReplayTouch& e : r.touches) {
            // Two places lie at most 2 * MAX_COORDINATE apart, so two moves differ by at most 4 *
            // MAX_COORDINATE; a wider change cannot come from places in range.
            const int64_t change = in.Signed();
            // Bounded before adding, so no sum can overflow.
            if (in.Ok() &&
                (change < -4 * ReplayFile::MAX_COORDINATE || change > 4 * ReplayFile::MAX_COORDINATE))
                in.Fail("a finger place is out of range");
            // Leaves this axis only. The other pass then stops at its first event, because a
            // failed Reader stays failed.
            if (!in.Ok()) break;
            // The change restores the move, then the move restores the place: 100, -96, 0, 1 gives
            // back 100, 104, 108, 113. Swapping these two lines would add the previous move
            // instead.
            prevDelta += change;
            prev += prevDelta;
            if (prev < -ReplayFile::MAX_COORDINATE || prev > ReplayFile::MAX_COORDINATE ||
                prevDelta < -2 * ReplayFile::MAX_COORDINATE || prevDelta > 2 * ReplayFile::MAX_COORDINATE) {
                in.Fail("a finger place is out of range");
                break;
            }
            (axis == 0 ? e.x : e.y) = static_cast<int32_t>(prev);
        }
    }
    const int32_t decisions = in.Count(ReplayFile::MAX_DECISIONS, "decisions");
    // After a failure Count gives 0 and the list stays empty, so the loop below is skipped.
    if (in.Ok()) r.decisions.assign(static_cast<size_t>(decisions), ReplayDecision{});
    step = 0;
    for (ReplayDecision& d : r.decisions) {
        step += static_cast<int64_t>(in.Var());
        // Declarators are evaluated left to right, so kind takes the first byte and place the
        // second, as Body wrote them.
        const uint8_t kind = in.U8(), place = in.U8();
        if (!in.Ok()) break;
        if (step < 0 || step > steps) in.Fail("a decision lies outside its steps");
        if (kind >= ReplayDecision::KindCount || place >= ReplayDecision::PlaceCount)
            in.Fail("a decision is of an unknown kind");
        d.step = static_cast<int32_t>(step);
        d.kind = static_cast<ReplayDecision::Kind>(kind);
        d.place = static_cast<ReplayDecision::Place>(place);
    }
    const int32_t checkpoints = in.Count(steps / ReplayFile::CHECKPOINT_STEPS, "checkpoints for its steps");
    // Count sets only the upper limit; the number must match exactly. 150 steps need 2
    // checkpoints, no fewer.
    if (in.Ok() && checkpoints != steps / ReplayFile::CHECKPOINT_STEPS)
        in.Fail("its checkpoints do not match its steps");
    if (in.Ok()) r.checkpoints.resize(static_cast<size_t>(checkpoints));
    for (uint32_t& c : r.checkpoints) c = static_cast<uint32_t>(in.Fixed(4));
    // Leftover bytes mean that the counts and the content disagree.
    if (in.Ok() && !in.AtEnd()) in.Fail("it has bytes past its end");
    error = in.Error();
    return in.Ok();
}

// Taken over the uncompressed body on both sides, so it also covers the result of inflating.
uint32_t Crc(std::string_view bytes) {
    return static_cast<uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

// Does not check the range: at + bytes must lie within b, which Decode ensures by testing for
// HEADER_BYTES first. The inner cast keeps a char of 0x80 or more from spreading its sign over the
// higher bytes.
uint64_t LoadLe(std::string_view b, size_t at, int bytes) {
    uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= static_cast<uint64_t>(static_cast<uint8_t>(b[at + i])) << (8 * i);
    return v;
}

}  // namespace

std::string ReplayFile::Encode(const Replay& replay) {
    const std::string body = Body(replay);
    // The most zlib can need for this input. compress2 then sets packedSize to what it used, and
    // the resize cuts the rest off.
    uLongf packedSize = compressBound(static_cast<uLong>(body.size()));
    std::string packed(packedSize, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
              reinterpret_cast<const Bytef*>(body.data()), static_cast<uLong>(body.size()),
              Z_BEST_COMPRESSION);
    packed.resize(packedSize);
    // Offsets: magic 0, version 4, header size 6, content hash 8, body size 16, checksum 20,
    // packed body 24. Decode reads by these numbers, so both must change together.
    Writer header;
    for (char c : MAGIC) header.U8(static_cast<uint8_t>(c));
    header.Fixed(FORMAT_VERSION, 2);
    header.Fixed(HEADER_BYTES, 2);
    header.Fixed(replay.contentHash, 8);
    header.Fixed(body.size(), 4);
    header.Fixed(Crc(body), 4);
    return header.Bytes() + packed;
}

std::optional<Replay> ReplayFile::Decode(std::string_view bytes, std::string& error) {
    if (bytes.size() > MAX_FILE_BYTES) {
        error = "it is larger than " + std::to_string(MAX_FILE_BYTES >> 10) + " KiB";
        return std::nullopt;
    }
    // The size is tested first, so memcmp and the header loads below do not read past the end of a
    // short input.
    if (bytes.size() < HEADER_BYTES || std::memcmp(bytes.data(), MAGIC, 4) != 0) {
        error = "it is not a Zentrak replay";
        return std::nullopt;
    }
    const auto version = static_cast<uint16_t>(LoadLe(bytes, 4, 2));
    // Tested before the other fields, since another version may lay them out differently.
    if (version != FORMAT_VERSION) {
        error = "it is a replay of format version " + std::to_string(version) +
                "; this build plays version " + std::to_string(FORMAT_VERSION);
        return std::nullopt;
    }
    if (LoadLe(bytes, 6, 2) != HEADER_BYTES) {
        error = "its header is damaged";
        return std::nullopt;
    }
    Replay r;
    r.contentHash = LoadLe(bytes, 8, 8);
    const uint64_t bodySize = LoadLe(bytes, 16, 4);
    const auto crc = static_cast<uint32_t>(LoadLe(bytes, 20, 4));
    // Must come before the body is allocated: the four-byte field could ask for almost 4 GiB.
    if (bodySize > MAX_BODY_BYTES) {
        error = "it claims more than " + std::to_string(MAX_BODY_BYTES >> 20) + " MiB of content";
        return std::nullopt;
    }
    // Inflated into exactly the size the header gives: a stream that wants more is refused.
    std::string body(static_cast<size_t>(bodySize), '\0');
    uLongf got = static_cast<uLongf>(bodySize);
    const std::string_view packed = bytes.substr(HEADER_BYTES);
    uLong used = static_cast<uLong>(packed.size());
    // Both sizes go in as room and come back as amounts used. A stream that ends short shows in
    // got, bytes behind the stream show in used, and the checksum is computed only when both fit.
    const int status = uncompress2(reinterpret_cast<Bytef*>(body.data()), &got,
                                   reinterpret_cast<const Bytef*>(packed.data()), &used);
    if (status != Z_OK || got != bodySize || used != packed.size() || Crc(body) != crc) {
        error = "its content is damaged";
        return std::nullopt;
    }
    if (!ParseBody(body, r, error)) {
        error = "its content is damaged: " + error;
        return std::nullopt;
    }
    return r;
}

std::optional<Replay> ReplayFile::Read(const std::string& path, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "rbe");
    if (!file) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    // One byte more than allowed: a larger file fills the buffer and is refused by Decode without
    // being read whole, while one of exactly MAX_FILE_BYTES passes.
    std::string bytes(MAX_FILE_BYTES + 1, '\0');
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
    // Asked before fclose, after which the stream may no longer be used.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        error = "it cannot be read (a folder?)";
        return std::nullopt;
    }
    return Decode(bytes, error);
}

bool ReplayFile::WriteBytes(const std::string& path, std::string_view bytes, std::string& error) {
    // The name is fixed, so two writers of the same path must not run at once. ReplayShelf::Keep
    // sweeps up leftovers by this ending.
    const std::string temporary = path + ".new";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    size_t done = 0;
    // write may take only part of the bytes, so it goes on from done. A signal only means another
    // try; a result of 0 ends the loop, which could otherwise spin.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    // The data must be on disk before the rename, or a power cut could leave the final name on
    // incomplete content.
    const bool written = done == bytes.size() && ::fsync(fd) == 0;
    // Saved because close may overwrite errno.
    const int saved = errno;
    ::close(fd);
    if (!written || std::rename(temporary.c_str(), path.c_str()) != 0) {
        // After a complete write the failure is the rename's, still in errno; otherwise it is the
        // saved one. The text is made before remove can change errno.
        error = std::strerror(written ? errno : saved);
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

bool ReplayFile::Write(const std::string& path, const Replay& replay, std::string& error) {
    return WriteBytes(path, Encode(replay), error);
}

}  // namespace zentrak
