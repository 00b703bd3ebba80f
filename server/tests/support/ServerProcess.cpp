/*
 * Runs zentrak-server as a child process and gives tests HTTP clients for it. The constructor
 * blocks until the child's first output line names its port, which Client() then uses. The child's
 * error output goes to a temporary file that Log() reads and the destructor removes. Once
 * KillHard() has set pid_ to -1, the destructor has no child left to signal or wait for.
 */
#include "support/ServerProcess.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace zentrak::server::test {

ServerProcess::ServerProcess(const std::string& db, std::vector<std::string> extra) {
    char logTemplate[] = "/tmp/zentrak-server-log-XXXXXX";
    const int logFd = mkstemp(logTemplate);
    logPath_ = logTemplate;
    int out[2];
    if (pipe(out) != 0) ADD_FAILURE() << "pipe";
    std::vector<std::string> args = {ZENTRAK_SERVER_PATH, "--listen", "127.0.0.1:0", "--db", db};
    bool hasVerifier = false;
    for (const auto& e : extra) hasVerifier |= e == "--verifier";
    if (!hasVerifier) extra.insert(extra.begin(), {"--verifier", ZENTRAK_STANDIN_VERIFIER_PATH});
    args.insert(args.end(), extra.begin(), extra.end());
    // These pointers lead into the strings of args, which must not change before execv.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
        dup2(out[1], STDOUT_FILENO);
        dup2(logFd, STDERR_FILENO);
        close(out[0]);
        close(out[1]);
        close(logFd);
        execv(argv[0], argv.data());
        // Reached only if execv fails; _exit skips the exit handlers and buffered output copied
        // from the test process.
        _exit(127);
    }
    // With the parent's write end left open, the read below would never see the end of the output
    // if the server died early.
    close(out[1]);
    close(logFd);
    // The first line says where it listens: "zentrak-server listening on 127.0.0.1:PORT ...".
    std::string line;
    char c = 0;
    while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
    close(out[0]);
    const size_t colon = line.find(':');
    if (line.find("listening") == std::string::npos || colon == std::string::npos) {
        ADD_FAILURE() << "the server did not start: " << line << "\n" << Log();
        return;
    }
    // stoi stops at the first character after the digits, so the rest of the line does no harm.
    port_ = std::stoi(line.substr(colon + 1));
}

ServerProcess::~ServerProcess() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    std::remove(logPath_.c_str());
}

void ServerProcess::KillHard() {
    if (pid_ <= 0) return;
    // SIGKILL cannot be caught, so the server gets no chance to finish anything; the wait below
    // returns once it is gone.
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
}

httplib::Client ServerProcess::Client() const {
    httplib::Client c("127.0.0.1", port_);
    c.set_read_timeout(30);
    return c;
}

std::string ServerProcess::Log() const {
    std::ifstream in(logPath_);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TestPlayer MakePlayer(httplib::Client& c) {
    const auto res = c.Post("/v1/players");
    if (!res || res->status != 201) {
        ADD_FAILURE() << "no player: " << (res ? res->status : -1);
        return {};
    }
    const auto j = nlohmann::json::parse(res->body);
    return TestPlayer{j["id"], j["secret"], j["name"]};
}

httplib::Headers Bearer(const std::string& secret) {
    return {{"Authorization", "Bearer " + secret}};
}

}  // namespace zentrak::server::test
