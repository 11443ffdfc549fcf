/*
 * Checks how FileUtils turns a name into a path, reads and writes files, and remembers lookups,
 * using a small tree of real files in the system's temporary folder. The fixture builds two asset
 * roots, a and b, that both hold levels/1.json with different text, so the path or the text shows
 * which root answered. FileUtils is one shared instance, so the fixture drops it before and after
 * a test, and roots or search paths set by one test don't reach the next. Search paths are left to
 * the tests themselves.
 */
#include "engine/FileUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace fs = std::filesystem;
using engine::FileUtils;

namespace {

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep tests that run at the same time in separate
        // folders.
        root = fs::temp_directory_path() / ("pindora_fu_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run with the same process id may have left; removing a folder
        // that isn't there is no error.
        fs::remove_all(root);
        fs::create_directories(root / "a" / "levels");
        fs::create_directories(root / "b" / "levels");
        fs::create_directories(root / "b" / "ui");
        write(root / "a" / "levels" / "1.json", "from-a");
        write(root / "b" / "levels" / "1.json", "from-b");
        write(root / "b" / "ui" / "x.csb", "layout");
        write(root / "b" / "top.txt", "top");
        FileUtils::resetInstance();
        FileUtils::getInstance().setAssetRoots({(root / "a").string(), (root / "b").string()});
    }
    void TearDown() override {
        fs::remove_all(root);
        FileUtils::resetInstance();
    }
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file, so the text is on disk before the next lookup. FileUtils isn't told of these writes.
    static void write(const fs::path& p, const std::string& text) { std::ofstream(p) << text; }
    fs::path root;
};

TEST_F(FileUtilsTest, SearchPathsThenRootsInOrder) {
    auto& fu = FileUtils::getInstance();
    fu.addSearchPath("ui");
    fu.addSearchPath("levels");
    struct Case {
        const char* name;
        const char* expect;  // "" = not found
    } cases[] = {
        {"1.json", "a/levels/1.json"},  // first root wins within a search path
        {"x.csb", "b/ui/x.csb"},
        {"top.txt", "b/top.txt"},  // the root itself is tried last
        {"levels/1.json", "a/levels/1.json"},
        {"missing.json", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        // For "1.json", neither a nor b has it under ui, so the search moves on to levels and
        // stops at a/levels/1.json. "levels/1.json" matches under neither search path and is found
        // from root a itself.
        std::string got = fu.fullPathForFilename(c.name);
        // Not-found cases need their own branch, since joining root with "" would still give a
        // path instead of an empty string.
        if (*c.expect == 0)
            EXPECT_EQ(got, "") << c.name;
        else
            EXPECT_EQ(got, (root / c.expect).string()) << c.name;
    }
}

TEST_F(FileUtilsTest, ARelativeRootIsTakenFromTheWorkingDirectoryOnce) {
    // The working directory belongs to the whole process, so it is kept here and put back at the
    // end for the tests that follow.
    const fs::path before = fs::current_path();
    fs::current_path(root);
    auto& fu = FileUtils::getInstance();
    fu.setAssetRoots({"b", "./a/"});
    fu.addSearchPath("ui");
    const std::string found = fu.fullPathForFilename("x.csb");
    // Moving away before the checks shows that the roots no longer depend on the working
    // directory: "b" read from here would mean /b.
    fs::current_path("/");
    // "./a/" loses its leading "./" but keeps its closing slash, which is why the expected root is
    // built from "a/".
    EXPECT_EQ(fu.getAssetRoots(), (std::vector<std::string>{(root / "b").string(), (root / "a/").string()}));
    EXPECT_EQ(found, (root / "b" / "ui" / "x.csb").string());
    // A found path names its file from anywhere, so looking it up again finds it.
    EXPECT_EQ(fu.fullPathForFilename(found), found);
    EXPECT_EQ(fu.fullPathForFilename("top.txt"), (root / "b" / "top.txt").string());
    fs::current_path(before);
}

TEST_F(FileUtilsTest, ReadsWholeFilesAndNamesMissingOnes) {
    auto& fu = FileUtils::getInstance();
    fu.addSearchPath("levels");
    auto ok = fu.getStringFromFile("1.json");
    ASSERT_TRUE(ok.ok());
    EXPECT_EQ(*ok, "from-a");
    // An empty file is a successful read of empty text, so callers must use ok(), not the text, to
    // tell it from a failed one.
    write(root / "b" / "empty.txt", "");
    auto empty = fu.getStringFromFile("empty.txt");
    ASSERT_TRUE(empty.ok());
    EXPECT_EQ(*empty, "");
    auto missing = fu.getStringFromFile("levels/404.json");
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.error().find("levels/404.json"), std::string::npos);
}

TEST_F(FileUtilsTest, WritableDirectoryIsCreatedAndWritesReplaceWhole) {
    auto& fu = FileUtils::getInstance();
    fu.setWritablePath((root / "data" / "nested").string());
    std::string dir = fu.getWritablePath();
    EXPECT_EQ(dir.back(), '/');
    // Neither data nor nested existed when the path was set, so both levels must have been made by
    // now.
    EXPECT_TRUE(fs::is_directory(dir));
    std::string file = dir + "cap.png";
    ASSERT_TRUE(fu.writeStringToFile("one", file).ok());
    ASSERT_TRUE(fu.writeStringToFile("two", file).ok());
    EXPECT_EQ(*fu.getStringFromFile(file), "two");
    EXPECT_FALSE(fs::exists(file + ".tmp"));
    EXPECT_TRUE(fu.removeFile(file));
    EXPECT_FALSE(fu.isFileExist(file));
}

// Where a name was found is remembered: a file removed, or written through
// FileUtils in front of it, is seen on the next lookup; one made in front by
// other means once purgeCachedEntries announces it.
TEST_F(FileUtilsTest, RememberedNamesFollowTheFiles) {
    auto& fu = FileUtils::getInstance();
    fu.addSearchPath("ui");
    fu.addSearchPath("levels");
    const std::string inA = (root / "a" / "levels" / "1.json").string();
    const std::string inB = (root / "b" / "levels" / "1.json").string();
    // ui is the first search path and a the first root, so a file here comes ahead of both others.
    const std::string front = (root / "a" / "ui" / "1.json").string();
    ASSERT_EQ(fu.fullPathForFilename("1.json"), inA);

    // Removed without telling FileUtils: the remembered path no longer holds, and the search goes
    // on to root b.
    fs::remove(inA);
    EXPECT_EQ(fu.fullPathForFilename("1.json"), inB);
    fs::create_directories(root / "a" / "ui");
    ASSERT_TRUE(fu.writeStringToFile("front", front).ok());
    EXPECT_EQ(fu.fullPathForFilename("1.json"), front);
    EXPECT_TRUE(fu.removeFile(front));
    EXPECT_EQ(fu.fullPathForFilename("1.json"), inB);

    // This write bypasses FileUtils, and the remembered b/levels/1.json still exists, so that
    // answer stands until the purge.
    write(front, "other");
    EXPECT_EQ(fu.fullPathForFilename("1.json"), inB);
    fu.purgeCachedEntries();
    EXPECT_EQ(fu.fullPathForFilename("1.json"), front);

    // Never found, so never remembered: a file that appears is found at once.
    EXPECT_EQ(fu.fullPathForFilename("late.csb"), "");
    write(root / "b" / "ui" / "late.csb", "late");
    EXPECT_EQ(fu.fullPathForFilename("late.csb"), (root / "b" / "ui" / "late.csb").string());

    // New search paths or roots are searched at once.
    fu.setSearchPaths({"levels"});
    EXPECT_EQ(fu.fullPathForFilename("1.json"), inB);
    write(inA, "again");
    fu.setAssetRoots({(root / "a").string()});
    EXPECT_EQ(fu.fullPathForFilename("1.json"), inA);
}

// A layout asked for as "x.csb" and kept as "x.json": the pair is remembered
// (one stat call a lookup), without changing what the ".csb" name alone finds.
TEST_F(FileUtilsTest, ANameOrItsAlternativeIsRememberedAsAPair) {
    auto& fu = FileUtils::getInstance();
    fu.addSearchPath("ui");
    const std::string csb = (root / "b" / "ui" / "x.csb").string();
    const std::string json = (root / "b" / "ui" / "y.json").string();
    write(json, "layout");
    EXPECT_EQ(fu.fullPathForFilename("x.csb", "x.json"), csb) << "the name itself comes first";
    EXPECT_EQ(fu.fullPathForFilename("y.csb", "y.json"), json);
    // Asked a second time on purpose, so that the remembered pair has to give the same answer as
    // the search did.
    EXPECT_EQ(fu.fullPathForFilename("y.csb", "y.json"), json);
    EXPECT_EQ(fu.fullPathForFilename("y.csb"), "") << "the name alone is not taken for its alternative";
    EXPECT_EQ(fu.fullPathForFilename("z.csb", "z.json"), "");

    fs::remove(json);
    EXPECT_EQ(fu.fullPathForFilename("y.csb", "y.json"), "") << "a removed file fails the confirmation";
    // The failed lookup just before must not stick: the pair now resolves to its first name.
    write(root / "b" / "ui" / "y.csb", "late");
    EXPECT_EQ(fu.fullPathForFilename("y.csb", "y.json"), (root / "b" / "ui" / "y.csb").string());
}

// The answer is worked out from the program's path: up from bin to the prefix, then into
// share/pindora. The program file itself is not created here, so the folders alone decide.
TEST_F(FileUtilsTest, AnInstalledProgramFindsTheAssetTreeBesideItsBinFolder) {
    const fs::path prefix = root / "prefix";
    const std::string program = (prefix / "bin" / "pindora").string();
    fs::create_directories(prefix / "share" / "pindora" / "ui");
    EXPECT_EQ(FileUtils::installedAssetRoot(program), "") << "no level folder: not our asset tree";
    fs::create_directories(prefix / "share" / "pindora" / "levels");
    EXPECT_EQ(FileUtils::installedAssetRoot(program), (prefix / "share" / "pindora").string());
    EXPECT_EQ(FileUtils::installedAssetRoot((root / "elsewhere" / "pindora").string()), "");
}

}  // namespace
