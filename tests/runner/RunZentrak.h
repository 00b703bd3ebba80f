#pragma once
// Runs the zentrak executable of the build (ZENTRAK_BIN) as a child process.

#include <string>
#include <utility>
#include <vector>

namespace zentrak::test {

struct RunResult {
    int status = -1;  // exit status; -1 when it did not exit normally
    std::string out;
    std::string err;
};

// env: variables set for the child only (an empty value removes the variable).
RunResult RunZentrak(const std::vector<std::string>& args,
                     const std::vector<std::pair<std::string, std::string>>& env = {});

// Writes text to a file (scripts and damaged files for the runner to meet).
void WriteFile(const std::string& path, const std::string& text);
std::string ReadFile(const std::string& path);

}  // namespace zentrak::test
