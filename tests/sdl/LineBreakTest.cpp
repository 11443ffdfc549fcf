/*
 * Checks breakLines against a table of English and Chinese texts, each with a width and the exact
 * lines expected. The test passes in its own measuring function, so no font is needed.
 */
#include <gtest/gtest.h>

#include "engine/sdl/LineBreak.h"

namespace {

// Every character one pixel wide, whatever its bytes.
int characterCount(const std::string& s) {
    // UTF-8 continuation bytes have the top bits 10, so skipping them counts characters: 鸟 takes
    // three bytes and counts once.
    int n = 0;
    for (unsigned char c : s) n += (c & 0xc0) != 0x80;
    return n;
}

TEST(LineBreak, LinesFitAndBreakOnlyWhereAReaderAllows) {
    // In the comma case, width 6 would fit 点击两只小鸟, but the comma would then start the next line,
    // so 鸟 moves down with it.
    const struct {
        const char* what;
        const char* text;
        int width;
        const char* lines;
    } cases[] = {
        {"English breaks at spaces", "Tap a group of birds", 11, "Tap a group\nof birds"},
        {"a closing mark stays with the character before it", "这是彩虹它能连在一起。", 5, "这是彩虹\n它能连在\n一起。"},
        {"lines are evened out, not left with one character", "把蛋送到棋盘底部，它们就会跳回家。", 16,
         "把蛋送到棋盘底部，\n它们就会跳回家。"},
        {"and not with one word", "Tap a group of two or more birds to pop them", 40,
         "Tap a group of two or\nmore birds to pop them"},
        {"a comma never starts a line", "点击两只小鸟，就能消除", 6, "点击两只小\n鸟，就能消除"},
        {"an opening mark never ends a line", "小鸟（彩虹）", 3, "小鸟\n（彩\n虹）"},
        {"Chinese and digits break between them", "一次消除5只小鸟", 4, "一次消除\n5只小鸟"},
        {"a word wider than the line keeps a line of its own", "a enormous b", 5, "a\nenormous\nb"},
        {"line feeds already there stay", "ab cd\nef", 10, "ab cd\nef"},
        {"short text is left alone", "好的。", 10, "好的。"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::sdl::breakLines(c.text, c.width, characterCount), c.lines) << c.what;
    }
}

}  // namespace
