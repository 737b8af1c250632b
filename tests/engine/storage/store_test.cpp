/*
 * Checks a key-value store kept in a SQLite file by writing through one Store and reading back
 * through another opened on the same directory. Setters and deletes change what the getters return
 * at once and stay pending until save() commits them together, or until the store is destroyed.
 * Most tests therefore close the first store, by a scope, a temporary or reset(), before they look
 * at what reached the disk. The later tests spoil that path: a writer killed midway, files SQLite
 * or the store cannot use, a file that may not grow, and a directory that cannot be made.
 */
#include "engine/storage/store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <random>
#include <thread>

#include <sqlite3.h>

#include <functional>

#include "engine/app/log.h"

namespace fs = std::filesystem;
using engine::Store;

namespace {

// A fresh directory under the system temp folder, removed afterwards.
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep tests that run at the same time out of each
        // other's files.
        auto name = std::string("store_test_") + std::to_string(getpid()) + "_" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name();
        dir = fs::temp_directory_path() / name;
        // Clears what an earlier process with the same id may have left. The directory is not
        // created again here; Store::open makes it.
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(StoreTest, TypedValuesSurviveReopen) {
    {
        auto store = Store::open(dir);
        EXPECT_EQ(store->path(), dir / "store.sqlite");
        store->setInt("TotalCoin", 200);
        store->setInt("negative", -7);
        store->setFloat("MusicValue", 0.75f);
        store->setFloat("nan", std::nanf(""));
        // The length is given because the text has a zero byte in the middle; built from the
        // literal alone it would stop at "Ravi". All 6 bytes must come back.
        store->setString("PlayerSelection", std::string("Ravi\0x", 6));
        store->setString("empty", "");
        store->setInt("changesType", 1);
        // The second write replaces the number along with its type, so after reopening getInt
        // finds no number under this key and returns its default.
        store->setString("changesType", "now a string");
        EXPECT_EQ(store->getInt("TotalCoin"), 200);  // reads see pending writes
        store->save();
        EXPECT_EQ(store->commits(), 1u);
        store->save();  // nothing pending: no transaction
        store->setInt("TotalCoin", 200);  // unchanged value: nothing pending either
        store->save();
        EXPECT_EQ(store->commits(), 1u);
    }
    auto store = Store::open(dir);
    EXPECT_EQ(store->getInt("TotalCoin"), 200);
    EXPECT_EQ(store->getInt("negative"), -7);
    EXPECT_FLOAT_EQ(store->getFloat("MusicValue"), 0.75f);
    EXPECT_TRUE(std::isnan(store->getFloat("nan")));
    EXPECT_EQ(store->getString("PlayerSelection"), std::string("Ravi\0x", 6));
    EXPECT_TRUE(store->hasKey("empty"));
    // A stored empty string is a value and not a missing key, so the default must not be returned.
    EXPECT_EQ(store->getString("empty", "def"), "");
    EXPECT_EQ(store->getString("changesType"), "now a string");
    EXPECT_EQ(store->getInt("changesType", -1), -1);
}

TEST_F(StoreTest, DefaultsAndCrossTypeReads) {
    auto store = Store::inMemory();
    EXPECT_TRUE(store->path().empty());
    store->setInt("i", 3);
    store->setFloat("f", 2.5f);
    store->setString("s", "12");
    // Whole numbers can be read as floats, but a float is not cut down to an int and the text "12"
    // is not parsed: each such read gives the default, as for a missing key.
    struct Case { const char* key; int asInt; float asFloat; std::string asString; };
    for (const Case& c : {Case{"missing", -1, -1.f, "def"}, Case{"i", 3, 3.f, "def"}, Case{"f", -1, 2.5f, "def"},
                          Case{"s", -1, -1.f, "12"}}) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(store->getInt(c.key, -1), c.asInt);
        EXPECT_EQ(store->getFloat(c.key, -1.f), c.asFloat);
        EXPECT_EQ(store->getString(c.key, "def"), c.asString);
    }
    EXPECT_EQ(store->getInt("missing"), 0);
    EXPECT_EQ(store->getFloat("missing"), 0.f);
    EXPECT_EQ(store->getString("missing"), "");
    EXPECT_FALSE(store->hasKey("missing"));
    store->save();
    EXPECT_EQ(store->commits(), 1u);
}

TEST_F(StoreTest, DeletesArePersisted) {
    {
        auto store = Store::open(dir);
        for (const char* k : {"a", "b", "c"}) store->setInt(k, 1);
        store->save();
        store->deleteKey("b");
        // Deleting a key that does not exist is allowed and must not disturb the save.
        store->deleteKey("never-there");
        EXPECT_FALSE(store->hasKey("b"));
        store->save();
    }
    {
        auto store = Store::open(dir);
        EXPECT_TRUE(store->hasKey("a"));
        EXPECT_FALSE(store->hasKey("b"));
        EXPECT_TRUE(store->hasKey("c"));
        store->deleteAll();
        store->setInt("afterClear", 5);  // written in the same transaction as the clear
        EXPECT_FALSE(store->hasKey("a"));
        store->save();
        // The count belongs to this Store object and starts from zero when the file is opened, so
        // the clear and the write after it make exactly one commit.
        EXPECT_EQ(store->commits(), 1u);
    }
    auto store = Store::open(dir);
    EXPECT_FALSE(store->hasKey("a"));
    EXPECT_FALSE(store->hasKey("c"));
    EXPECT_EQ(store->getInt("afterClear"), 5);
}

TEST_F(StoreTest, DestroyingTheStoreSavesPendingWrites) {
    // The returned store is a temporary, destroyed at the end of this statement, so its pending
    // write is on disk before the next line opens the file.
    Store::open(dir)->setInt("late", 9);
    EXPECT_EQ(Store::open(dir)->getInt("late"), 9);
}

// A child saves one frame after another until it is killed; what it committed must be there, whole.
TEST_F(StoreTest, KilledWriterLeavesWholeFrames) {
    // The child sends one byte through this pipe after its first commit, so the parent does not
    // kill it before there is anything to find.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    // The store is opened in the child, after the fork, because a SQLite connection must not be
    // carried across one.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        try {
            auto store = Store::open(dir);
            for (int n = 1;; ++n) {
                // Each save holds two keys, the running number and one of its own for that frame.
                // A frame written only in part would leave them disagreeing.
                store->setInt("frame", n);
                store->setInt("frame." + std::to_string(n), n);
                store->save();
                if (n == 1 && write(ready[1], "x", 1) != 1) _exit(2);
            }
        } catch (...) {
        }
        _exit(3);  // never back into the test runner
    }
    // With the parent's copy of the write end closed, read() returns 0 if the child dies early,
    // instead of waiting forever.
    close(ready[1]);
    char byte;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);
    // Gives the child time for many more frames, so the kill can land at any point of a save.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // True only if the signal ended the child. Had it left by itself, with code 2 or 3, the rest
    // would prove nothing about a kill.
    ASSERT_TRUE(WIFSIGNALED(status));

    auto store = Store::open(dir);
    int n = store->getInt("frame");
    ASSERT_GE(n, 1);
    for (int i = 1; i <= n; ++i) ASSERT_EQ(store->getInt("frame." + std::to_string(i)), i) << "frame " << i;
    // The counter and its frame key are committed together, so a key beyond the counter would mean
    // half a frame had been kept.
    EXPECT_FALSE(store->hasKey("frame." + std::to_string(n + 1)));
}

TEST_F(StoreTest, DamagedFileIsMovedAsideAndAFreshStoreIsUsed) {
    { Store::open(dir)->setInt("TotalCoin", 500); }
    const fs::path file = dir / "store.sqlite";
    // Takes the size of the real file before it is overwritten. The random bytes cover the header
    // as well, so SQLite no longer recognises the file, and the fixed seed makes them the same on
    // each run.
    std::string garbage(static_cast<std::size_t>(fs::file_size(file)), '\0');
    std::mt19937 rng(7);
    for (auto& c : garbage) c = static_cast<char>(rng());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << garbage;

    engine::LogCapture log(false);
    auto store = Store::open(dir);
    EXPECT_FALSE(store->hasKey("TotalCoin"));
    store->setInt("TotalCoin", 200);
    store->save();
    EXPECT_EQ(Store::open(dir)->getInt("TotalCoin"), 200);

    std::vector<fs::path> aside;
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind("store.sqlite.damaged-", 0) == 0) aside.push_back(e.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(fs::file_size(aside[0]), garbage.size());
    // A single message must name both the original file and the place it was moved to.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains(file.string()));
    EXPECT_TRUE(log.contains(aside[0].string()));
}

TEST_F(StoreTest, AFileThatIsNotOurStoreIsMovedAsideWholeEachWay) {
    // SQLite files the game cannot use as its own: a header with a schema format number SQLite does not
    // support, and a database whose table has other columns. Each is kept byte for byte beside a fresh store.
    struct Case {
        const char* name;
        // Called with the path of a store file that has just been written and closed, and leaves
        // something unusable in its place.
        std::function<void(const fs::path&)> spoil;
    };
    const Case cases[] = {
        {"unsupported schema format", [](const fs::path& file) {
             // Opened for both reading and writing so the rest of the file is kept; output alone
             // would empty it.
             std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
             f.seekp(44);  // the header's schema format number, big-endian: 1 to 4 are known
             const char five[4] = {0, 0, 0, 5};
             f.write(five, 4);
         }},
        {"foreign table", [](const fs::path& file) {
             // Builds a sound SQLite database that has a table called kv with other columns, so
             // the fault shows only when the table is used, not in the file format.
             fs::remove(file);
             sqlite3* db = nullptr;
             sqlite3_open(file.string().c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE kv (name TEXT, other BLOB); INSERT INTO kv VALUES ('a', 'b')", nullptr,
                          nullptr, nullptr);
             sqlite3_close(db);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case from an empty directory, so exactly one file moved aside can be
        // expected below.
        fs::remove_all(dir);
        { Store::open(dir)->setInt("TotalCoin", 500); }
        const fs::path file = dir / "store.sqlite";
        c.spoil(file);
        // Measured after the spoiling, since the foreign database need not be as large as the
        // store it replaced.
        const auto size = fs::file_size(file);
        engine::LogCapture log(false);
        auto store = Store::open(dir);
        EXPECT_FALSE(store->hasKey("TotalCoin"));
        std::vector<fs::path> aside;
        for (auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().rfind("store.sqlite.damaged-", 0) == 0) aside.push_back(e.path());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(fs::file_size(aside[0]), size);
        EXPECT_TRUE(log.contains(aside[0].string()));
    }
}

TEST_F(StoreTest, AFullDiskKeepsEveryChangeUntilASaveWorks) {
    engine::LogCapture log(false);
    auto store = Store::open(dir);
    store->setInt("TotalCoin", 200);
    store->save();
    store->limitPages(1);  // no room for anything more
    // Enough rows to need more pages than the file has.
    for (int i = 0; i < 400; ++i) store->setString("Level" + std::to_string(i), std::string(100, 'x'));
    store->setInt("TotalCoin", 850);
    // Each of these saves fails. They must neither drop the pending changes nor log the same
    // trouble again.
    for (int frame = 0; frame < 3; ++frame) store->save();
    EXPECT_NE(store->saveError(), "");
    // The 400 levels and TotalCoin make 401: a key counts once, however many saves have failed.
    EXPECT_EQ(store->unsavedCount(), 401u);
    EXPECT_EQ(store->getInt("TotalCoin"), 850);  // the game reads what it wrote
    EXPECT_EQ(log.lines().size(), 1u) << "said once, not every frame";
    store->limitPages(0);  // space again: the next save writes all of it
    store->save();
    EXPECT_EQ(store->saveError(), "");
    EXPECT_EQ(store->unsavedCount(), 0u);
    // Closes the store before reopening. Nothing was pending any more, so what is read next comes
    // from the save above and not from the one on destruction.
    store.reset();
    auto again = Store::open(dir);
    EXPECT_EQ(again->getInt("TotalCoin"), 850);
    EXPECT_EQ(again->getString("Level399"), std::string(100, 'x'));
}

TEST_F(StoreTest, UnwritableDirectoryThrows) {
    fs::create_directories(dir);
    std::ofstream(dir / "plainfile") << "x";
    try {
        // A directory cannot be made below a regular file, whatever the user's rights, so this
        // fails even for root, where a read-only directory would not.
        Store::open(dir / "plainfile" / "sub");
        FAIL() << "expected StoreError";
    } catch (const engine::StoreError& e) {
        EXPECT_NE(std::string(e.what()).find("plainfile"), std::string::npos) << e.what();
    }
}

}  // namespace
