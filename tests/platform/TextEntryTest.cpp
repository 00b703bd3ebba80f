#include <gtest/gtest.h>

#include "platform/input/TextEntry.h"

namespace zentrak {
namespace {

TEST(TextEntryTest, TakesWholeCharactersUpToItsLimitAndNothingWhileClosed) {
    TextEntry entry;
    entry.Type("ignored");
    EXPECT_EQ(entry.Text(), "");
    entry.Begin("Zo", 5);
    entry.Type("ë東\tx京y");  // the tab is no character of a name; the limit cuts after 京
    EXPECT_EQ(entry.Text(), "Zoë東x");
    entry.Type("more");
    EXPECT_EQ(entry.Text(), "Zoë東x");
    entry.Backspace();
    entry.Backspace();  // a three-byte character goes whole
    EXPECT_EQ(entry.Text(), "Zoë");
    entry.Backspace();
    EXPECT_EQ(entry.Text(), "Zo");
    EXPECT_FALSE(entry.TakeEntered());
    entry.Enter();
    EXPECT_TRUE(entry.TakeEntered());
    EXPECT_FALSE(entry.TakeEntered());  // once
    entry.End();
    entry.Enter();
    entry.Backspace();
    EXPECT_FALSE(entry.TakeEntered());
    EXPECT_EQ(entry.Text(), "Zo");
}

}  // namespace
}  // namespace zentrak
