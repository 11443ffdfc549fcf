/*
 * Checks parseGameOptions, which turns an argument list into either options or an error text,
 * without starting the program. The first test feeds it command lines that must parse and reads
 * the fields back, including some that stay unset when their argument is left out. The second goes
 * through a table of bad command lines and compares the whole message for each. Tap lists are
 * compared as text, joined by a small helper.
 */
#include <gtest/gtest.h>

#include "app/game/GameOptions.h"

namespace {

// The entries as written, one space apart; the entries themselves are TapListTest's.
std::string written(const std::vector<TapEntry>& taps) {
    std::string text;
    // The space goes in front of an entry once text holds something, so "2,1;0,8;8,0" comes back
    // as "2,1 0,8 8,0" with no space at either end.
    for (const TapEntry& tap : taps) text += (text.empty() ? "" : " ") + tap.text;
    return text;
}

TEST(GameOptions, ValidCommandLines) {
    // The list does not include the program's own name, so an empty one is a start with no
    // arguments.
    auto none = parseGameOptions({});
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->level);
    EXPECT_FALSE(none->isScreenshot());

    auto all = parseGameOptions({"--screenshot", "out.png", "--level", "12", "--frames", "3", "--assets",
                                 PINDORA_FIXTURE_DIR, "--data-dir", "/tmp/x"});
    // ASSERT, not EXPECT: the lines below read the options through the result, and a failed parse
    // has none to read.
    ASSERT_TRUE(all) << all.error();
    EXPECT_EQ(all->level, 12);
    EXPECT_EQ(all->frames, 3);
    EXPECT_EQ(all->screenshotFile, "out.png");
    // The fixture directory must exist, because parsing itself refuses an --assets that is not a
    // directory, as the second test shows.
    EXPECT_EQ(all->assetsDir, PINDORA_FIXTURE_DIR);
    EXPECT_EQ(all->dataDir, "/tmp/x");

    auto map = parseGameOptions({"--screenshot", "m.png", "--map"});
    ASSERT_TRUE(map) << map.error();
    EXPECT_TRUE(map->map);
    EXPECT_FALSE(map->level);

    // 0,8 and 8,0 are opposite corners of the 9 x 9 board, so both ends of the range 0 to 8 are
    // taken for row and column.
    auto taps = parseGameOptions({"--screenshot", "t.png", "--level", "1", "--taps", "2,1;0,8;8,0"});
    ASSERT_TRUE(taps) << taps.error();
    EXPECT_EQ(written(taps->taps), "2,1 0,8 8,0");

    // Presses walk dialogs anywhere, so they need no level.
    auto presses = parseGameOptions({"--screenshot", "p.png", "--map", "--taps", "press:config;press:close",
                                     "--size", "720x960", "--dump-nodes", "n.json", "--seed", "7"});
    ASSERT_TRUE(presses) << presses.error();
    EXPECT_EQ(written(presses->taps), "press:config press:close");
    EXPECT_EQ(presses->width, 720);
    EXPECT_EQ(presses->height, 960);
    EXPECT_EQ(presses->dumpNodesFile, "n.json");
    EXPECT_EQ(presses->seed, 7u);
    auto mixed = parseGameOptions({"--screenshot", "p.png", "--level", "1", "--taps", "press:exitButton;2,1"});
    ASSERT_TRUE(mixed) << mixed.error();
    EXPECT_EQ(written(mixed->taps), "press:exitButton 2,1");
    auto props = parseGameOptions({"--screenshot", "p.png", "--level", "1", "--taps", "bombone@4,4;2,1"});
    ASSERT_TRUE(props) << props.error();
    EXPECT_EQ(written(props->taps), "bombone@4,4 2,1");

    auto shot = parseGameOptions({"--screenshot", "a.png"});
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->frames, GameOptions::kDefaultScreenshotFrames);
    EXPECT_FALSE(shot->logLevel) << "unset, so PINDORA_LOG decides";

    auto chatty = parseGameOptions({"--log-level", "debug", "--level", "2"});
    ASSERT_TRUE(chatty) << chatty.error();
    EXPECT_EQ(chatty->logLevel, engine::LogLevel::Debug);
}

TEST(GameOptions, BadCommandLinesSayWhy) {
    // Lines that test the value of an option tied to --screenshot also give a --screenshot, so the
    // expected message does not hang on which check runs first. 99999999999 is above 2147483647,
    // the largest 32-bit int, and must be refused like a word, not wrapped round to some level.
    const struct {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{"--levle", "3"}, "unknown argument '--levle'"},
        {{"3"}, "unknown argument '3'"},
        {{"--level"}, "--level needs a value"},
        {{"--level", ""}, "--level needs a value"},
        {{"--level", "0"}, "--level needs a whole number of at least 1, not '0'"},
        {{"--level", "-4"}, "--level needs a whole number of at least 1, not '-4'"},
        {{"--level", "7x"}, "--level needs a whole number of at least 1, not '7x'"},
        {{"--level", "99999999999"}, "--level needs a whole number of at least 1, not '99999999999'"},
        {{"--screenshot", "a.png", "--frames", "zero"}, "--frames needs a whole number of at least 1, not 'zero'"},
        {{"--frames", "5"}, "--frames only goes with --screenshot FILE"},
        {{"--assets", "/no/such/dir"}, "--assets: '/no/such/dir' is not a directory"},
        {{"--map", "--level", "4"}, "--map and --level exclude each other"},
        {{"--screenshot", "a.png", "--level", "1", "--taps", "2,1;1,-1"},
         "--taps: '1,-1' is not row,col with both from 0 to 8, PROP@row,col, press:NAME nor key:NAME"},
        {{"--screenshot", "a.png", "--level", "1", "--taps", "bombone@4,4;bomb@4,4"},
         "--taps: 'bomb@4,4' names no prop (refresh, bombone, bombcol, colorbrush, bombcolor)"},
        {{"--screenshot", "a.png", "--taps", "bombone@4,4"}, "--taps with board cells needs --level N, or a press: or key: entry before them"},
        {{"--screenshot", "a.png", "--size", "540"}, "--size: '540' is not WxH with both sides from 16 to 8192 pixels"},
        {{"--screenshot", "a.png", "--size", "8x960"},
         "--size: '8x960' is not WxH with both sides from 16 to 8192 pixels"},
        {{"--size", "540x960"}, "--size only goes with --screenshot FILE"},
        {{"--dump-nodes", "n.json"}, "--dump-nodes only goes with --screenshot FILE"},
        {{"--screenshot", "a.png", "--seed", "-1"}, "--seed needs a whole number from 0 to 4294967295, not '-1'"},
        {{"--seed", "1"}, "--seed only goes with --screenshot FILE"},
        {{"--level", "1", "--taps", "1,2"}, "--taps only goes with --screenshot FILE"},
        {{"--log-level", "loud"}, "--log-level: 'loud' is not error, warning, info or debug"},
        {{"--log-level"}, "--log-level needs a value"},
    };
    for (const auto& c : cases) {
        auto options = parseGameOptions(c.args);
        // ASSERT because error() is only read from a failed parse. It ends the test, so rows after
        // a line that wrongly parses are not tried.
        ASSERT_FALSE(options) << c.error;
        // The whole text is compared, so a reworded message has to change here too, and in
        // GameProgramTest for the ones it looks for in the program's output.
        EXPECT_EQ(options.error(), c.error);
    }
}

}  // namespace
