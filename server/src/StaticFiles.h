#pragma once
// StaticFiles: the web build's files, served from one folder. A path is taken only when each of
// its parts is a plain name (no "..", no hidden files) and it stays inside the folder. The page,
// scripts and texts are compressed by the HTTP library as it sends them; the game's code and data
// (.wasm, .data) are sent gzip-compressed to a browser that takes it: a `.gz` twin beside the file
// when there is one, else compressed once and kept.

#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace zentrak::server {

struct StaticFile {
    std::string bytes;
    std::string contentType;
    bool gzipped = false;
};

class StaticFiles {
public:
    explicit StaticFiles(std::string root);

    // The file for a URL path ("/" is index.html); nullopt when there is none to serve.
    std::optional<StaticFile> Find(const std::string& urlPath, bool acceptsGzip);

    static bool IsSafePath(const std::string& urlPath);
    static std::string ContentType(const std::string& path);

private:
    std::string root_;
    std::mutex mutex_;
    std::map<std::string, std::string> compressed_;  // path to gzip bytes
};

}  // namespace zentrak::server
