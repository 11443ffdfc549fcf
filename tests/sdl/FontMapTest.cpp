/*
 * Checks the text format that maps the font names used by the game to font files, and how a name
 * is then resolved. FontMap::parse takes the text, a name to quote in errors and the folder for
 * relative paths; resolve then picks the first candidate that exists. The existence check can be
 * passed in, so all tests but the last run without real fonts.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/sdl/FontMap.h"

using engine::sdl::FontMap;

namespace {

// Comments and blank lines are allowed, '|' separates candidates in order of preference, and '*'
// matches names without an entry of their own.
const char* kMap =
    "# comment\n"
    "\n"
    "FRADMCN.ttf = /fonts/condensed.ttf | /fonts/bold.ttf\n"
    "HYRunYuanJ.ttf = cjk.ttc\n"
    "*.fnt = /fonts/digits.ttf\n"
    "* = /fonts/any.ttf\n";

TEST(FontMap, ResolvesByNameFallbackAndDefault) {
    auto map = FontMap::parse(kMap, "fontmap.txt", "/assets/fonts");
    ASSERT_TRUE(map) << map.error();
    // /fonts/condensed.ttf is left out on purpose, so that the first entry has to fall back to its
    // second file.
    const std::set<std::string> installed = {"/fonts/bold.ttf", "/assets/fonts/cjk.ttc", "/fonts/digits.ttf",
                                             "/fonts/any.ttf"};
    auto exists = [&](const std::string& p) { return installed.count(p) > 0; };
    const struct {
        const char* name;
        const char* file;
    } cases[] = {
        {"FRADMCN.ttf", "/fonts/bold.ttf"},         // first candidate missing, fallback used
        {"fonts/FRADMCN.ttf", "/fonts/bold.ttf"},   // a folder in the name is ignored
        {"HYRunYuanJ.ttf", "/assets/fonts/cjk.ttc"},  // relative to the map's folder
        {"combo.fnt", "/fonts/digits.ttf"},
        {"Arial.ttf", "/fonts/any.ttf"},
        {"", "/fonts/any.ttf"},
    };
    // combo.fnt would fit '*' too, but the '*.fnt' entry is expected to win. The empty name is no
    // error and gets the default.
    for (const auto& c : cases) {
        auto file = map->resolve(c.name, exists);
        ASSERT_TRUE(file) << c.name << ": " << file.error();
        EXPECT_EQ(*file, c.file) << c.name;
    }
}

// The two failures read differently: a mapped font without an installed file is reported with the
// line of its entry and the files tried, while an unmapped name has no line to point to.
TEST(FontMap, MissingFilesAndNamesAreReported) {
    auto map = FontMap::parse("A.ttf = /x.ttf | /y.ttf\n", "fontmap.txt", "/");
    ASSERT_TRUE(map);
    auto none = [](const std::string&) { return false; };
    auto missing = map->resolve("A.ttf", none);
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error(), "fontmap.txt:1: no file of font 'A.ttf' is installed (tried /x.ttf, /y.ttf)");
    auto unmapped = map->resolve("B.ttf", none);
    ASSERT_FALSE(unmapped);
    EXPECT_EQ(unmapped.error(), "fontmap.txt: font 'B.ttf' is not mapped and there is no '*' entry");
}

TEST(FontMap, MalformedLinesNameTheLine) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"A.ttf /x.ttf\n", "fontmap.txt:1: expected 'font name = file | file ...'"},
        {"# c\n = /x.ttf\n", "fontmap.txt:2: missing font name before '='"},
        {"A.ttf =\n", "fontmap.txt:1: no file given for font 'A.ttf'"},
        {"A.ttf = /x.ttf ||/y.ttf\n", "fontmap.txt:1: empty file name for font 'A.ttf'"},
        {"A.ttf = /x.ttf\n\nA.ttf = /y.ttf\n", "fontmap.txt:3: font 'A.ttf' is already mapped on line 1"},
    };
    for (const auto& c : cases) {
        auto map = FontMap::parse(c.text, "fontmap.txt", "/");
        ASSERT_FALSE(map) << c.text;
        EXPECT_EQ(map.error(), c.error);
    }
}

TEST(FontMap, ShippedMapResolvesTheGameFontsOnThisSystem) {
    // The map in assets/ must point at fonts that tools/deps installs.
    const std::string dir = std::string(PINDORA_FIXTURE_DIR) + "/../../assets/fonts";
    FILE* f = std::fopen((dir + "/fontmap.txt").c_str(), "rb");
    ASSERT_NE(f, nullptr);
    std::string text;
    char buf[4096];
    // fread returns 0 at the end of the file, which ends the loop; the last block is usually
    // shorter than the buffer, so just the n bytes read are appended.
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
    std::fclose(f);
    auto map = FontMap::parse(text, "fontmap.txt", dir);
    ASSERT_TRUE(map) << map.error();
    for (const char* name : {"FRADMCN.ttf", "HYRunYuanJ.ttf", "condition.fnt", "other.ttf"}) {
        // Without a second argument resolve looks at the real file system, so this result depends
        // on the fonts installed on the machine.
        auto file = map->resolve(name);
        EXPECT_TRUE(file) << file.error();
    }
}

}  // namespace
