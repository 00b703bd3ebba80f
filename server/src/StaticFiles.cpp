/*
 * Turns a URL path into the bytes to send. Find checks the path's text, maps it under root_,
 * resolves links and checks the place again, then picks plain or gzip bytes by content type and by
 * what the browser takes. Bytes compressed here stay in compressed_ for the object's life, keyed
 * by the resolved path. mutex_ guards that map alone, so requests can read and compress files in
 * parallel.
 */
#include "StaticFiles.h"

#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace zentrak::server {
namespace {

// 268,435,456 bytes. A larger file counts as not found, and the bound keeps sizes within zlib's
// 32-bit counters in Gzip.
constexpr uintmax_t kMaxFileBytes = 256ull << 20;

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::error_code ec;
    // A failed file_size returns the largest uintmax_t, so an error is caught by the size test
    // too.
    if (!std::filesystem::is_regular_file(path, ec) || std::filesystem::file_size(path, ec) > kMaxFileBytes)
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string Gzip(const std::string& bytes) {
    z_stream z{};
    // 15 is the largest window, 32 KiB; adding 16 asks for a gzip header and trailer instead of
    // zlib's.
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    // deflateBound needs the initialized stream and gives room for the worst case, so one deflate
    // call with Z_FINISH can complete the output.
    std::string out(deflateBound(&z, bytes.size()), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    z.avail_in = static_cast<uInt>(bytes.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// The game's code and data. Pages, scripts, texts and SVG are not here: cpp-httplib compresses
// those itself (gzip or brotli, as the browser takes), and compressing them here too would send
// them compressed twice.
bool Compressible(const std::string& type) {
    // octet-stream is also what ContentType gives an unknown extension, so .data files are
    // compressed here.
    return type == "application/wasm" || type == "application/manifest+json" ||
           type == "application/octet-stream";
}

}  // namespace

StaticFiles::StaticFiles(std::string root) : root_(std::move(root)) {}

bool StaticFiles::IsSafePath(const std::string& urlPath) {
    if (urlPath.empty() || urlPath[0] != '/') return false;
    size_t start = 1;
    while (start <= urlPath.size()) {
        size_t end = urlPath.find('/', start);
        if (end == std::string::npos) end = urlPath.size();
        const std::string part = urlPath.substr(start, end - start);
        // An empty part may only come last. "/a/" reaches start 3, equal to its size, and passes,
        // as does "/"; "/a//b" has an empty part at 3, short of its size 5, and is refused.
        if (part.empty() && end != urlPath.size()) return false;  // "//"
        if (!part.empty() && part[0] == '.') return false;        // "..", ".", hidden files
        for (const char c : part)
            if (c == '\\' || c == '\0' || static_cast<unsigned char>(c) < 0x20) return false;
        start = end + 1;
    }
    return true;
}

std::string StaticFiles::ContentType(const std::string& path) {
    static const std::map<std::string, std::string> kTypes = {{".html", "text/html; charset=utf-8"},
                                                              {".js", "application/javascript"},
                                                              {".mjs", "application/javascript"},
                                                              {".wasm", "application/wasm"},
                                                              {".css", "text/css"},
                                                              {".svg", "image/svg+xml"},
                                                              {".png", "image/png"},
                                                              {".json", "application/json"},
                                                              {".webmanifest", "application/manifest+json"},
                                                              {".txt", "text/plain; charset=utf-8"},
                                                              {".ttf", "font/ttf"},
                                                              {".otf", "font/otf"}};
    // The match is case-sensitive: .PNG is sent as application/octet-stream.
    const auto ext = std::filesystem::path(path).extension().string();
    const auto it = kTypes.find(ext);
    return it == kTypes.end() ? "application/octet-stream" : it->second;
}

std::optional<StaticFile> StaticFiles::Find(const std::string& urlPath, bool acceptsGzip) {
    if (!IsSafePath(urlPath)) return std::nullopt;
    std::string relative = urlPath.substr(1);
    if (relative.empty() || relative.back() == '/') relative += "index.html";
    const std::filesystem::path path = std::filesystem::path(root_) / relative;
    // A link inside the folder may point out of it: only what really lies inside is served.
    std::error_code ec;
    const auto real = std::filesystem::canonical(path, ec);
    const auto base = std::filesystem::canonical(root_, ec);
    // The added slash keeps a sibling out: with base /srv/web, /srv/web2/a does not match. A
    // missing file leaves `real` empty and fails this test, even though the second canonical call
    // has reset ec.
    if (ec || real.native().rfind(base.native() + "/", 0) != 0) return std::nullopt;

    StaticFile file;
    file.contentType = ContentType(relative);
    if (acceptsGzip && Compressible(file.contentType)) {
        if (auto twin = ReadFile(path.string() + ".gz")) {
            file.bytes = std::move(*twin);
            file.gzipped = true;
            return file;
        }
        {
            std::lock_guard lock(mutex_);
            const auto it = compressed_.find(real.string());
            if (it != compressed_.end()) {
                file.bytes = it->second;
                file.gzipped = true;
                return file;
            }
        }
        auto plain = ReadFile(real);
        if (!plain) return std::nullopt;
        file.bytes = Gzip(*plain);
        file.gzipped = true;
        // Two requests may compress the same file at once; emplace keeps the first result and each
        // sends its own.
        std::lock_guard lock(mutex_);
        compressed_.emplace(real.string(), file.bytes);
        return file;
    }
    auto plain = ReadFile(real);
    if (!plain) return std::nullopt;
    file.bytes = std::move(*plain);
    return file;
}

}  // namespace zentrak::server
