#pragma once
// Runs the zentrak executable of the build (ZENTRAK_BIN) as a child process.

#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

namespace zentrak::test {

struct RunResult {
    int status = -1;  // exit status; -1 when it did not exit normally
    std::string out;
    std::string err;
};

using EnvList = std::vector<std::pair<std::string, std::string>>;

// env: variables set for the child only (an empty value removes the variable).
RunResult RunZentrak(const std::vector<std::string>& args, const EnvList& env = {});
// Another program of the build (zentrak-replay), run the same way.
RunResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                     const EnvList& env = {});
pid_t StartProgram(const std::string& program, const std::vector<std::string>& args, const EnvList& env,
                   const std::string& outPath, const std::string& errPath);

// Starts the executable with its standard output and error going to the two files and returns
// its process id at once (for a test that kills it).
pid_t StartZentrak(const std::vector<std::string>& args, const EnvList& env, const std::string& outPath,
                   const std::string& errPath);

// Writes text to a file (scripts and damaged files for the runner to meet).
void WriteFile(const std::string& path, const std::string& text);
std::string ReadFile(const std::string& path);
// Polls the file until it holds text (true) or `seconds` have passed (false).
bool WaitForText(const std::string& path, const std::string& text, int seconds);

}  // namespace zentrak::test
