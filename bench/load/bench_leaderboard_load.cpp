// Load on zentrak-server: 1,000 simulated players submitting runs and reading the board, on SQLite
// and on PostgreSQL, each against the same server answering /v1/health in the same run.
//
//   bench_leaderboard_load [--postgres URL] [--players N] [--runs N] [--reads N] [--clients N]
//                          [--workers N] [--verifier PATH] [--server PATH] [--log FILE]
//                          [--replays DIR]   (recorded runs, with --verifier build/X/zentrak-replay)
//
// Prints, per database: health requests a second and their p50/p99 (the baseline), verified runs a
// second per verification worker and their p50/p99, board reads a second and their p50/p99, each
// also as a ratio to the baseline.

#include <fcntl.h>
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Defaults for one load run. main fills in the two program paths and the PostgreSQL address before
// it reads the flags, so a flag wins over both the default and the environment.
struct Options {
    std::string server;
    std::string verifier;
    std::string postgres;
    int players = 1000;
    int runsPerPlayer = 2;
    int reads = 20000;
    // Client threads, each with one connection of its own. It also sizes the server's HTTP
    // threads, so changing it changes both sides of the measurement.
    int clients = 64;
    // At 0 no --workers is passed and the server picks its own number, which is read back from its
    // first output line.
    int workers = 0;
    std::string log = "/dev/null";  // the server's request log
    // Recorded runs (*.ztr) to submit instead of the stand-in's: each goes once, from a player of
    // its own (a replay belongs to one player), with the game's replay program as --verifier.
    std::string replays;
};

// Reads every run into memory before the timed part, so that reading files is not counted in the
// submit latencies. The order is whatever the directory gives.
std::vector<std::string> RecordedRuns(const std::string& folder) {
    std::vector<std::string> runs;
    for (const auto& f : std::filesystem::directory_iterator(folder)) {
        if (f.path().extension() != ".ztr") continue;
        std::ifstream in(f.path(), std::ios::binary);
        // Stream buffer iterators copy the bytes as they are; formatted reading would drop
        // whitespace bytes from a binary replay.
        runs.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return runs;
}

// What the server hands out for a new player: the secret authorizes submitting runs, the id goes
// into the path of the around-a-player read.
struct Player {
    std::string id;
    std::string secret;
};

// The result of one Measure call. Failed requests are counted apart, but they are also part of the
// rate and the percentiles, so figures with failures do not describe successful work alone.
struct Figures {
    double perSecond = 0;
    double p50Ms = 0;
    double p99Ms = 0;
    int failed = 0;
};

// Resolves against the running executable, not the working directory, so the bench can be started
// from anywhere.
std::string Beside(const char* name) {
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / name).string();
}

// Owns one server process. The constructor returns only after the server has announced its port,
// so requests can follow at once; the destructor ends the process.
class Server {
public:
    Server(const Options& o, const std::string& db) {
        // Carries the child's standard output back to this process, which learns the port from it.
        int out[2];
        if (pipe(out) != 0) std::exit(1);
        // Port 0 lets the system pick a free port. The HTTP threads outnumber the client
        // connections by 16: the default 64 clients give 80 threads.
        std::vector<std::string> args = {o.server,
                                         "--listen",
                                         "127.0.0.1:0",
                                         "--db",
                                         db,
                                         "--verifier",
                                         o.verifier,
                                         "--rate-address",
                                         "0",
                                         "--rate-player",
                                         "0",
                                         "--queue",
                                         "100000",
                                         "--http-threads",
                                         std::to_string(o.clients + 16)};
        if (o.workers > 0) args.insert(args.end(), {"--workers", std::to_string(o.workers)});
        // These pointers reach into the strings of args, so args must not change from here until
        // execv.
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], 1);
            const int log = open(o.log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
            dup2(log, 2);  // the request log
            close(out[0]);
            execv(argv[0], argv.data());
            // Reached only if execv fails. _exit skips the exit handlers and stdio buffers copied
            // from the parent; the parent then reads an empty line and reports that the server did
            // not start.
            _exit(127);
        }
        // The parent must drop its own write end, or the read below would never see the end of the
        // pipe if the server died before printing a line.
        close(out[1]);
        std::string line;
        char c = 0;
        while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
        close(out[0]);
        const size_t colon = line.find(':');
        if (line.find("listening") == std::string::npos) {
            std::fprintf(stderr, "the server did not start: %s\n", line.c_str());
            std::exit(1);
        }
        port_ = std::stoi(line.substr(colon + 1));
        const size_t workers = line.find(", ");
        workers_ = std::stoi(line.substr(workers + 2));
    }
    ~Server() {
        kill(pid_, SIGTERM);
        // Waiting makes sure the server is gone before the next one starts and before main removes
        // the folder with its database.
        waitpid(pid_, nullptr, 0);
    }
    int Port() const { return port_; }
    int Workers() const { return workers_; }

private:
    pid_t pid_ = -1;
    int port_ = 0;
    int workers_ = 0;
};

// Runs `count` requests spread over `clients` threads, each with its own kept-alive connection.
Figures Measure(int port, int clients, int count, const std::function<bool(httplib::Client&, int)>& request) {
    // One list per thread, so recording a latency needs no lock; they are merged after the join.
    std::vector<std::vector<double>> latencies(static_cast<size_t>(clients));
    // The threads draw request numbers from one shared counter: each number below count goes to
    // exactly one thread, and a fast thread simply takes more of them.
    std::atomic<int> next = 0, failed = 0;
    const auto start = Clock::now();
    std::vector<std::thread> threads;
    for (int t = 0; t < clients; ++t) {
        // t is captured by value because the loop changes it while the threads run.
        threads.emplace_back([&, t] {
            httplib::Client c("127.0.0.1", port);
            c.set_keep_alive(true);
            c.set_tcp_nodelay(true);
            c.set_read_timeout(60);
            for (int i = next++; i < count; i = next++) {
                const auto a = Clock::now();
                // A failed request is still timed below.
                if (!request(c, i)) ++failed;
                latencies[static_cast<size_t>(t)].push_back(
                    std::chrono::duration<double, std::milli>(Clock::now() - a).count());
            }
        });
    }
    for (auto& t : threads) t.join();
    // The wall time includes starting the threads and opening their connections, so very small
    // counts give a lower rate.
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::vector<double> all;
    for (auto& l : latencies) all.insert(all.end(), l.begin(), l.end());
    std::sort(all.begin(), all.end());
    Figures f;
    f.perSecond = count / seconds;
    f.p50Ms = all.empty() ? 0 : all[all.size() / 2];
    // With 20,000 sorted latencies this is the one at index 19,800; with 10 it is index 9, the
    // slowest.
    f.p99Ms = all.empty() ? 0 : all[std::min(all.size() - 1, all.size() * 99 / 100)];
    f.failed = failed;
    return f;
}

// Latency ratios above 1 mean slower than health, rate ratios below 1 mean fewer requests a
// second.
void Print(const char* what, const Figures& f, const Figures& base, double perSecondDivisor = 1) {
    std::printf("  %-34s %10.1f /s  (%.4f x health)   p50 %7.2f ms (%.1f x)   p99 %7.2f ms (%.1f x)%s\n",
                what, f.perSecond / perSecondDivisor, f.perSecond / base.perSecond, f.p50Ms,
                f.p50Ms / base.p50Ms, f.p99Ms, f.p99Ms / base.p99Ms,
                f.failed ? ("   FAILED " + std::to_string(f.failed)).c_str() : "");
}

// Player 3's run 1 scores 31. Below ten runs per player, no two texts are the same.
std::string Replay(int player, int run) {
    // The stand-in replay program's format; the real one takes recorded runs (see docs/SCALING.md).
    return "score " + std::to_string(player * 10 + run) + " coins 1 steps 600";
}

// The order matters: submitting needs the secrets made in the players round, and the boards are
// read once the runs are in.
void RunOn(const Options& o, const char* label, const std::string& db) {
    Server server(o, db);
    const int port = server.Port();
    std::printf("%s (%d verification workers, %d clients, %d players, runs: %s)\n", label, server.Workers(),
                o.clients, o.players, o.replays.empty() ? "the stand-in's" : o.replays.c_str());
    const auto health = [](httplib::Client& c, int) {
        const auto r = c.Get("/v1/health");
        // The result is empty when no response came at all, so it is tested before the status.
        return r && r->status == 200;
    };
    const Figures before = Measure(port, o.clients, o.reads, health);

    // Sized up front, so the threads can each fill their own slot without a lock. A player that
    // could not be made leaves its slot empty.
    std::vector<Player> players(static_cast<size_t>(o.players));
    const Figures made = Measure(port, o.clients, o.players, [&](httplib::Client& c, int i) {
        const auto r = c.Post("/v1/players");
        if (!r || r->status != 201) return false;
        const auto j = nlohmann::json::parse(r->body);
        players[static_cast<size_t>(i)] = {j["id"], j["secret"]};
        return true;
    });
    const std::vector<std::string> recorded =
        o.replays.empty() ? std::vector<std::string>{} : RecordedRuns(o.replays);
    // With 300 recorded runs and 1,000 players, 300 are sent; without recorded runs, 1,000 players
    // at 2 each make 2,000.
    const int runs = recorded.empty() ? o.players * o.runsPerPlayer
                                      : std::min(o.players, static_cast<int>(recorded.size()));
    const Figures submitted = Measure(port, o.clients, runs, [&](httplib::Client& c, int i) {
        // Everyone's first run goes out before anyone's second: with 1,000 players, request 1005
        // is player 5's run 1. For recorded runs i stays below the player count, so each has its
        // own player.
        const int who = i % o.players, which = i / o.players;
        const auto r =
            c.Post("/v1/runs", {{"Authorization", "Bearer " + players[static_cast<size_t>(who)].secret}},
                   recorded.empty() ? Replay(who, which) : recorded[static_cast<size_t>(i)],
                   "application/octet-stream");
        const bool ok = r && r->status == 201;
        // Static, so the limit of five messages holds for the whole process, across both
        // databases; atomic because all client threads count on it.
        static std::atomic<int> told = 0;
        if (!ok && told++ < 5)  // the first few say why
            std::fprintf(stderr, "run refused: %s\n",
                         r ? (std::to_string(r->status) + " " + r->body).c_str()
                           : httplib::to_string(r.error()).c_str());
        return ok;
    });
    const Figures top = Measure(port, o.clients, o.reads, [](httplib::Client& c, int) {
        const auto r = c.Get("/v1/boards/lb_zentrak?limit=10");
        return r && r->status == 200;
    });
    // Walks through the players in turn, so the reads land all over the board: 20,000 reads over
    // 1,000 players are 20 each.
    const Figures around = Measure(port, o.clients, o.reads, [&](httplib::Client& c, int i) {
        const auto r = c.Get("/v1/boards/lb_zentrak/around/" +
                             players[static_cast<size_t>(i % o.players)].id + "?span=5");
        return r && r->status == 200;
    });
    // The same health round again, now with the players and runs stored.
    const Figures after = Measure(port, o.clients, o.reads, health);
    Figures base = before;  // the slower of the two health rounds, so a ratio is never flattered
    if (after.perSecond < base.perSecond) base = after;
    Print("health (baseline)", base, base);
    Print("players made", made, base);
    Print("verified runs, per worker", submitted, base, server.Workers());
    Print("verified runs, all workers", submitted, base);
    Print("board reads, top 10", top, base);
    Print("board reads, around a player", around, base);
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    o.server = Beside("../zentrak-server");
    o.verifier = Beside("../server/tests/zentrak_standin_verifier");
    if (const char* pg = std::getenv("ZENTRAK_BENCH_POSTGRES")) o.postgres = pg;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i], value = argv[i + 1];
        if (flag == "--postgres")
            o.postgres = value;
        else if (flag == "--players")
            o.players = std::stoi(value);
        else if (flag == "--runs")
            o.runsPerPlayer = std::stoi(value);
        else if (flag == "--reads")
            o.reads = std::stoi(value);
        else if (flag == "--clients")
            o.clients = std::stoi(value);
        else if (flag == "--workers")
            o.workers = std::stoi(value);
        else if (flag == "--verifier")
            o.verifier = value;
        else if (flag == "--server")
            o.server = value;
        else if (flag == "--log")
            o.log = value;
        else if (flag == "--replays")
            o.replays = value;
        else {
            std::fprintf(stderr, "unknown option %s\n", flag.c_str());
            return 2;
        }
    }
    // Writing to a connection the server has closed then returns an error instead of ending the
    // bench. The ignored signal is inherited through fork and execv, so the server starts with it
    // ignored too.
    signal(SIGPIPE, SIG_IGN);
    // The process id keeps the folders of two benches running at once apart.
    const auto folder = std::filesystem::temp_directory_path() / ("zentrak-load-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    RunOn(o, "SQLite", "sqlite:" + (folder / "board.db").string());
    if (o.postgres.empty())
        std::printf(
            "PostgreSQL: skipped (give --postgres URL of an empty database, or $ZENTRAK_BENCH_POSTGRES)\n");
    else
        RunOn(o, "PostgreSQL", o.postgres);
    std::filesystem::remove_all(folder);
    return 0;
}
