#pragma once
// ServerProcess: a zentrak-server started by a test on a free loopback port, with the stand-in
// replay program unless told otherwise. Its log goes to a file the test can read.

#include <httplib.h>
#include <sys/types.h>

#include <string>
#include <vector>

namespace zentrak::server::test {

class ServerProcess {
public:
    // `db`: the --db value; `extra`: more options. Waits until it listens (fails the test if not).
    ServerProcess(const std::string& db, std::vector<std::string> extra = {});
    ~ServerProcess();

    int Port() const { return port_; }
    httplib::Client Client() const;
    std::string Log() const;
    // SIGKILL: no chance to tidy up.
    void KillHard();
    bool Running() const { return pid_ > 0; }

private:
    pid_t pid_ = -1;
    int port_ = 0;
    std::string logPath_;
};

// A player made through the API.
struct TestPlayer {
    std::string id;
    std::string secret;
    std::string name;
};
TestPlayer MakePlayer(httplib::Client& c);
httplib::Headers Bearer(const std::string& secret);

}  // namespace zentrak::server::test
