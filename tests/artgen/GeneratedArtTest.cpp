// Checks the pictures, atlases and armatures the build generates against the
// names the game's own tables ask for, read back through the engine's loaders.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/GlobalGameLayerTables.h"
#include "core/GlobalGoalTables.h"
#include "core/GlobalNames.h"
#include "core/GlobalPropTables.h"
#include "core/GlobalStarTables.h"
#include "engine/ArmatureData.h"
#include "engine/FileUtils.h"
#include "engine/ImageInfo.h"
#include "engine/MiniXml.h"
#include "engine/ParticleSystem.h"
#include "engine/SpriteFrameCache.h"
#include "profile/Achievements.h"

namespace {

using engine::ArmatureDataManager;
using engine::FileUtils;
using engine::SpriteFrameCache;

// The atlases the level scene loads before it builds the board.
const char* const kLevelAtlases[] = {"stars.plist",         "fallingAnimation.plist", "explosionAnimation.plist",
                                     "texts.plist",         "uiAnimation.plist",      "trails.plist",
                                     "GameLayerPlist.plist"};

// The fixture gives each test fresh file, sprite-frame and armature singletons that look in the
// build's asset directory, so a test sees what the build produced and nothing left by an earlier
// test. Tests take names from the game's tables and check them through the frame cache, through
// pictureSize() for files, or through animation() for armatures. Both helpers record their own
// failures without stopping the test, so a loop over many names goes on after a missing one.
class GeneratedArt : public ::testing::Test {
protected:
    void SetUp() override {
        FileUtils::resetInstance();
        // The build directory is the one root here, so a picture that exists just among the source
        // assets counts as missing. The layout test replaces this list because it needs both
        // places.
        FileUtils::getInstance().setAssetRoots({PINDORA_BUILD_ASSET_DIR});
        FileUtils::getInstance().setSearchPaths({"ui", "res", "levels", "fonts"});
        SpriteFrameCache::resetInstance();
        ArmatureDataManager::resetInstance();
    }
    // The singletons outlive the fixture object, so without these resets the next test in the same
    // process would start with cached frames and armatures, and with this test's roots.
    void TearDown() override {
        ArmatureDataManager::resetInstance();
        SpriteFrameCache::resetInstance();
        FileUtils::resetInstance();
    }

    // ASSERT_TRUE needs a function that returns void, and it leaves just this function. After an
    // atlas fails to load, the remaining atlases are skipped but the calling test goes on, so the
    // missing frames it then reports may all stem from this first failure.
    static void loadLevelAtlases() {
        for (const char* atlas : kLevelAtlases) {
            engine::Status loaded = SpriteFrameCache::getInstance()->addSpriteFramesWithFile(atlas);
            ASSERT_TRUE(loaded.ok()) << loaded.error();
        }
    }

    // Goes from name to full path, then to the file's bytes, then to the size read from them. A
    // failure at any stage is recorded with ADD_FAILURE, which unlike ASSERT may be used in a
    // function that returns a value. The test has therefore already failed when an empty Size
    // comes back, whatever the caller compares it with.
    static engine::Size pictureSize(const std::string& name) {
        const std::string path = FileUtils::getInstance().fullPathForFilename(name);
        if (path.empty()) {
            ADD_FAILURE() << name << ": not generated";
            return {};
        }
        engine::Result<std::string> bytes = FileUtils::getInstance().getStringFromFile(path);
        if (!bytes) {
            ADD_FAILURE() << bytes.error();
            return {};
        }
        engine::Result<engine::Size> size = engine::readImageSize(*bytes, path);
        if (!size) {
            ADD_FAILURE() << size.error();
            return {};
        }
        return *size;
    }

    // The two ways to fail are reported differently. An armature that does not load records a
    // failure here, while an armature without the wanted animation just gives nullptr, so callers
    // must test the result. They use the pointer after the local handle is gone, so it relies on
    // the armature staying loaded; do not keep it past TearDown(), which resets the manager.
    static const engine::ArmatureAnimationData* animation(const std::string& armature, const std::string& name) {
        auto data = ArmatureDataManager::getInstance()->load(armature);
        if (!data) {
            ADD_FAILURE() << data.error();
            return nullptr;
        }
        return (*data)->findAnimation(name);
    }
};

// Names are gathered from the tables first and looked up afterwards in one loop. EXPECT_NE does
// not stop that loop, so one run lists every missing frame.
TEST_F(GeneratedArt, EveryPictureTheTablesNameIsAFrameOfTheLevelAtlases) {
    loadLevelAtlases();
    std::vector<std::string> names = {Global::glueName, Global::starCloudName, GameLayerTables::boardForeground};
    // A star type maps to a list of pictures, so the whole list is appended; the goal, prop and
    // reward maps below hold one picture per key.
    for (const auto& [type, pictures] : Global::starImages) names.insert(names.end(), pictures.begin(), pictures.end());
    for (const auto& [goal, picture] : Global::goalImageMap) {
        names.push_back(picture);
        // A goal needs two frames: its plain picture and the same name with the completed prefix
        // in front.
        names.push_back(Global::goalCompletePrefix + picture);
    }
    for (const auto& [prop, picture] : Global::PropImageMap) names.push_back(picture);
    for (const auto& [reward, picture] : Global::RewardImageMap) names.push_back(picture);
    // Builds the suffixes "00" to "05" for both series of board pieces. The upper bound is
    // inclusive, so this asks for six pieces of each series.
    for (int piece = 0; piece <= 5; ++piece) {
        // Room for two digits and the terminating zero, which is enough for piece numbers up to
        // 99. snprintf would cut a longer number short instead of writing past the array.
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02d", piece);
        names.push_back(GameLayerTables::boardpiecePrefix + digits + ".webp");
        names.push_back(GameLayerTables::nostarpiecePrefix + digits + ".webp");
    }
    for (const std::string& name : names)
        EXPECT_NE(SpriteFrameCache::getInstance()->getSpriteFrameByName(name), nullptr) << "no frame " << name;
}

// Frames of one atlas must lie inside its sheet and never overlap, except identical frames, which share a place.
TEST_F(GeneratedArt, AtlasFramesLieInsideTheirSheetsWithoutOverlapping) {
    // The armature sheets are added to a copy of the level list, because they obey the same
    // packing rule although loadLevelAtlases() does not load them.
    std::vector<std::string> atlases;
    for (const char* atlas : kLevelAtlases) atlases.push_back(atlas);
    for (const char* shared : {"armatures/stars_scale1/texture.xml", "armatures/stars_scale0.2/texture.xml",
                               "armatures/hammer/texture.xml", "armatures/kenken/texture.xml"})
        atlases.push_back(shared);
    // The ASSERTs in this loop end the whole test, so after one unreadable or empty atlas the
    // later ones go unchecked. Frames that overlap or stick out are reported with EXPECT and do
    // not stop it.
    for (const std::string& atlas : atlases) {
        const std::string path = FileUtils::getInstance().fullPathForFilename(atlas);
        ASSERT_FALSE(path.empty()) << atlas;
        engine::Result<engine::XmlElement> root = engine::parseXml(*FileUtils::getInstance().getStringFromFile(path), path);
        ASSERT_TRUE(root.ok()) << root.error();
        // Keeps the final slash, so "a/b/texture.xml" gives "a/b/" and the sheet named in the
        // atlas is looked for beside it. A path without a slash gives an empty directory, since
        // npos + 1 wraps to 0.
        const std::string directory = path.substr(0, path.rfind('/') + 1);
        const engine::Size sheet = pictureSize(directory + *root->attribute("texture"));
        struct Box {
            int x, y, w, h;
        };
        std::vector<std::pair<std::string, Box>> boxes;
        for (const engine::XmlElement& f : root->children) {
            const Box b{std::stoi(*f.attribute("x")), std::stoi(*f.attribute("y")), std::stoi(*f.attribute("w")),
                        std::stoi(*f.attribute("h"))};
            // The right and bottom edges are exclusive, so a frame may touch the border of the
            // sheet: x = 100 with w = 28 just fits a sheet 128 wide.
            EXPECT_LE(b.x + b.w, sheet.width) << atlas << " " << *f.attribute("name");
            EXPECT_LE(b.y + b.h, sheet.height) << atlas << " " << *f.attribute("name");
            boxes.emplace_back(*f.attribute("name"), b);
        }
        // An atlas without frames would otherwise pass, as the loops below would have nothing to
        // compare.
        ASSERT_FALSE(boxes.empty()) << atlas;
        // Starting j at i + 1 compares each pair once and never a frame with itself.
        for (size_t i = 0; i < boxes.size(); ++i) {
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                const Box& a = boxes[i].second;
                const Box& b = boxes[j].second;
                // Sharing a place means the same corner and the same size. Two frames that start
                // at one corner but differ in size still count as overlapping.
                const bool same = a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
                // Two boxes are apart when one ends before the other begins on at least one axis.
                // Touching is allowed: a frame at x = 0 with w = 10 and another at x = 10 pass
                // because 0 + 10 <= 10.
                const bool apart = a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
                EXPECT_TRUE(same || apart) << atlas << ": " << boxes[i].first << " overlaps " << boxes[j].first;
            }
        }
    }
}

// What each kind of cell plays: its still and idle animations for every hit-point state it can be in,
// and the explosion.
struct CellCase {
    StarType type;
    // Each number is appended to the still and idle prefixes as it stands, so -1 asks for a name
    // that ends in "-1".
    std::vector<int> hitPoints;
    // When false, just the still animations are demanded, and a missing idle one is no failure.
    bool idles;
    // Complete animation names, needed once per armature whatever the hit points.
    std::vector<std::string> extra;
};

// A type without a row is not checked by the test below, so a new kind of cell has to be added
// here. As an example of what a row demands, the eagle's three hit-point states need three still
// and three idle animations plus "disappear", seven names for each of its armatures.
const CellCase kCells[] = {
    {StarType::None, {-1}, false, {}},
    {StarType::Empty, {-1}, false, {}},
    {StarType::Normal, {1}, true, {"disappear"}},
    {StarType::Grass, {-1}, false, {"disappear"}},
    {StarType::Eagle, {3, 2, 1}, true, {"disappear"}},
    {StarType::Egg, {-1}, true, {"disappear"}},
    {StarType::Rabbit, {1}, true, {"disappear", "rising"}},
    {StarType::Cage, {1, 2, 3, 4, 5}, true, {"disappear"}},
    {StarType::SnowBlock, {1, 2, 3, 4, 5}, true, {"disappear", "break1", "break2", "break3", "break4"}},
    {StarType::BridgeHorizontal, {1}, true, {"disappear"}},
    {StarType::BridgeVertical, {1}, true, {"disappear"}},
    {StarType::BridgeFourWay, {1}, true, {"disappear"}},
    {StarType::Hatchery, {-1}, false, {}},
    {StarType::IceBird1, {-1}, true, {"disappear", Global::icebirdMagic, Global::icebirdDisappear}},
    {StarType::IceBird2, {-1}, true, {"disappear", Global::icebirdMagic, Global::icebirdDisappear}},
    {StarType::IceBird3, {-1}, true, {"disappear", Global::icebirdMagic, Global::icebirdDisappear}},
    {StarType::Owl, {1}, true, {"disappear", Global::owlMagic, Global::owlMagicEnd}},
    {StarType::WoodBird, {1}, false, {"disappear"}},
};

TEST_F(GeneratedArt, EveryCellArmatureHasTheAnimationsItsCellPlays) {
    for (const CellCase& c : kCells) {
        // One type may be drawn by several armatures, and each must have the full set. at() throws
        // for a type the table does not know, which fails the test instead of skipping the row.
        for (const std::string& armature : Global::starArmatures.at(c.type)) {
            // A fresh copy for each armature, so the hit-point names added below do not pile up
            // from one armature to the next.
            std::vector<std::string> needed = c.extra;
            for (int hp : c.hitPoints) {
                needed.push_back(Global::starStillPrefix + std::to_string(hp));
                if (c.idles) needed.push_back(Global::starIdlePrefix + std::to_string(hp));
            }
            for (const std::string& name : needed)
                EXPECT_NE(animation(armature, name), nullptr)
                    << "armature " << armature << " (type " << static_cast<int>(c.type) << ") lacks " << name;
        }
    }
}

// The states are asked for by number from 0 to 31, so a gap in the series fails and names the
// missing state. The two effects live in an armature of their own.
TEST_F(GeneratedArt, FeatherCrownShowsEveryCollectedSetAndItsEffects) {
    for (int state = 0; state < 32; ++state)
        EXPECT_NE(animation("FeatherCrown", Global::featherStatePrefix + std::to_string(state)), nullptr) << state;
    EXPECT_NE(animation(Global::featherCrownEffectsArmName, Global::featherStateChange), nullptr);
    EXPECT_NE(animation(Global::featherCrownEffectsArmName, Global::featherStateComplete), nullptr);
}

// One animation and the event it has to fire exactly once.
struct EventCase {
    std::string armature;
    std::string animation;
    std::string event;
};

TEST_F(GeneratedArt, FrameEventsTheRulesWaitForAreFired) {
    const EventCase cases[] = {
        {"icebird1", Global::icebirdDisappear, Global::icebirdSoundEvent},
        {"icebird2", Global::icebirdDisappear, Global::icebirdSoundEvent},
        {"icebird3", Global::icebirdDisappear, Global::icebirdSoundEvent},
        {Global::woodEffectArmName, "woodSwitch", Global::woodSwitchEvent},
        {"hammer", "hammer", "hit"},
    };
    for (const EventCase& c : cases) {
        const engine::ArmatureAnimationData* a = animation(c.armature, c.animation);
        // This has to be an ASSERT because the frames are read through the pointer just below. The
        // price is that one missing animation ends the test before the later cases.
        ASSERT_NE(a, nullptr) << c.armature << " " << c.animation;
        int fired = 0;
        // Overwritten at each firing, so it describes the last one. Together with the demand for
        // exactly one firing it describes the only one; if the event never fires it stays false
        // and just the count fails.
        bool onLastFrame = false;
        for (size_t i = 0; i < a->frames.size(); ++i)
            for (const std::string& e : a->frames[i].events)
                if (e == c.event) {
                    ++fired;
                    onLastFrame = i + 1 == a->frames.size();
                }
        // An event that never fires and one that fires twice are both failures.
        EXPECT_EQ(fired, 1) << c.armature << " " << c.animation << " " << c.event;
        // The effect must go on after its event, or the blast or colour change would show with nothing after it.
        EXPECT_FALSE(onLastFrame) << c.armature << " " << c.animation;
    }
}

// Both chickens must know the same nine moods, so that either can be asked for any of them. The
// loss animations are looked up in a separate armature.
TEST_F(GeneratedArt, MascotsPlayEveryMood) {
    for (const std::string& mascot : {Global::chickenOneArmName, Global::chickenTwoArmName})
        for (const char* mood :
             {"idle", "stand", "exciting1", "exciting2", "exciting3", "sleepy", "Anxious", "Fear", "kick"})
            EXPECT_NE(animation(mascot, mood), nullptr) << mascot << " " << mood;
    EXPECT_NE(animation(Global::chickenLossArmName, "loss"), nullptr);
    EXPECT_NE(animation(Global::chickenLossArmName, "loss_short"), nullptr);
}

TEST_F(GeneratedArt, BackgroundsFillATallPortraitScreen) {
    for (const std::string& name : Global::backgroundImage) {
        const engine::Size size = pictureSize(name);
        // The width must match exactly, while the height has just a lower limit, so a taller
        // picture passes.
        EXPECT_EQ(size.width, 960) << name;
        // The order of the integer arithmetic matters: 960 * 21 is 20160, and divided by 9 that is
        // exactly 2240. Working out 21 / 9 first would give 2 and lower the limit to 1920.
        EXPECT_GE(size.height, 960 * 21 / 9) << name;
    }
}

// The names are resolved as files and no atlas is loaded, so a frame of the same name inside an
// atlas would not satisfy this test.
TEST_F(GeneratedArt, LoadingSceneTexturesExistAsFiles) {
    for (const char* name : {"stars.webp", "fallingAnimation.webp", "explosionAnimation.webp", "texts.webp",
                             "uiAnimation.webp", "GameLayerPlist.webp", "trails.webp", "vic/guang.webp",
                             "vic/guangshu.webp", "vic/huangji.webp", "vic/ziji.webp", "vic/sidai.webp",
                             "vic/xingxing01.webp", "vic/xingxing02.webp", "armatures/broken/texture.webp"})
        EXPECT_GT(pictureSize(name).width, 0) << name;
}

// Every string in a layout that names a picture, wherever the layout keeps it.
void collectPictureNames(const rapidjson::Value& v, std::vector<std::string>& out) {
    // Walks the JSON tree depth first, with strings as the leaves of interest; numbers, booleans
    // and nulls match no branch and are passed over. A name used twice is added twice, which costs
    // just a repeated lookup.
    if (v.IsString()) {
        const std::string s = v.GetString();
        auto endsWith = [&](const std::string& e) {
            // The strict size test comes first so that the subtraction cannot wrap around for
            // short strings. It also rejects a bare ".webp", which names no picture; "a.webp" has
            // 6 characters against 5, so its tail is compared from position 1.
            return s.size() > e.size() && s.compare(s.size() - e.size(), e.size(), e) == 0;
        };
        // The comparison is case-sensitive, so a name ending in ".PNG" would not be collected.
        if (endsWith(".webp") || endsWith(".png")) out.push_back(s);
    } else if (v.IsArray()) {
        for (const auto& item : v.GetArray()) collectPictureNames(item, out);
    } else if (v.IsObject()) {
        // Just the values are searched; a member's key is never taken for a picture name.
        for (const auto& member : v.GetObject()) collectPictureNames(member.value, out);
    }
}

TEST_F(GeneratedArt, EveryPictureTheLevelLayoutNamesExists) {
    // Replaces the single root from SetUp(), so that names can be found among the source assets as
    // well as the generated ones. It comes before the atlases and the layout are loaded because
    // their lookups use these roots.
    FileUtils::getInstance().setAssetRoots({PINDORA_SOURCE_ASSET_DIR, PINDORA_BUILD_ASSET_DIR});
    loadLevelAtlases();
    engine::Result<std::string> text =
        FileUtils::getInstance().getStringFromFile(FileUtils::getInstance().fullPathForFilename("GameLayer.csb"));
    ASSERT_TRUE(text.ok()) << text.error();
    // The layout is parsed as JSON text in spite of its .csb extension.
    rapidjson::Document layout;
    ASSERT_FALSE(layout.Parse(text->c_str()).HasParseError());
    std::vector<std::string> names;
    collectPictureNames(layout, names);
    // Guards against a test that checks nothing: if no string were recognised as a picture name,
    // the loop below would pass without a single lookup.
    EXPECT_FALSE(names.empty());
    // A name is satisfied either by a frame of a loaded atlas or by a file of its own, so a
    // picture may move from one to the other without failing here.
    for (const std::string& name : names)
        EXPECT_TRUE(SpriteFrameCache::getInstance()->getSpriteFrameByName(name) ||
                    !FileUtils::getInstance().fullPathForFilename(name).empty())
            << "GameLayer.csb names " << name;
}

// Textures are checked as files with a readable size, buttons and stars as animations that their
// armatures must contain.
TEST_F(GeneratedArt, MapTexturesAndButtonArmaturesExist) {
    for (const char* name :
         {"LevelMapLayer/0001.webp", "LevelMapLayer/0002.webp", "LevelMapLayer/0003.webp", "LevelMapLayer/0004.webp",
          "LevelMapLayer/0005.webp", "LevelMapLayerPlist.webp", "MapInfoLayerPlist.webp", "map1.webp", "map2.webp",
          "map3.webp", "map4.webp", "map5.webp", "scroll.webp", "mapclouds/side_yun001.webp",
          "mapclouds/side_yun002.webp", "mapclouds/side_yun003.webp", "marker/guest.webp"})
        EXPECT_GT(pictureSize(name).width, 0) << name;
    EXPECT_NE(animation(Global::mapBlueButtonArmName, "open"), nullptr);
    EXPECT_NE(animation(Global::mapGoldButtonArmName, "open"), nullptr);
    for (const char* state : {"red2_arise", "red2_idle", "empty"})
        EXPECT_NE(animation(Global::mapStarsArmNameZindo, state), nullptr) << state;
}

// Checks both halves of an effect: the description must parse, and the picture it names must be
// there.
TEST_F(GeneratedArt, VictoryParticleBurstsParseAndHaveTheirTextures) {
    for (const char* name : {"particles/redExplosion.plist", "particles/yellowExplosion.plist", "particles/starDust.plist"}) {
        const std::string path = FileUtils::getInstance().fullPathForFilename(name);
        ASSERT_FALSE(path.empty()) << name;
        engine::Result<engine::ParticleConfig> config =
            engine::parseParticleConfig(*FileUtils::getInstance().getStringFromFile(path), path);
        ASSERT_TRUE(config.ok()) << config.error();
        // The texture name comes from the parsed description, so renaming the picture without
        // changing the description fails here.
        EXPECT_GT(pictureSize(config->texture).width, 0) << name;
    }
}

// The file name is put together from the shared path, the achievement's own image name and the
// shared extension, so a wrong value in any of the three shows up as a missing picture.
TEST_F(GeneratedArt, EveryAchievementHasItsLogo) {
    for (const auto& [type, data] : Achievements::achievements) {
        const std::string name = Achievements::imagePath + data.image + Achievements::imageExtension;
        EXPECT_GT(pictureSize(name).width, 0) << "achievement " << static_cast<int>(type);
    }
}

}  // namespace
