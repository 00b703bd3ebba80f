// A stand-in for the replay program, for the server's tests: its "replays" are one line of text
// saying how to behave, so each way a real verification can end is easy to ask for.
//
//   score S coins C steps N [slow MS]   verified (exit 0), after MS milliseconds
//   differs                             exit 1
//   loop                                spins until its CPU limit
//   sleep                               waits forever (the wall-clock limit)
//   hog                                 takes memory until its limit (at most 1 GiB, then waits)
//   crash                               aborts
//   anything else                       exit 2 (unreadable)

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    std::ifstream in(argv[1], std::ios::binary);
    std::string word;
    in >> word;
    if (word == "score") {
        long long score = 0, coins = 0, steps = 0, slowMs = 0;
        std::string c, s, slow;
        in >> score >> c >> coins >> s >> steps >> slow >> slowMs;
        if (!in.eof() && slow != "slow") return 2;
        std::this_thread::sleep_for(std::chrono::milliseconds(slowMs));
        std::printf("{\"score\":%lld,\"coins\":%lld,\"steps\":%lld,\"hash\":\"%016llx\"}\n", score, coins,
                    steps, static_cast<unsigned long long>(score * 2654435761u));
        return 0;
    }
    if (word == "differs") return 1;
    if (word == "loop") {
        volatile unsigned long n = 0;
        for (;;) n = n + 1;
    }
    if (word == "sleep") {
        for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    if (word == "hog") {
        // As a C++ program out of memory does: std::bad_alloc, then abort.
        std::vector<char*> blocks;
        for (int n = 0; n < 64; ++n) {
            char* b = static_cast<char*>(std::malloc(16 << 20));
            if (!b) std::abort();
            for (size_t i = 0; i < (16u << 20); i += 4096) b[i] = 1;
            blocks.push_back(b);
        }
        for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    if (word == "crash") std::abort();
    return 2;
}
