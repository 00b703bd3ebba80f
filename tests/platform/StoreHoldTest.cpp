// What keeps the store from writing, and what becomes of the changes meanwhile: the run lock
// whatever becomes of the files beside the store, another program's lock while playing and past
// closing, and a full disk.

#include <sched.h>
#include <sys/mount.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/base/Log.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "support/ChildProcess.h"
#include "support/GameTest.h"
#include "support/OtherStoreProgram.h"
#include "support/TempDir.h"

namespace zentrak {
namespace {

namespace fs = std::filesystem;

class StoreHoldTest : public test::GameTest {
protected:
    std::string Path() const { return dir.File(SqlitePreferenceStore::kFileName); }
    static int StoreLogLines() {
        int n = 0;
        for (const std::string& line : Log::Lines()) n += line.rfind("Preference store ", 0) == 0;
        return n;
    }
    static bool LogHas(std::string_view part) {
        for (const std::string& line : Log::Lines())
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    static std::string Lines() {
        std::string all;
        for (const std::string& line : Log::Lines()) all += line + " | ";
        return all;
    }

    test::TempDir dir;
};

// The lock is the store file's own: a lock file beside it, deleted while held or made a folder or
// a link before the start, once let a second run write too (a gift claimed twice).
TEST_F(StoreHoldTest, OneRunWritesWhateverBecomesOfALockFile) {
    struct Case {
        const char* name;
        void (*before)(const std::string& lock);  // before the first run opens the store
        void (*during)(const std::string& lock);  // while it holds it
    };
    const Case cases[] = {
        {"lock file deleted while held", [](const std::string&) {},
         [](const std::string& lock) { fs::remove(lock); }},
        {"a folder as the lock file", [](const std::string& lock) { fs::create_directory(lock); },
         [](const std::string&) {}},
        {"a link to nowhere as the lock file",
         [](const std::string& lock) { fs::create_symlink("/nonexistent/zentrak.lock", lock); },
         [](const std::string&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& entry : fs::directory_iterator(dir.Path())) fs::remove_all(entry.path());
        const std::string lock = Path() + ".lock";
        c.before(lock);
        SqlitePreferenceStore first(Path());
        first.SetInt("coin", 100);
        c.during(lock);
        Log::Reset();
        Log::SetCapture(true);
        {
            SqlitePreferenceStore second(Path());
            EXPECT_FALSE(second.Persistent()) << "a second run writes too";
            EXPECT_EQ(second.GetInt("coin"), 100) << "the second run does not see the data";
            EXPECT_TRUE(LogHas("in use by another run")) << Lines();
            EXPECT_EQ(StoreLogLines(), 1);
        }
        EXPECT_TRUE(first.Persistent());
    }
}

// While another program holds the file, a change that finds the retry's pause not over joins the
// pending ones without asking the file: each ask may wait its busy time, on the frame.
TEST_F(StoreHoldTest, ChangesWhileARetryWaitsDoNotAskTheFile) {
    SqlitePreferenceStore store(Path());
    store.SetInt("coin", 1);
    const int before = store.WriteTries();
    {
        test::OtherStoreProgram program(Path(), false);
        for (int i = 0; i < 50; ++i) {
            store.SetInt("coin", 2 + i);
            PreferenceBatch batch(store);
            store.SetInt("shield_item", i);
        }
        // The first change asks and is held back; the pause is 20 ms and doubles, so the rest
        // could ask a few times at most even on a machine that stalls the test for a while.
        EXPECT_LT(store.WriteTries() - before, 5);
        EXPECT_FALSE(store.Saved());
    }
    test::RetryFor(store, std::chrono::seconds(10));
    EXPECT_TRUE(store.Saved());
    EXPECT_EQ(SqlitePreferenceStore(Path()).GetInt("coin"), 51);
}

// A lock that outlasts the run: what it held back goes to a file beside the store at closing and
// is saved by the next run, which then removes that file (once, 503 coins shown and 500 stored).
TEST_F(StoreHoldTest, WhatALockHoldsPastClosingIsSavedByTheNextRun) {
    {
        std::unique_ptr<test::OtherStoreProgram> program;
        {
            SqlitePreferenceStore store(Path());
            store.SetInt("coin", 500);
            program = std::make_unique<test::OtherStoreProgram>(Path(), false);  // outlives the store
            store.SetInt("coin", 503);
            store.SetInt("shield_item", 2);
            Log::Reset();
            Log::SetCapture(true);
        }
        EXPECT_EQ(program->Stored("coin"), "500");
        EXPECT_TRUE(LogHas("kept them in " + Path() + ".unsaved")) << Lines();
        EXPECT_EQ(StoreLogLines(), 1);
    }
    EXPECT_TRUE(fs::exists(Path() + ".unsaved"));
    Log::Reset();
    Log::SetCapture(true);
    {
        SqlitePreferenceStore next(Path());
        EXPECT_EQ(next.GetInt("coin"), 503);
        EXPECT_EQ(next.GetInt("shield_item"), 2);
        EXPECT_TRUE(next.Saved());
        EXPECT_TRUE(LogHas("could not save, from")) << Lines();
    }
    EXPECT_FALSE(fs::exists(Path() + ".unsaved")) << "applied again at every start";
    test::OtherStoreProgram reader(Path(), false, false);
    EXPECT_EQ(reader.Stored("coin"), "503");
}

// A file of unsaved changes that is not one is named once and left; the store works as before.
TEST_F(StoreHoldTest, AnUnreadableFileOfUnsavedChangesIsLeftAlone) {
    { SqlitePreferenceStore(Path()).SetInt("coin", 40); }
    std::ofstream(Path() + ".unsaved", std::ios::binary) << std::string(3000, '\x33');
    SqlitePreferenceStore store(Path());
    EXPECT_TRUE(store.Persistent());
    EXPECT_EQ(store.GetInt("coin"), 40);
    EXPECT_TRUE(LogHas("cannot be read")) << Lines();
    EXPECT_EQ(StoreLogLines(), 1);
    EXPECT_TRUE(fs::exists(Path() + ".unsaved"));
}

// A real full disk: a small memory file system mounted over the test folder in a child of its own
// mount namespace (root only). The store says the disk is full, keeps what it could not write and
// saves it once there is room, at the retry pace; at start it names the full disk as such.
TEST_F(StoreHoldTest, FullDiskIsRetriedAndNamed) {
    const auto result = test::RunInChild([&]() -> std::string {
        if (::unshare(CLONE_NEWNS) != 0 || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", dir.Path().c_str(), "tmpfs", 0, "size=256k") != 0)
            return "skip";
        const std::string filler = dir.File("filler");
        const auto fill = [&] {
            std::ofstream out(filler, std::ios::binary | std::ios::app);
            const std::string block(4096, 'f');
            for (int i = 0; i < 100 && out; ++i) out.write(block.data(), block.size()), out.flush();
        };
        {
            Log::Reset();
            Log::SetCapture(true);
            SqlitePreferenceStore store(Path());
            store.SetInt("coin", 1);
            fill();
            for (int i = 0; i < 30; ++i) store.SetString("note" + std::to_string(i), std::string(1000, 'n'));
            store.SetInt("coin", 2);
            if (store.Saved()) return "the disk never filled";
            if (!store.Persistent()) return "a full disk closed the store";
            if (!LogHas("the disk is full") || StoreLogLines() != 1)
                return "expected one line; log: " + Lines();
            if (store.WriteTries() > 10)
                return "every change asked the full disk: " + std::to_string(store.WriteTries());
            fs::remove(filler);
            test::RetryFor(store, std::chrono::seconds(10));
            if (!store.Saved()) return "never saved once there was room; log: " + Lines();
        }
        if (SqlitePreferenceStore(Path()).GetInt("coin") != 2) return "the retried change is not stored";
        // At start: nothing of the store exists yet and there is no room for its files.
        for (const auto& entry : fs::directory_iterator(dir.Path())) fs::remove_all(entry.path());
        fill();
        Log::Reset();
        Log::SetCapture(true);
        SqlitePreferenceStore store(Path());
        if (!LogHas("the disk is full")) return "a full disk at start not named; log: " + Lines();
        return {};
    });
    ASSERT_TRUE(result.finished);
    if (result.failure == "skip") GTEST_SKIP() << "cannot mount a small file system here (root only)";
    EXPECT_EQ(result.failure, "");
}

}  // namespace
}  // namespace zentrak
