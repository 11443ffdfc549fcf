/*
 * Checks the text form of taps in both directions. Lists are parsed and flattened into one string
 * by a helper, so a whole list is compared with a single expected text; keys are checked by their
 * codes instead. Recorded touches go the other way, from values to text and back through the same
 * parser. Bad lists must fail as a whole, with a message that quotes the offending entry.
 */
#include "app/driver/TapList.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each entry as kind and target: "cell 2,1", "bombone 4,4", "press exitButton".
std::string described(const std::vector<TapEntry>& entries) {
    std::string text;
    for (const TapEntry& e : entries) {
        // The text is empty only before the first entry, so the separator goes between entries and
        // not in front.
        text += text.empty() ? "" : "; ";
        switch (e.kind) {
            case TapEntry::Kind::Cell:
                // Cell and Prop leave the switch with break and get their row and column appended
                // below it. The other kinds use continue, which moves the loop on to the next
                // entry, as they have no cell to print.
                text += "cell";
                break;
            case TapEntry::Kind::Prop:
                text += Global::propToStr(e.prop);
                break;
            case TapEntry::Kind::Press:
                text += "press " + e.node;
                continue;
            case TapEntry::Kind::Key:
                text += "key " + std::to_string(static_cast<int>(e.key));
                continue;
            case TapEntry::Kind::Touch:
                // std::to_string prints floats with six decimals, so 91.5 shows as 91.500000 and
                // the input -3.5e1 as -35.000000.
                text += "touch " + std::to_string(static_cast<int>(e.phase)) + " " + std::to_string(e.point.x) + "," +
                        std::to_string(e.point.y) + " finger " + std::to_string(e.finger);
                continue;
        }
        text += " " + std::to_string(e.row) + "," + std::to_string(e.col);
    }
    return text;
}

TEST(TapList, ReadsCellsPropsAndPresses) {
    const struct {
        const char* list;
        const char* entries;
    } cases[] = {
        {"2,1", "cell 2,1"},
        {"0,0;8,8;0,8", "cell 0,0; cell 8,8; cell 0,8"},
        {"refresh@0,0;bombone@4,4;bombcol@1,2;colorbrush@3,3;bombcolor@8,0",
         "refresh 0,0; bombone 4,4; bombcol 1,2; colorbrush 3,3; bombcolor 8,0"},
        {"press:buttonPause;2,1;press:exitButton", "press buttonPause; cell 2,1; press exitButton"},
        // A node name is taken as it stands, even one that looks like a cell.
        {"press:4,4", "press 4,4"},
        // A finger's touch at a point of the world, as the game records it (0 down, 1 move, 2 up, 3 cancel).
        {"down:91.5,371.25;move:92,-3.5e1;up:92,371", "touch 0 91.500000,371.250000 finger 0; "
                                                     "touch 1 92.000000,-35.000000 finger 0; touch 2 92.000000,371.000000 finger 0"},
        {"down:10,20,1;cancel:0,0,9", "touch 0 10.000000,20.000000 finger 1; touch 3 0.000000,0.000000 finger 9"},
    };
    for (const auto& c : cases) {
        auto entries = parseTapList(c.list);
        // Stops the test before the result is dereferenced, since a failed parse holds an error
        // and no entries.
        ASSERT_TRUE(entries) << c.list << ": " << entries.error();
        EXPECT_EQ(described(*entries), c.entries) << c.list;
    }
    using KeyCode = engine::EventKeyboard::KeyCode;
    // Names are given in lower and in mixed case. The digit in key:3 means the key with that
    // digit, not a key code of 3, and shift+tab gives one key code of its own.
    const struct {
        const char* entry;
        KeyCode key;
    } keys[] = {{"key:up", KeyCode::KEY_UP_ARROW},       {"key:enter", KeyCode::KEY_ENTER},
                {"key:shift+tab", KeyCode::KEY_BACK_TAB}, {"key:3", KeyCode::KEY_3},
                {"key:escape", KeyCode::KEY_ESCAPE},     {"key:rshoulder", KeyCode::KEY_RIGHT_SHOULDER},
                {"key:Right", KeyCode::KEY_RIGHT_ARROW}, {"key:PageDown", KeyCode::KEY_PG_DOWN}};
    for (const auto& k : keys) {
        auto parsed = parseTapList(k.entry);
        ASSERT_TRUE(parsed) << k.entry << ": " << parsed.error();
        // The "+" in key:shift+tab does not split the entry in two.
        ASSERT_EQ(parsed->size(), 1u);
        EXPECT_EQ((*parsed)[0].kind, TapEntry::Kind::Key) << k.entry;
        EXPECT_EQ((*parsed)[0].key, k.key) << k.entry;
    }
    auto entries = parseTapList("2,1;bombone@4,4");
    ASSERT_TRUE(entries);
    EXPECT_EQ((*entries)[1].text, "bombone@4,4") << "messages quote the entry as written";
}

// A recorded touch is written so it reads back to the very floats the level was sent.
TEST(TapList, ATouchEntryReadsBackToTheSamePoint) {
    using Phase = engine::EventTouch::EventCode;
    // The expected texts are short forms that still give back the same float: 0.1f is "0.1" and
    // not a long decimal, -3.0f drops its point, and 1e-7f uses an exponent, which the parser must
    // therefore accept. Finger 1 is appended, finger 0 is left off.
    const struct {
        Phase phase;
        int finger;
        engine::Vec2 point;
        const char* text;
    } cases[] = {
        {Phase::BEGAN, 0, {91.733345f, 371.19995f}, "down:91.733345,371.19995"},
        {Phase::MOVED, 0, {0.1f, 1706.6666f}, "move:0.1,1706.6666"},
        {Phase::ENDED, 1, {-3.0f, 1e-7f}, "up:-3,1e-07,1"},
        {Phase::CANCELLED, 0, {480, 853.3333f}, "cancel:480,853.3333"},
    };
    for (const auto& c : cases) {
        const TapEntry entry = touchEntry(c.phase, c.finger, c.point);
        EXPECT_EQ(entry.text, c.text);
        auto back = parseTapList(entry.text);
        ASSERT_TRUE(back) << back.error();
        // The comparison is exact, with no tolerance for rounding.
        EXPECT_EQ(back->front(), entry) << c.text;
    }
}

// One bad entry fails the whole list: in "2,1;;3,3" both outer cells are good, yet the parse gives
// an error and no entries.
TEST(TapList, ABadEntryIsNamedAndNothingIsPlayed) {
    // These tails begin with the closing quote; each case supplies the opening quote and the entry
    // in front of them.
    const std::string notACell = "' is not row,col with both from 0 to 8, PROP@row,col, press:NAME nor key:NAME";
    const std::string noProp = "' names no prop (refresh, bombone, bombcol, colorbrush, bombcolor)";
    // The message repeats the prefix of the entry, so an "up:" mistake is explained with up:X,Y.
    auto notAPoint = [](const std::string& prefix) {
        return "' is not " + prefix + "X,Y with X and Y design units (a finger from 0 to 9 may follow: ,F)";
    };
    // An empty list has its own message, while a trailing semicolon leaves an empty last entry
    // that is quoted as ''. With a known prop the cell is blamed (bombone@9,9), with an unknown
    // one the prop (magic@1,1). Prop names must match in case. Points must be finite, and a finger
    // of 10 or -1 is out of range.
    const struct {
        const char* list;
        std::string error;
    } cases[] = {
        {"", "--taps lists no tap"},
        {"2", "--taps: '2" + notACell},
        {"2,1;", "--taps: '" + notACell},
        {"2,1;;3,3", "--taps: '" + notACell},
        {"9,0", "--taps: '9,0" + notACell},
        {"1,-1", "--taps: '1,-1" + notACell},
        {"1,2x", "--taps: '1,2x" + notACell},
        {" 1,2", "--taps: ' 1,2" + notACell},
        {"1,2,3", "--taps: '1,2,3" + notACell},
        {"key:f1", std::string("--taps: 'key:f1' names no key (") + keyNames + ")"},
        {"key:", std::string("--taps: 'key:' names no key (") + keyNames + ")"},
        {"bombone@9,9", "--taps: 'bombone@9,9" + notACell},
        {"bombone@", "--taps: 'bombone@" + notACell},
        {"magic@1,1", "--taps: 'magic@1,1" + noProp},
        {"BombOne@1,1", "--taps: 'BombOne@1,1" + noProp},
        // Potions and diamonds are items, but no button of the panel uses them on a cell.
        {"potion1@1,1", "--taps: 'potion1@1,1" + noProp},
        {"@1,1", "--taps: '@1,1" + noProp},
        {"press:", "--taps: 'press:' needs a node name after press:"},
        {"down:", "--taps: 'down:" + notAPoint("down:")},
        {"down:1", "--taps: 'down:1" + notAPoint("down:")},
        {"up:1,2,3,4", "--taps: 'up:1,2,3,4" + notAPoint("up:")},
        {"move:1,nan", "--taps: 'move:1,nan" + notAPoint("move:")},
        {"move:inf,1", "--taps: 'move:inf,1" + notAPoint("move:")},
        {"cancel:1,2,10", "--taps: 'cancel:1,2,10" + notAPoint("cancel:")},
        {"down:1,2,-1", "--taps: 'down:1,2,-1" + notAPoint("down:")},
        {"down: 1,2", "--taps: 'down: 1,2" + notAPoint("down:")},
    };
    for (const auto& c : cases) {
        auto entries = parseTapList(c.list);
        ASSERT_FALSE(entries) << c.list;
        // The full message is compared here, so any rewording in the parser has to be repeated in
        // the table.
        EXPECT_EQ(entries.error(), c.error) << c.list;
    }
}

}  // namespace
