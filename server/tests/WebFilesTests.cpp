// The web build's files served by zentrak-server beside its API (--web).

#include <zlib.h>

#include <filesystem>
#include <fstream>

#include "Secrets.h"
#include "support/ServerTest.h"

namespace zentrak::server::test {
namespace {

// Unpacks one gzip stream into a buffer of 1 MiB, so the tests' data must stay below that size.
// Input that is not gzip gives an empty string, which fails the caller's comparison.
std::string Gunzip(const std::string& bytes) {
    z_stream z{};
    // 15 is zlib's largest window, and adding 16 makes it expect a gzip header and trailer instead
    // of its own.
    inflateInit2(&z, 15 + 16);
    std::string out(1 << 20, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    z.avail_in = static_cast<uInt>(bytes.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    inflate(&z, Z_FINISH);
    out.resize(z.total_out);
    inflateEnd(&z);
    return out;
}

TEST(WebFilesTest, ServesTheSiteCompressedBesideTheApiAndNothingOutsideIt) {
    const auto root = std::filesystem::temp_directory_path() / ("zentrak-site-" + RandomHex(6));
    std::filesystem::create_directories(root / "site");
    const std::string page = "<!doctype html>" + std::string(5000, 'x');
    std::ofstream(root / "site" / "index.html") << page;
    std::ofstream(root / "site" / "zentrak.wasm") << std::string(3000, '\1');
    std::ofstream(root / "secret.txt") << "not for the web";
    // Declared before the server so that it is destroyed after it, once the process using the
    // database has ended.
    TestDatabase db("sqlite");
    ServerProcess server(db.Url(), {"--web", (root / "site").string()});
    auto c = server.Client();

    auto r = c.Get("/");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
    EXPECT_EQ(r->body, page);
    EXPECT_EQ(r->get_header_value("Content-Type"), "text/html; charset=utf-8");
    // From here the client hands over bodies as they were sent; otherwise it would unpack them
    // itself and Gunzip would get plain bytes.
    c.set_decompress(false);
    r = c.Get("/zentrak.wasm", {{"Accept-Encoding", "gzip"}});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->get_header_value("Content-Encoding"), "gzip");
    EXPECT_EQ(r->get_header_value("Content-Type"), "application/wasm");
    EXPECT_LT(r->body.size(), 3000u);
    EXPECT_EQ(Gunzip(r->body), std::string(3000, '\1'));  // compressed once, not twice
    r = c.Get("/index.html", {{"Accept-Encoding", "gzip"}});
    EXPECT_EQ(Gunzip(r->body), page);

    // %2e%2e is ".." in encoded form and must fare no better than the plain one.
    for (const char* path : {"/../secret.txt", "/%2e%2e/secret.txt", "/.hidden", "/missing.js"})
        EXPECT_EQ(c.Get(path)->status, 404) << path;
    // The redirect puts the run's path behind a #, which a browser keeps to itself and leaves to
    // the page. No run with this id was submitted here, so the redirect does not depend on one
    // being stored.
    r = c.Get("/r/" + std::string(32, 'a'));
    EXPECT_EQ(r->status, 302);
    EXPECT_EQ(r->get_header_value("Location"), "/#replay=/v1/runs/" + std::string(32, 'a'));
    EXPECT_EQ(c.Get("/v1/health")->status, 200);  // the API is still the API
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace zentrak::server::test
