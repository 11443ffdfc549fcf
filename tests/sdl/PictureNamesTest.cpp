// Picture names remembered between frames: the answer must stay the one a
// fresh lookup would give, apart from files changing on disk until forget().
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/FileUtils.h"
#include "engine/SpriteFrameCache.h"
#include "engine/sdl/PictureNames.h"

namespace fs = std::filesystem;
using engine::sdl::PictureNames;
using engine::sdl::PictureRef;

namespace {

// Gives each test an empty asset root with a ui search folder. FileUtils and SpriteFrameCache are
// process-wide, so they are reset on both sides of a test to keep roots and frames from leaking
// into the next.
class PictureNamesTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() /
               (std::string("pindora-picture-names-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted earlier run may have left, since copy_file fails when the
        // target exists.
        fs::remove_all(root);
        fs::create_directories(root / "ui");
        engine::FileUtils::resetInstance();
        engine::FileUtils::getInstance().setAssetRoots({root.string()});
        engine::FileUtils::getInstance().addSearchPath("ui");
        engine::SpriteFrameCache::resetInstance();
    }
    void TearDown() override {
        engine::SpriteFrameCache::resetInstance();
        engine::FileUtils::resetInstance();
        fs::remove_all(root);
    }
    void addPicture(const std::string& name) {
        fs::copy_file(fs::path(PINDORA_FIXTURE_DIR) / "engine/ui/button.png", root / "ui" / name);
    }

    fs::path root;
    // gtest builds a new fixture object for each test, so nothing is remembered at the start.
    PictureNames names;
};

TEST_F(PictureNamesTest, FilesAreRememberedUntilForgotten) {
    addPicture("found.png");
    PictureRef ref;
    ASSERT_TRUE(names.resolve("found.png", ref));
    EXPECT_EQ(ref.imagePath, (root / "ui" / "found.png").string());
    // The source rectangle of a plain file is the whole picture, here the 120x48 button.
    EXPECT_EQ(ref.source.size.width, 120);
    EXPECT_EQ(ref.source.size.height, 48);
    EXPECT_FALSE(names.resolve("later.png", ref));

    // Remembered: no new look at the disk until forget().
    fs::remove(root / "ui" / "found.png");
    addPicture("later.png");
    PictureRef again;
    // Both kinds of answer are held: the hit survives the deletion of its file, and the miss
    // survives the arrival of one.
    ASSERT_TRUE(names.resolve("found.png", again));
    EXPECT_EQ(again.imagePath, ref.imagePath);
    EXPECT_FALSE(names.resolve("later.png", again));

    names.forget();
    EXPECT_FALSE(names.resolve("found.png", again));
    ASSERT_TRUE(names.resolve("later.png", again));
    EXPECT_EQ(again.imagePath, (root / "ui" / "later.png").string());
}

TEST_F(PictureNamesTest, ASpriteFrameAddedLaterWinsOverARememberedFileOrMiss) {
    addPicture("both.png");
    PictureRef ref;
    ASSERT_TRUE(names.resolve("both.png", ref));
    ASSERT_FALSE(names.resolve("frame-only.png", ref));

    // forget() is deliberately not called in this test: a change in the frame cache has to show
    // through on its own, over a remembered hit (both.png) as well as a remembered miss
    // (frame-only.png).
    auto* cache = engine::SpriteFrameCache::getInstance();
    for (const char* name : {"both.png", "frame-only.png"})
        cache->addSpriteFrame(engine::SpriteFrame::create(name, "/sheets/atlas.webp", {4, 8, 16, 32}), name);
    for (const char* name : {"both.png", "frame-only.png"}) {
        ASSERT_TRUE(names.resolve(name, ref)) << name;
        EXPECT_EQ(ref.imagePath, "/sheets/atlas.webp") << name;
        // The frame rectangle is x 4, y 8, width 16, height 32, so checking x and height catches
        // swapped fields.
        EXPECT_EQ(ref.source.origin.x, 4) << name;
        EXPECT_EQ(ref.source.size.height, 32) << name;
    }

    // The atlas going leaves the file answer, found again rather than a stale frame.
    engine::SpriteFrameCache::resetInstance();
    ASSERT_TRUE(names.resolve("both.png", ref));
    EXPECT_EQ(ref.imagePath, (root / "ui" / "both.png").string());
    EXPECT_FALSE(names.resolve("frame-only.png", ref));
}

}  // namespace
