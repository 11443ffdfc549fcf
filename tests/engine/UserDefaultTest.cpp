/*
 * Checks a key-value store against real SQLite files: typed values, defaults, flushing, lock
 * refusal, kills, the journal and damaged files. The fixture points FileUtils at a temporary
 * directory before the store is first asked for, and a test drops or resets the instance whenever
 * it wants the file opened again. Setters change what getters return at once, while flush carries
 * the pending changes to disk, so the tests compare three views: the live instance, a reopened
 * one, and the file read through a separate connection.
 */
#include "engine/UserDefault.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/Clock.h"
#include "engine/FileUtils.h"
#include "engine/StoreJournal.h"

namespace fs = std::filesystem;
using engine::Clock;
using engine::FileUtils;
using engine::UserDefault;

namespace {

class UserDefaultTest : public ::testing::Test {
protected:
    // The process id and test name in the path keep parallel runs apart. An instance left from
    // earlier is dropped before the path changes, so the next getInstance opens its store inside
    // dir.
    void SetUp() override {
        dir = fs::temp_directory_path() / ("pindora_ud_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        UserDefault::destroyInstance();
        FileUtils::resetInstance();
        FileUtils::getInstance().setWritablePath(dir.string());
    }
    // The store goes first, while its directory still exists. The clock is put back because some
    // tests pin it, and it is shared by the whole process.
    void TearDown() override {
        UserDefault::destroyInstance();
        FileUtils::resetInstance();
        Clock::useSystemTime();
        fs::remove_all(dir);
    }
    fs::path storePath() const { return dir / UserDefault::kFileName; }

    static std::string readFile(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    static void writeFile(const fs::path& p, const std::string& bytes) {
        std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
    }
    // Counts rows with a second connection, as another process would see the file.
    int rowsOnDisk() const {
        sqlite3* db = nullptr;
        sqlite3_open_v2(storePath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* stmt = nullptr;
        // Stays -1 when the file cannot be opened or has no kv table, so a failure is not mistaken
        // for an empty table, which gives 0.
        int rows = -1;
        if (sqlite3_prepare_v2(db, "SELECT count(*) FROM kv", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            rows = sqlite3_column_int(stmt, 0);
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return rows;
    }

    fs::path dir;
};

TEST_F(UserDefaultTest, ValuesOfEveryTypeSurviveAReopen) {
    // At SQLite's default page size of 4096 bytes, 20 KB does not fit in one page and must spill
    // over several.
    const std::string large(20 * 1024, 'x');
    // Pasted into SQL text, the quote would end the literal and run the DROP. It is used as both
    // key and value, so both have to be passed as data.
    const std::string hostile = "it's \"quoted\"'); DROP TABLE kv; --";
    {
        auto& ud = UserDefault::getInstance();
        EXPECT_TRUE(ud.isPersistent());
        ud.setBoolForKey("flag", true);
        ud.setIntegerForKey("min", INT_MIN);
        ud.setIntegerForKey("max", INT_MAX);
        ud.setFloatForKey("float", 0.25f);
        ud.setDoubleForKey("double", 1.0 / 3.0);
        ud.setStringForKey("empty", "");
        ud.setStringForKey("chinese", "处理中...");
        ud.setStringForKey("large", large);
        ud.setStringForKey(hostile, hostile);
        // Flushed before it is deleted, so the second flush has to remove a stored row and not
        // merely cancel a pending set.
        ud.setIntegerForKey("gone", 7);
        ASSERT_TRUE(ud.flush());
        ud.deleteValueForKey("gone");
        ASSERT_TRUE(ud.flush());
    }
    // From here values come from the file. The block above keeps the reference to the old instance
    // from being used after the reset.
    auto& ud = UserDefault::resetInstance();
    EXPECT_TRUE(ud.getBoolForKey("flag"));
    EXPECT_EQ(ud.getIntegerForKey("min"), INT_MIN);
    EXPECT_EQ(ud.getIntegerForKey("max"), INT_MAX);
    EXPECT_EQ(ud.getFloatForKey("float"), 0.25f);
    // One third has no short decimal form, so exact equality holds only if no digits are lost on
    // the way to disk and back.
    EXPECT_EQ(ud.getDoubleForKey("double"), 1.0 / 3.0);
    EXPECT_TRUE(ud.hasKey("empty"));
    // A stored empty string is a value, not an absence, so the default must not replace it.
    EXPECT_EQ(ud.getStringForKey("empty", "default"), "");
    EXPECT_EQ(ud.getStringForKey("chinese"), "处理中...");
    EXPECT_EQ(ud.getStringForKey("large"), large);
    EXPECT_EQ(ud.getStringForKey(hostile), hostile);
    EXPECT_FALSE(ud.hasKey("gone"));
    EXPECT_EQ(ud.getIntegerForKey("gone", -1), -1);
}

TEST_F(UserDefaultTest, GettersFallBackToTheDefaultWhenTheValueDoesNotFit) {
    auto& ud = UserDefault::getInstance();
    ud.setStringForKey("number", "42");
    ud.setStringForKey("words", "42 apples");
    ud.setStringForKey("blank", "");
    ud.setDoubleForKey("huge", 1e12);
    ud.setIntegerForKey("int", -3);
    struct Case {
        const char* key;
        int asInt;
        std::string asString;
    };
    // An integer is read from text only if the whole text is a number: "42" gives 42, "42 apples"
    // the default 99. 1e12 is above INT_MAX, so it gives 99 as well instead of a wrapped value.
    const Case cases[] = {
        {"number", 42, "42"}, {"words", 99, "42 apples"}, {"blank", 99, ""},
        {"huge", 99, "1e+12"}, {"int", -3, "-3"}, {"absent", 99, "dflt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(ud.getIntegerForKey(c.key, 99), c.asInt);
        EXPECT_EQ(ud.getStringForKey(c.key, "dflt"), c.asString);
    }
    EXPECT_TRUE(ud.getBoolForKey("int"));
    // Text that is no number has no truth value, so the answer follows the default; asking with
    // both defaults tells that apart from a fixed result.
    EXPECT_TRUE(ud.getBoolForKey("words", true));
    EXPECT_FALSE(ud.getBoolForKey("words", false));
}

TEST_F(UserDefaultTest, ChangesReachTheFileOnlyWhenFlushedAndTogether) {
    auto& ud = UserDefault::getInstance();
    ud.setIntegerForKey("a", 1);
    ud.setIntegerForKey("b", 2);
    ud.setIntegerForKey("a", 3);
    EXPECT_TRUE(ud.hasPendingChanges());
    EXPECT_EQ(ud.getIntegerForKey("a"), 3);
    // Zero and not -1: opening the store has already created the table, and only the rows wait for
    // the flush.
    EXPECT_EQ(rowsOnDisk(), 0);
    ASSERT_TRUE(ud.flush());
    EXPECT_FALSE(ud.hasPendingChanges());
    // Three sets but two rows, since the second set of "a" replaces the first.
    EXPECT_EQ(rowsOnDisk(), 2);
    ASSERT_TRUE(ud.flush());
    EXPECT_EQ(rowsOnDisk(), 2);
}

TEST_F(UserDefaultTest, AFlushRefusedByAnotherWriterKeepsItsChangesForTheNextFlush) {
    auto& ud = UserDefault::getInstance();
    ud.setIntegerForKey("diamonds", 10);
    ASSERT_TRUE(ud.flush());
    // With no wait, the flush below is refused at once instead of holding the test up until a
    // timeout.
    ud.setLockWait(0);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(storePath().c_str(), &other), SQLITE_OK);
    // IMMEDIATE takes the write lock straight away, without this connection having to write
    // anything.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    ud.setIntegerForKey("diamonds", 25);
    ud.setStringForKey("items", "{\"refresh\":1}");
    auto refused = ud.flush();
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.error().find("locked"), std::string::npos) << refused.error();
    EXPECT_TRUE(ud.hasPendingChanges());
    // The getter answers with the unsaved 25, although the last value committed to the file is 10.
    EXPECT_EQ(ud.getIntegerForKey("diamonds"), 25);

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    ASSERT_TRUE(ud.flush());
    auto& reopened = UserDefault::resetInstance();
    EXPECT_EQ(reopened.getIntegerForKey("diamonds"), 25);
    EXPECT_EQ(reopened.getStringForKey("items"), "{\"refresh\":1}");
}

TEST_F(UserDefaultTest, AKillInTheMiddleOfFlushesKeepsEveryFlushedValue) {
    int expectedLast = -1;
    // The rounds share one store: each child carries on after the last value it finds, so later
    // rounds also check the rows that earlier kills left behind.
    for (int killAfter : {40, 173, 411}) {
        SCOPED_TRACE(killAfter);
        // Done before the fork because an SQLite connection must not be carried into a child
        // process. Parent and child then open their own.
        UserDefault::destroyInstance();
        int ack[2];
        ASSERT_EQ(::pipe(ack), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ack[0]);
            auto& ud = UserDefault::getInstance();
            int next = ud.getIntegerForKey("last", -1) + 1;
            for (int i = next; i < next + 1000000; ++i) {
                ud.setIntegerForKey("k" + std::to_string(i), i);
                // The length follows from i, which ties the payload to "last": were only part of a
                // flush kept, the two would disagree.
                ud.setStringForKey("payload", std::string(static_cast<size_t>(i % 4096), 'p'));
                ud.setIntegerForKey("last", i);
                // The number is sent only after its flush succeeded, so whatever the parent has
                // read must be on disk. _exit leaves without running the test framework's or the
                // store's cleanup in the child.
                if (!ud.flush() || ::write(ack[1], &i, sizeof i) != sizeof i) ::_exit(3);
            }
            ::_exit(0);
        }
        ::close(ack[1]);
        // The parent has closed its own write end, so a child that exits early shows up as end of
        // file and a short read, not as an endless wait.
        int acked = -1;
        for (int n = 0; n < killAfter; ++n) {
            // A bound, not a pause: a child stuck for this long has failed.
            pollfd ready{ack[0], POLLIN, 0};
            if (::poll(&ready, 1, 60000) != 1 || ::read(ack[0], &acked, sizeof acked) != sizeof acked) {
                ::kill(child, SIGKILL);
                ::waitpid(child, nullptr, 0);
                ::close(ack[0]);
                FAIL() << "the writer stopped after " << n << " flushes";
            }
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(ack[0]);
        // Confirms that the child died from the signal and did not leave by itself through one of
        // its _exit calls.
        ASSERT_TRUE(WIFSIGNALED(status));

        auto& ud = UserDefault::getInstance();
        ASSERT_TRUE(ud.isPersistent());
        EXPECT_EQ(ud.getMovedAsidePath(), "");
        int last = ud.getIntegerForKey("last", -1);
        // May be larger than acked: the child goes on flushing until the signal lands, and can die
        // between a commit and its write to the pipe. After 40 reads in the first round acked is
        // 39, and last is 39 or more.
        EXPECT_GE(last, acked);
        for (int i = 0; i <= last; ++i) ASSERT_EQ(ud.getIntegerForKey("k" + std::to_string(i), -1), i) << i;
        // If last is 5000, the payload must have 5000 - 4096 = 904 characters.
        EXPECT_EQ(ud.getStringForKey("payload").size(), static_cast<size_t>(last % 4096));
        EXPECT_GT(last, expectedLast);
        expectedLast = last;
    }
}

TEST_F(UserDefaultTest, TheJournalRecordsEachFlushBeforeAndAfterItCommitsAndMarksACutRecord) {
    const fs::path journal = dir / "journal.txt";
    // Has no closing newline, so the journal must end this line and add "torn" before its own
    // first record.
    writeFile(journal, "begin\t9\nset\tlevelStates\ts\t{\"lev");  // cut short by a kill
    ::setenv(engine::StoreJournal::kEnvironmentVariable, journal.c_str(), 1);
    auto& ud = UserDefault::getInstance();
    ud.setIntegerForKey("diamonds", 10);
    // Tab and newline separate fields and lines in the journal and backslash marks an escape, so
    // all three must come out escaped.
    ud.setStringForKey("name", "a\tb\\c\nd");
    ud.setDoubleForKey("ratio", 0.5);
    ASSERT_TRUE(ud.flush());
    ASSERT_TRUE(ud.flush());  // nothing pending: nothing recorded
    ud.deleteValueForKey("name");
    ud.setLockWait(0);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(storePath().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_FALSE(ud.flush());  // refused: begun, never committed
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    ASSERT_TRUE(ud.flush());
    ::unsetenv(engine::StoreJournal::kEnvironmentVariable);
    // Numbering starts at 1 for the new instance despite the old 9. The refused flush used up 2
    // and has no "committed" line; its delete stayed pending and is recorded again under 3.
    EXPECT_EQ(readFile(journal),
              "begin\t9\nset\tlevelStates\ts\t{\"lev\ntorn\n"
              "begin\t1\nset\tdiamonds\ti\t10\nset\tname\ts\ta\\tb\\\\c\\nd\nset\tratio\td\t0.5\ncommitted\t1\n"
              "begin\t2\ndelete\tname\n"
              "begin\t3\ndelete\tname\ncommitted\t3\n");
}

// A real store holding many rows, as bytes.
std::string storeBytes(const fs::path& dir) {
    fs::path scratch = dir / "scratch";
    fs::create_directories(scratch);
    // The instance must be reset after this change of path, or the rows would go to the store in
    // dir. The path is put back before returning.
    FileUtils::getInstance().setWritablePath(scratch.string());
    {
        auto& ud = UserDefault::resetInstance();
        for (int i = 0; i < 400; ++i) ud.setStringForKey("key" + std::to_string(i), std::string(100, 'v'));
        (void)ud.flush();
        UserDefault::destroyInstance();
    }
    // Closing the last connection checkpoints the journal into the main file.
    std::ifstream in(scratch / UserDefault::kFileName, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    FileUtils::getInstance().setWritablePath(dir.string());
    return bytes;
}

std::string damagedPageBytes(const fs::path& dir) {
    std::string bytes = storeBytes(dir);
    // Overwrites bytes 4112 to 4695, at most 584 of them, and leaves the first 4096 alone, so the
    // file still begins with a proper SQLite header.
    for (size_t i = 4096 + 16; i < 4096 + 600 && i < bytes.size(); ++i) bytes[i] = static_cast<char>(0xA5);
    return bytes;
}

std::string truncatedStoreBytes(const fs::path& dir) {
    std::string bytes = storeBytes(dir);
    // Keeps the header and the first half. The extra 100 bytes make the cut fall inside a page,
    // not on a boundary.
    return bytes.substr(0, bytes.size() / 2 + 100);
}

// A sound SQLite file with someone else's table: it opens without error, so only a look at its
// contents shows that it is not this store.
std::string foreignDatabaseBytes(const fs::path& dir) {
    fs::path path = dir / "foreign.db";
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES ('a', 1)", nullptr,
                 nullptr, nullptr);
    sqlite3_close(db);
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

TEST_F(UserDefaultTest, ADamagedStoreIsMovedAsideAndAFreshOneUsed) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The truncated header needs its explicit length of 18, because the text holds NUL bytes and
    // would otherwise stop at the first. The three built rows run before the loop and use the
    // UserDefault instance and the directory themselves.
    const Case cases[] = {
        {"text", "this is not a database, it is a shopping list\n"},
        {"truncated header", std::string("SQLite format 3\0\x10\x00", 18)},
        {"damaged page", damagedPageBytes(dir)},
        {"cut in half", truncatedStoreBytes(dir)},
        {"foreign database", foreignDatabaseBytes(dir)},
    };
    Clock::setNow(1704164645);  // 2024-01-02 03:04:05 UTC
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UserDefault::destroyInstance();
        // Clears the store, its side files and the copy moved aside by the previous case. With the
        // clock pinned, a leftover copy would hold the expected name and push the next one to a
        // "-1" suffix.
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().filename().string().starts_with("profile")) fs::remove_all(entry.path());
        writeFile(storePath(), c.bytes);

        ::testing::internal::CaptureStderr();
        auto& ud = UserDefault::getInstance();
        std::string warning = ::testing::internal::GetCapturedStderr();

        const fs::path aside = dir / "profile.sqlite3.corrupt-20240102-030405";
        EXPECT_EQ(ud.getMovedAsidePath(), aside.string());
        // The damaged file must be kept byte for byte, so that its data can still be examined.
        EXPECT_EQ(readFile(aside), c.bytes);
        EXPECT_NE(warning.find("warning: " + storePath().string()), std::string::npos) << warning;
        EXPECT_NE(warning.find(aside.string()), std::string::npos) << warning;

        ASSERT_TRUE(ud.isPersistent());
        ud.setIntegerForKey("fresh", 1);
        ASSERT_TRUE(ud.flush());
        EXPECT_EQ(UserDefault::resetInstance().getIntegerForKey("fresh"), 1);
        // The path describes only the opening that moved a file; reopening the fresh store moves
        // nothing.
        EXPECT_EQ(UserDefault::getInstance().getMovedAsidePath(), "");
    }
}

TEST_F(UserDefaultTest, AnEmptyFileIsTakenAsAFreshStore) {
    writeFile(storePath(), "");
    ::testing::internal::CaptureStderr();
    auto& ud = UserDefault::getInstance();
    // SQLite itself treats a file of zero bytes as an empty database, so there is nothing to warn
    // about or move aside.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(ud.getMovedAsidePath(), "");
    ud.setIntegerForKey("k", 3);
    ASSERT_TRUE(ud.flush());
    EXPECT_EQ(UserDefault::resetInstance().getIntegerForKey("k"), 3);
}

TEST_F(UserDefaultTest, SecondDamagedStoreOnTheSameSecondGetsItsOwnName) {
    Clock::setNow(1704164645);
    for (const char* expected : {"profile.sqlite3.corrupt-20240102-030405", "profile.sqlite3.corrupt-20240102-030405-1"}) {
        UserDefault::destroyInstance();
        // Removes only the store, so the first round's copy stays and occupies the plain name when
        // the second round needs it.
        fs::remove(storePath());
        // The expected name is part of the contents, so the check below shows which round a copy
        // belongs to.
        writeFile(storePath(), std::string("garbage ") + expected);
        ::testing::internal::CaptureStderr();
        auto& ud = UserDefault::getInstance();
        (void)::testing::internal::GetCapturedStderr();
        EXPECT_EQ(ud.getMovedAsidePath(), (dir / expected).string());
        EXPECT_EQ(readFile(dir / expected), std::string("garbage ") + expected);
    }
}

TEST_F(UserDefaultTest, AStoreThatCannotBeCreatedKeepsValuesInMemoryAndReportsEachFlush) {
    writeFile(dir / "blocker", "a file where the data directory should be");
    // A path that runs through a regular file cannot be created whatever the user's permissions,
    // so the failure is the same for root.
    FileUtils::getInstance().setWritablePath((dir / "blocker" / "pindora").string());
    ::testing::internal::CaptureStderr();
    auto& ud = UserDefault::getInstance();
    std::string warning = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(ud.isPersistent());
    EXPECT_NE(warning.find("changes will not be saved"), std::string::npos) << warning;

    ud.setIntegerForKey("diamonds", 5);
    EXPECT_EQ(ud.getIntegerForKey("diamonds"), 5);
    auto flushed = ud.flush();
    ASSERT_FALSE(flushed);
    EXPECT_NE(flushed.error().find("profile.sqlite3"), std::string::npos) << flushed.error();
    // The failed flush keeps its changes pending, which is what makes the destroy below report
    // them as lost.
    EXPECT_TRUE(ud.hasPendingChanges());
    EXPECT_EQ(readFile(dir / "blocker"), "a file where the data directory should be");
    ::testing::internal::CaptureStderr();
    // Destroyed here and not left to TearDown, so the message falls inside the captured output.
    UserDefault::destroyInstance();
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("unsaved changes lost"), std::string::npos);
}

}  // namespace
