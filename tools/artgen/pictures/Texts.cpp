/*
 * Adds every picture that consists of lettering: banners, combo digits, panel captions and dialog
 * titles in English and Chinese. Most entries get their drawing function from a factory that
 * captures the text and colours and shrinks the letters to fit when it is finally run; two banners
 * have functions of their own. The sheet name in an entry decides whether it is also packed into
 * an atlas, and an empty one leaves it a single file.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "Art.h"
#include "Draw.h"

namespace artgen {

namespace {

// Serves both the dialog titles and the level panel captions. The captions use a fixed width and
// ignore englishWidth.
struct Words {
    const char* file;  // under labels/en/ and labels/zh/
    const char* english;
    const char* chinese;
    // A long English title gets a wider picture instead of smaller letters.
    int englishWidth = 440;
};

// Titles the dialogs show as pictures, one per language.
const Words kLabels[] = {
    {"goal_title", "Goals", "目标"},
    {"level_basic", "Basic", "普通关"},
    {"level_theme", "Theme", "主题关"},
    {"level_puzzle", "Puzzle", "解谜关"},
    {"pause_title", "Paused", "暂停"},
    {"pause_level", "Level", "关卡"},
    {"victory_title", "Level Clear!", "过关啦！"},
    {"victory_level", "Level", "关卡"},
    {"loss_no_moves", "Out of moves!", "步数用完了！"},
    {"loss_no_time", "Time's up!", "时间到了！"},
    {"loss_no_star", "No stars yet", "还没有获得星星"},
    {"stars_bonus_title", "Star Rewards", "星星奖励"},
    {"fever_title", "Fever Mode", "狂热模式"},
    {"stamina_title", "Stamina", "体力"},
    {"bag_title", "Backpack", "背包"},
    {"shop_title", "Shop", "商店"},
    {"purchase_title", "Buy Props", "购买道具"},
    {"no_diamond_title", "Not Enough Diamonds", "钻石不足", 640},
    {"reset_title", "Replay Levels", "重玩关卡"},
    {"achievement_title", "Achievements", "成就"},
    {"share_title", "Share", "分享"},
    {"bonus_stamina_title", "Free Stamina", "免费体力"},
};

// Largest size at which the text fits the box, capped at `size`.
double fitSize(cairo_t* cr, const std::string& text, double size, double maxWidth, const char* family) {
    // Measures once at the wanted size and scales in proportion: text 500 wide at size 64 in a box
    // of 400 comes out at 51.2. Text that already fits is never enlarged.
    const double w = textWidth(cr, text, size, family);
    return w > maxWidth ? size * maxWidth / w : size;
}

// Captures by value because the drawing happens after the caller's strings are gone. The text is
// an owned copy, but family stays a bare pointer and must outlive the function, as the font
// constants do.
DrawFn words(std::string text, double size, Rgb fill, Rgb outline, const char* family = kLatinFont) {
    return [=](cairo_t* cr, int w, int h) {
        // Leaves a tenth of the width plus a fifth of the size for outline and shadow; a 440-wide
        // title at 64 has 383.2 units for its letters. Only the width is checked, so the height
        // must suit the size asked for.
        const double s = fitSize(cr, text, size, w * 0.9 - size * 0.2, family);
        outlinedText(cr, text, w / 2.0 + 3, h / 2.0 + 4, s, darker(outline, 0.4), darker(outline, 0.4), s * 0.09, family);
        outlinedText(cr, text, w / 2.0, h / 2.0, s, fill, outline, s * 0.09, family);
    };
}

void rainbowWords(cairo_t* cr, int w, int h) {
    const std::string text = "Rainbow Time!";
    const double size = fitSize(cr, text, 96, w - 40, kLatinFont);
    // Lays down the dark outlined words first; the same letters are then filled with the rainbow
    // on top, so both passes must use one size and centre.
    outlinedText(cr, text, w / 2.0, h / 2.0, size, hex(0x4b2a7b), hex(0x4b2a7b), size * 0.1);
    cairo_save(cr);
    cairo_select_font_face(cr, kLatinFont, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    // Centres the inked box, not the pen position, by taking off the bearings. With a width of 600
    // and an x bearing of 4 in a 700-wide picture the pen starts at 46 and the ink spans 50 to
    // 650.
    cairo_move_to(cr, w / 2.0 - ext.width / 2 - ext.x_bearing, h / 2.0 - ext.height / 2 - ext.y_bearing);
    cairo_text_path(cr, text.c_str());
    fillRainbow(cr, 0, h / 2.0 - ext.height / 2, w, ext.height);
    cairo_restore(cr);
}

void bonusWords(cairo_t* cr, int w, int h) {
    for (int i = 0; i < 2; ++i) {
        starPath(cr, i == 0 ? 36 : w - 36, h / 2.0, 26, 11, 5, i * 0.3);
        fillOutline(cr, hex(0xffe066), hex(0xb36b00), 3);
    }
    // The words fit between the two stars.
    cairo_save(cr);
    // The stars reach 26 units from centres 36 units inside each edge, so they end at 62. Shifting
    // by 64 and passing a width of w - 128 keeps the words between them and still centred.
    cairo_translate(cr, 64, 0);
    words("Bonus Time!", 90, hex(0xffd43b), hex(0xb34700))(cr, w - 128, h);
    cairo_restore(cr);
}

}  // namespace

void addTextPictures(std::vector<Picture>& out) {
    out.push_back({"Ready.webp", "texts", 480, 170, words("Ready?", 120, hex(0xffb347), hex(0x8a3b00))});
    out.push_back({"Go.webp", "texts", 360, 200, words("Go!", 160, hex(0x7ee081), hex(0x1f6b2a))});
    out.push_back({"bonustime.webp", "texts", 640, 160, bonusWords});
    out.push_back({"rainbowtime.webp", "texts", 700, 160, rainbowWords});
    out.push_back({"combo.webp", "texts", 300, 110, words("Combo", 84, hex(0xff7eb6), hex(0x8a1f52))});
    // Produces combo_num_00.webp to combo_num_09.webp, the range RequiredNames.cpp looks for, so
    // padding and bounds must change together.
    for (int d = 0; d <= 9; ++d) {
        char name[32];
        std::snprintf(name, sizeof name, "combo_num_%02d.webp", d);
        out.push_back({name, "texts", 72, 104, words(std::to_string(d), 92, hex(0xffe066), hex(0x8a1f52))});
    }
    out.push_back({"loss.webp", "texts", 480, 150, words("很遗憾", 104, hex(0xb8c4d6), hex(0x34405a), kCjkFont)});
    // Two spaces: the thick outline all but closes a single one.
    out.push_back({"toobad.webp", "texts", 480, 150, words("Too  bad", 96, hex(0xb8c4d6), hex(0x34405a))});

    // Level panel captions; the English ones replace the Chinese ones at run time.
    const Words captions[] = {{"guanqia", "Level", "关卡"}, {"bushu", "Moves", "步数"}, {"shijian", "Time", "时间"}};
    // The functions stored here outlive the local captions array, which works because words()
    // takes its text as a string of its own.
    for (const Words& c : captions) {
        out.push_back({std::string("LevelInfoPanel/") + c.file + "EN.webp", "GameLayerPlist", 140, 48,
                       words(c.english, 34, hex(0xffffff), hex(0x6b3f12))});
        out.push_back({std::string("LevelInfoPanel/") + c.file + ".webp", "GameLayerPlist", 140, 48,
                       words(c.chinese, 34, hex(0xffffff), hex(0x6b3f12), kCjkFont)});
    }

    // Both languages share the file name and differ only in folder. Chinese titles keep the width
    // of 440 even where the English one is wider.
    for (const Words& l : kLabels) {
        out.push_back({std::string("labels/en/") + l.file + ".webp", "", l.englishWidth, 96,
                       words(l.english, 64, hex(0xfff4d6), hex(0x8a4b12))});
        out.push_back({std::string("labels/zh/") + l.file + ".webp", "", 440, 96,
                       words(l.chinese, 64, hex(0xfff4d6), hex(0x8a4b12), kCjkFont)});
    }
    out.push_back({"LanguageSettingLayer/Language.webp", "", 440, 96, words("Language", 64, hex(0xfff4d6), hex(0x8a4b12))});
}

}  // namespace artgen
