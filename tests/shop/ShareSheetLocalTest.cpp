/*
 * Checks the desktop share action, which copies the message to the clipboard and then shows a
 * notice for a limited time. The sheet finds its clipboard through the registry, so each test
 * decides what is registered there: a recording one, one that refuses, or none. The notice depends
 * on a successful copy.
 */
#include <gtest/gtest.h>

#include "platform/base/Log.h"
#include "platform/base/Services.h"
#include "platform/services/ShareSheetLocal.h"
#include "support/GameTest.h"

namespace zentrak {
namespace {

using ShareSheetLocalTest = test::GameTest;

TEST_F(ShareSheetLocalTest, CopiesTheMessageAndShowsANoticeForAMoment) {
    RecordingClipboard clipboard;
    Registry().Set<IClipboard>(&clipboard);
    ShareSheetLocal sheet(&Registry());
    sheet.Share("Share", "Play Zentrak! ");
    EXPECT_EQ(clipboard.GetText(), "Play Zentrak! ");
    EXPECT_TRUE(sheet.IsNoticeShown());
    EXPECT_EQ(sheet.NoticeTitle(), "Share");
    // The sheet is not attached to a scene here, so the test passes the time itself: first to 0.1
    // seconds before the end, then 0.2 further, which is 0.1 past it.
    sheet.Step(ShareSheetLocal::kNoticeSeconds - 0.1f);
    EXPECT_TRUE(sheet.IsNoticeShown());
    sheet.Step(0.2f);
    EXPECT_FALSE(sheet.IsNoticeShown());
    // Sharing again restarts the notice and copies again.
    const auto revision = sheet.Revision();
    sheet.Share("Share", "again");
    // The revision must grow with a new share, so a view that compares revisions can notice it
    // even when the title is the same.
    EXPECT_GT(sheet.Revision(), revision);
    EXPECT_TRUE(sheet.IsNoticeShown());
    EXPECT_EQ(clipboard.Writes(), 2);
}

TEST_F(ShareSheetLocalTest, AFailedCopyShowsNoNotice) {
    // Reports failure from the write, the one signal by which the sheet can tell that nothing was
    // copied.
    struct BrokenClipboard final : IClipboard {
        bool SetText(std::string_view) override { return false; }
        std::string GetText() const override { return {}; }
    } broken;
    Registry().Set<IClipboard>(&broken);
    ShareSheetLocal sheet(&Registry());
    sheet.Share("Share", "text");
    EXPECT_FALSE(sheet.IsNoticeShown());
    EXPECT_TRUE(Log::Contains("Share: could not copy the message"));
}

TEST_F(ShareSheetLocalTest, WithoutAClipboardNothingIsClaimedToBeShared) {
    // Nothing registers a clipboard in this test. The log text differs from that of a refused
    // copy, so the two causes can be told apart.
    ShareSheetLocal sheet(&Registry());
    sheet.Share("Share", "text");
    EXPECT_FALSE(sheet.IsNoticeShown());
    EXPECT_TRUE(Log::Contains("Share: no clipboard"));
}

}  // namespace
}  // namespace zentrak
