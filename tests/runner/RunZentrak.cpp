/*
 * Starts a program as a child process with its output sent to two files, and for the Run functions
 * waits for it and reads them back. StartZentrak and RunZentrak pick the game's executable,
 * ZENTRAK_BIN from the environment if set and not empty, else the build's own path; both end in
 * StartProgram, which does the fork and exec.
 */
#include "runner/RunZentrak.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "support/TempDir.h"

namespace zentrak::test {

void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

std::string ReadFile(const std::string& path) {
    // A file that cannot be opened reads as empty text, so WaitForText can poll for one that does
    // not exist yet.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool WaitForText(const std::string& path, const std::string& text, int seconds) {
    // Ten looks a second, a tenth of a second apart; with 0 seconds it returns false without
    // looking.
    for (int i = 0; i < seconds * 10; ++i) {
        if (ReadFile(path).find(text) != std::string::npos) return true;
        ::usleep(100'000);
    }
    return false;
}

pid_t StartZentrak(const std::vector<std::string>& args, const EnvList& extraEnv, const std::string& outPath,
                   const std::string& errPath) {
    const char* env = std::getenv("ZENTRAK_BIN");
    return StartProgram(env && *env ? env : ZENTRAK_BIN_PATH, args, extraEnv, outPath, errPath);
}

pid_t StartProgram(const std::string& program, const std::vector<std::string>& args, const EnvList& extraEnv,
                   const std::string& outPath, const std::string& errPath) {
    const char* bin = program.c_str();
    const pid_t pid = ::fork();
    // The parent leaves here; all that follows runs in the child, so its environment changes never
    // reach the test.
    if (pid != 0) return pid;
    const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(out, 1);
    ::dup2(err, 2);
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Applied after the dummy drivers, so a test can override them, as with SDL_VIDEODRIVER set to
    // "nowhere".
    for (const auto& [name, value] : extraEnv) {
        if (value.empty())
            ::unsetenv(name.c_str());
        else
            ::setenv(name.c_str(), value.c_str(), 1);
    }
    // A cross build runs the game through its emulator (qemu-user for arm64).
    const char* emulator = ZENTRAK_EMULATOR_PATH;
    std::vector<char*> argv;
    if (*emulator) argv.push_back(const_cast<char*>(emulator));
    argv.push_back(const_cast<char*>(bin));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    // execv needs the closing null. It returns only on failure, and the child then ends with
    // status 127.
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
}

RunResult RunZentrak(const std::vector<std::string>& args, const EnvList& extraEnv) {
    const char* env = std::getenv("ZENTRAK_BIN");
    return RunProgram(env && *env ? env : ZENTRAK_BIN_PATH, args, extraEnv);
}

RunResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                     const EnvList& extraEnv) {
    RunResult result;
    const TempDir io;
    // Files, unlike pipes, cannot fill up and block the child while waitpid waits for it.
    const std::string outPath = io.File("out"), errPath = io.File("err");
    const pid_t pid = StartProgram(program, args, extraEnv, outPath, errPath);
    int status = 0;
    ::waitpid(pid, &status, 0);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = ReadFile(outPath);
    result.err = ReadFile(errPath);
    return result;
}

}  // namespace zentrak::test
