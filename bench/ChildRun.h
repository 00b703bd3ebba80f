#pragma once
// Runs a program as a child process for the start-up and window benchmarks: the wall time until
// it prints "first frame", its CPU time and peak resident memory (from the kernel's accounting
// when it ends), its resident memory sampled about every second, and what it printed.

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace bench {

struct ChildRun {
    bool ok = false;             // started and ended with status 0
    double firstFrame = -1;      // seconds from the spawn to "first frame" on its output
    double cpu = 0;              // user + system seconds
    double peakRssMiB = 0;       // the kernel's high-water mark of resident memory
    std::vector<double> rssMiB;  // resident memory, sampled about once a second
    std::string out;             // standard output
};

inline double ResidentMiB(pid_t pid) {
    std::FILE* f = std::fopen(("/proc/" + std::to_string(pid) + "/statm").c_str(), "r");
    if (!f) return 0;
    long pages = 0, resident = 0;
    const int read = std::fscanf(f, "%ld %ld", &pages, &resident);
    std::fclose(f);
    return read == 2 ? static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576.0
                     : 0;
}

// argv[0] is a path; env entries ("NAME=value") are added to this process's environment.
inline ChildRun Run(const std::vector<std::string>& argv, const std::vector<std::string>& env = {}) {
    ChildRun r;
    std::vector<std::string> environment(env);
    for (char** e = environ; *e; ++e) {
        const std::string entry(*e), name = entry.substr(0, entry.find('='));
        bool overridden = false;
        for (const std::string& mine : env) overridden |= mine.compare(0, name.size() + 1, name + "=") == 0;
        if (!overridden) environment.push_back(entry);
    }
    std::vector<char*> envp, args;
    for (std::string& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> argvCopy(argv);
    for (std::string& a : argvCopy) args.push_back(a.data());
    args.push_back(nullptr);

    int out[2];
    if (pipe(out) != 0) return r;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return r;
    }
    auto lastSample = start;
    for (;;) {
        pollfd p{out[0], POLLIN, 0};
        const int ready = poll(&p, 1, 250);
        const auto now = std::chrono::steady_clock::now();
        if (now - lastSample >= std::chrono::seconds(1)) {
            r.rssMiB.push_back(ResidentMiB(pid));
            lastSample = now;
        }
        if (ready <= 0) continue;
        char buf[512];
        const ssize_t n = read(out[0], buf, sizeof buf);
        if (n <= 0) break;
        r.out.append(buf, static_cast<size_t>(n));
        if (r.firstFrame < 0 && r.out.find("first frame") != std::string::npos)
            r.firstFrame = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    r.cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
            static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    r.peakRssMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
    return r;
}

// A program built next to the running benchmark: bench/NAME, or the game one folder up.
inline std::string Sibling(const char* self, const std::string& name) {
    const std::filesystem::path here =
        std::filesystem::weakly_canonical(std::filesystem::absolute(self)).parent_path();
    return ((name == "zentrak" ? here.parent_path() : here) / name).string();
}

}  // namespace bench
