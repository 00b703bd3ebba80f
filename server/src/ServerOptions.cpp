/*
 * Turns the command line into a ServerOptions, starting from its default values and overwriting
 * them as flags are read from left to right. Apart from the help flags, each flag takes the next
 * argument as its value. The first bad flag or value ends the parse with a message in `error` and
 * no options. A repeated flag replaces the earlier value, except --cors, which adds to a list.
 */
#include "ServerOptions.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace zentrak::server {
namespace {

// The whole text must be one number, zero or more: "12x", "-1" and "" are refused. `out` may be
// changed even on failure ("12x" leaves 12), which does no harm as Parse then drops the options.
template <class T>
bool Number(std::string_view text, T& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && end == text.data() + text.size() && out >= 0;
}

}  // namespace

// The defaults named here are plain text, not read from the fields, so a changed default must be
// changed here too.
const char* ServerOptions::Usage() {
    return "usage: zentrak-server [options]\n"
           "  --listen HOST:PORT     address to serve (default 127.0.0.1:8080; port 0 picks a free one)\n"
           "  --db sqlite:PATH       the board in an SQLite file (default sqlite:zentrak-server.db)\n"
           "  --db postgresql://...  the board in PostgreSQL\n"
           "  --web DIR              also serve the web build from DIR\n"
           "  --verifier PATH        the replay program (default: zentrak-replay beside this program)\n"
           "  --workers N            verification processes at once (default: one per core)\n"
           "  --queue N              runs waiting for a worker before 503 (default 4 per worker)\n"
           "  --cpu-seconds S        CPU time a verification may take (default 10)\n"
           "  --wall-seconds S       wall time a verification may take (default 20)\n"
           "  --memory-mib M         address space a verification may take (default 512)\n"
           "  --cors ORIGIN          let pages of ORIGIN call the API (repeatable)\n"
           "  --rate-address R       requests a second per address, 0 for no limit (default 50)\n"
           "  --rate-player R        runs and renames a minute per player, 0 for no limit (default 30)\n"
           "  --http-threads N       request threads (default: workers + queue + 16)\n"
           "  --db-connections N     database connections (default 16)\n"
           "  --temp DIR             where replays wait for their verification (default /tmp)\n";
}

std::optional<ServerOptions> ServerOptions::Parse(int argc, char** argv, std::string& error, bool& help) {
    ServerOptions o;
    help = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        if (flag == "--help" || flag == "-h") {
            // Tested before the value check, as help takes no value. Arguments after it aren't
            // looked at.
            help = true;
            return o;
        }
        if (i + 1 >= argc) {
            error = std::string(flag) + " needs a value";
            return std::nullopt;
        }
        const std::string_view value = argv[++i];
        bool ok = true;
        double mib = 0;
        if (flag == "--listen") {
            // The last colon splits host from port, so "[::1]:8080" gives "[::1]" and 8080. An
            // empty host, as in ":8080", is refused.
            const size_t colon = value.rfind(':');
            ok = colon != std::string_view::npos && colon > 0 && Number(value.substr(colon + 1), o.port) &&
                 o.port <= 65535;
            if (ok) o.host = std::string(value.substr(0, colon));
        } else if (flag == "--db") {
            // Taken as it stands; a wrong address isn't noticed during parsing.
            o.db = value;
        } else if (flag == "--web") {
            o.web = value;
        } else if (flag == "--verifier") {
            o.verifier = value;
        } else if (flag == "--temp") {
            o.tempDir = value;
        } else if (flag == "--workers") {
            ok = Number(value, o.workers);
        } else if (flag == "--queue") {
            ok = Number(value, o.queue);
        } else if (flag == "--http-threads") {
            ok = Number(value, o.httpThreads);
        } else if (flag == "--db-connections") {
            // Unlike the worker, queue and thread counts, 0 is refused here.
            ok = Number(value, o.dbConnections) && o.dbConnections > 0;
        } else if (flag == "--cpu-seconds") {
            ok = Number(value, o.limits.cpuSeconds) && o.limits.cpuSeconds > 0;
        } else if (flag == "--wall-seconds") {
            ok = Number(value, o.limits.wallSeconds) && o.limits.wallSeconds > 0;
        } else if (flag == "--memory-mib") {
            // Fractions are allowed: 16.5 becomes 17301504 bytes.
            ok = Number(value, mib) && mib >= 16;
            o.limits.memoryBytes = static_cast<uint64_t>(mib * 1024 * 1024);
        } else if (flag == "--cors") {
            o.corsOrigins.emplace_back(value);
        } else if (flag == "--rate-address") {
            ok = Number(value, o.addressPerSecond);
            // The burst follows the rate: 50 a second allows 100 at once.
            o.addressBurst = o.addressPerSecond * 2;
        } else if (flag == "--rate-player") {
            ok = Number(value, o.playerPerMinute);
            // A third of a minute's allowance at once: 30 gives 10. The floor of 1 matters for
            // small rates, because RateLimiter::Take needs a whole token, and a bucket capped
            // below 1 would never hold one.
            o.playerBurst = std::max(1.0, o.playerPerMinute / 3);
        } else {
            error = "unknown option " + std::string(flag);
            return std::nullopt;
        }
        if (!ok) {
            // Every branch that can refuse its value reports through `ok`, so the message is built
            // in one place.
            error = "bad value for " + std::string(flag) + ": " + std::string(value);
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace zentrak::server
