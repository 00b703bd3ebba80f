#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "replay/ReplayFile.h"
#include "replay/ReplayLink.h"
#include "replay/ReplayShelf.h"
#include "support/TempDir.h"

namespace zentrak {
namespace {

// The page decodes with atob after turning - and _ back: the alphabet and the unpadded tail of
// RFC 4648 (its test vectors, and the two digits that differ from plain base64).
TEST(ReplayLinkTest, Base64UrlIsTheUnpaddedUrlAlphabet) {
    const struct {
        std::string bytes, text;
    } cases[] = {{"", ""},
                 {"f", "Zg"},
                 {"fo", "Zm8"},
                 {"foo", "Zm9v"},
                 {"foob", "Zm9vYg"},
                 {"fooba", "Zm9vYmE"},
                 {"foobar", "Zm9vYmFy"},
                 {"\xfb\xff\xbf", "-_-_"},
                 {std::string("\0\0", 2), "AAA"}};
    for (const auto& c : cases) EXPECT_EQ(ReplayLink::Base64Url(c.bytes), c.text) << c.text;
}

Replay WithScore(int32_t score) {
    Replay r;
    r.outcome = {score, 1, 120, 0x1234};
    r.checkpoints = {1, 2};
    return r;
}

std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(ReplayLinkTest, TheLinkCarriesTheBestRunsFileAndNothingWithoutOne) {
    test::TempDir dir;
    const std::string folder = dir.File("replays");
    const ReplayLink link(folder, "https://example.org/zentrak/index.html");
    EXPECT_EQ(link.BestRunLink(), "");  // no run kept yet
    ReplayShelf shelf(folder);
    for (int32_t score : {12, 40, 7}) ASSERT_TRUE(shelf.Keep(WithScore(score)));
    const std::string best = shelf.Best().front();
    EXPECT_EQ(link.BestRunLink(),
              "https://example.org/zentrak/index.html#replay=" + ReplayLink::Base64Url(Bytes(best)));
    EXPECT_EQ(ReplayLink(folder, "").BestRunLink(), "");  // no page to link to
}

}  // namespace
}  // namespace zentrak
