// A label lays out a bounded text: a string table's or a player's text of any length never
// reaches the layout whole.

#include <gtest/gtest.h>

#include "platform/base/Log.h"
#include "platform/base/SceneObject.h"
#include "platform/ui/Label.h"
#include "support/GameTest.h"

namespace zentrak {
namespace {

class LabelTest : public test::GameTest {};

TEST_F(LabelTest, ALongTextIsCutAtACharactersStartWithOneLine) {
    Label& label = scene->CreateObject("Title").AddComponent<Label>();
    const struct {
        std::string text;
        size_t kept;
    } cases[] = {
        {std::string(Label::MAX_TEXT_BYTES, 'a'), Label::MAX_TEXT_BYTES},  // at the bound: whole
        {std::string(100'000, 'a'), Label::MAX_TEXT_BYTES},
        // Three-byte characters: the bound falls inside one (4096 = 3 * 1365 + 1), which goes whole.
        {[] {
             std::string t;
             for (int i = 0; i < 2000; ++i) t += "\xE0\xB8\x81";  // Thai ko kai
             return t;
         }(),
         3 * 1365},
    };
    for (const auto& c : cases) {
        label.SetText(c.text);
        EXPECT_EQ(label.Text().size(), c.kept);
        EXPECT_EQ(label.Text(), c.text.substr(0, c.kept));
    }
    EXPECT_EQ(Log::Lines(), std::vector<std::string>{"Label Title: a text of 100000 bytes cut to 4096"});
}

}  // namespace
}  // namespace zentrak
