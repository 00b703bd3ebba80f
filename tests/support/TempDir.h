#pragma once
// TempDir: a fresh folder under the system's temporary folder, removed with everything in it
// when the object goes (permissions are restored first, so tests may lock parts of it away).

#include <string>

namespace zentrak::test {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return path_; }
    // path_ + "/" + name.
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

}  // namespace zentrak::test
