// The replay file: written and read back the same, and every damage named by
// file and line.
#include <gtest/gtest.h>

#include "app/driver/Replay.h"

namespace {

Replay sample() {
    Replay replay;
    replay.level = 12;
    replay.levelHash = levelFileHash("{\"level\": 12}");
    replay.seed = 7;
    replay.instant = true;
    replay.player = "greedy";
    // Two entries share frame 316: equal frames are allowed, and only a step backwards is refused.
    // Each text holds a single entry, so front() is the whole list.
    for (const auto& [frame, text] : {std::pair{230L, "0,6"}, {316L, "bombone@3,0"}, {316L, "press:exitButton"}})
        replay.entries.push_back({frame, parseTapList(text)->front()});
    replay.outcome = {"won", 3, 24845, 23, 4968};
    return replay;
}

TEST(ReplayTest, WhatIsWrittenReadsBackTheSame) {
    const Replay replay = sample();
    const std::string text = formatReplay(replay);
    auto back = parseReplay(text, "r.txt");
    ASSERT_TRUE(back) << back.error();
    // Comparing the formatted texts covers whatever the format writes, without naming each field.
    EXPECT_EQ(formatReplay(*back), text);
    EXPECT_EQ(back->entries.size(), 3u);
    EXPECT_EQ(back->entries[1].tap.kind, TapEntry::Kind::Prop);
    EXPECT_EQ(back->outcome, replay.outcome);
    EXPECT_EQ(levelFileHash(""), "cbf29ce484222325") << "FNV-1a's offset basis";
    // Changing one digit of the level must change the hash.
    EXPECT_NE(levelFileHash("{\"level\": 12}"), levelFileHash("{\"level\": 13}"));
}

// The game's replays: the level's start and the player's touches, all read back as written.
TEST(ReplayTest, TheLevelsStartAndTouchesReadBackTheSame) {
    Replay replay = sample();
    replay.frameSize = engine::Size{540, 960.5f};
    // A count of 0 is written out as bombone=0 and differs from a prop left out of the map.
    replay.items = std::map<PropType, int>{{PropType::Refresh, 2}, {PropType::BombOne, 0}, {PropType::BombColor, 11}};
    replay.diamonds = 140;
    replay.entries.push_back({400, touchEntry(engine::EventTouch::EventCode::BEGAN, 0, {91.733345f, 371.19995f})});
    // Finger 1 is written as a trailing ",1", while the finger 0 of the entry before leaves no
    // trace in the text.
    replay.entries.push_back({405, touchEntry(engine::EventTouch::EventCode::ENDED, 1, {92.5f, 371.19995f})});
    const std::string text = formatReplay(replay);
    // The newlines at both ends pin whole lines and their order: frame, items and diamonds stand
    // right before the first tap.
    EXPECT_NE(text.find("\nframe 540 960.5\nitems refresh=2,bombone=0,bombcolor=11\ndiamonds 140\ntap 230 0,6\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\ntap 400 down:91.733345,371.19995\ntap 405 up:92.5,371.19995,1\n"), std::string::npos) << text;
    auto back = parseReplay(text, "r.txt");
    ASSERT_TRUE(back) << back.error();
    EXPECT_EQ(formatReplay(*back), text);
    EXPECT_EQ(back->frameSize, replay.frameSize);
    EXPECT_EQ(back->items, replay.items);
    EXPECT_EQ(back->diamonds, replay.diamonds);
    EXPECT_EQ(back->entries.back().tap, replay.entries.back().tap);
    // A file without them (as the sim wrote before) leaves them unset.
    auto plain = parseReplay(formatReplay(sample()), "r.txt");
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->frameSize || plain->items || plain->diamonds);
}

TEST(ReplayTest, ADamagedFileIsRefusedWithItsLine) {
    const std::string good = formatReplay(sample());
    auto replaceLine = [&](int line, const std::string& with) {
        std::string text = good;
        std::size_t start = 0;
        for (int i = 1; i < line; ++i) start = text.find('\n', start) + 1;
        text.replace(start, text.find('\n', start) - start, with);
        return text;
    };
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {replaceLine(1, "pindora-replay 9"), "r.txt:1: not a replay file"},
        {replaceLine(3, "level-hash xyz"), "r.txt:3: bad value \"xyz\" for level-hash"},
        {replaceLine(4, "sead 7"), "r.txt:4: expected \"seed VALUE\""},
        {replaceLine(8, "tap 230 9,9"), "r.txt:8: --taps: '9,9' is not row,col"},
        {replaceLine(9, "tap 100 3,0"), "r.txt:9: frame 100 comes before the previous tap's"},
        {replaceLine(11, "outcome won stars three"), "r.txt:11: expected \"outcome won|lost"},
        {good.substr(0, good.find("outcome")), "r.txt:10: the file ends without its outcome line"},
        {good + "tap 9000 1,1\n", "r.txt:12: nothing may follow the outcome line"},
        {"pindora-replay 1\nlevel 3\n", "r.txt:2: the file ends before its header fields do"},
        {replaceLine(8, "frame 540"), "r.txt:8: expected \"frame WIDTH HEIGHT\", once"},
        {replaceLine(8, "frame 540 -1"), "r.txt:8: expected \"frame WIDTH HEIGHT\", once"},
        {replaceLine(8, "items refresh=1,refresh=2"), "r.txt:8: expected \"items PROP=N,..."},
        {replaceLine(8, "items potion1=1"), "r.txt:8: expected \"items PROP=N,..."},
        {replaceLine(8, "items bombone=-1"), "r.txt:8: expected \"items PROP=N,..."},
        {replaceLine(8, "diamonds lots"), "r.txt:8: expected \"diamonds N\", once"},
        {replaceLine(9, "diamonds 3"), "r.txt:9: \"diamonds\" comes before the first tap"},
        {replaceLine(9, "tap 300 down:1"), "r.txt:9: --taps: 'down:1' is not down:X,Y"},
    };
    for (const auto& c : cases) {
        auto parsed = parseReplay(c.text, "r.txt");
        ASSERT_FALSE(parsed) << c.error;
        // rfind from position 0 can match only at the start, so each case may give just the
        // beginning of its message.
        EXPECT_EQ(parsed.error().rfind(c.error, 0), 0u) << parsed.error();
    }
}

}  // namespace
