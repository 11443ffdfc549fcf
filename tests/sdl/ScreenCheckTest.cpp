// The layout rules on small hand-made dumps: a 540x960 window and a few nodes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ScreenCheck.h"

namespace {

using screencheck::Rule;

// A node line of a dump; `text` gives it a text box (with the same rect) whose
// glyphs show on `ink` of their pixels at `contrast` to what is around them.
std::string node(int order, int parent, const std::string& name, const std::string& cls, const std::string& rect,
                 const std::string& draws, const std::string& text = "", double ink = 1, double contrast = 9,
                 double px = 18) {
    // The rect, given as "x,y,width,height", and the draws list go in as raw JSON, so callers put
    // the quotes round each kind themselves. No clip is written, so parsed nodes keep clipped
    // false and checkScreen holds their whole box to the Outside rule.
    std::string line = "{\"name\":\"" + name + "\",\"class\":\"" + cls + "\",\"path\":\"Scene/" + name +
                       "\",\"order\":" + std::to_string(order) + ",\"parent\":" + std::to_string(parent) +
                       ",\"rect\":[" + rect + "],\"opacity\":1.0,\"touchable\":true,\"draws\":[" + draws + "]";
    // parseDump reads the text box, colour, ink, contrast and size once draws names "text", so a
    // node that draws text must be given a non-empty text here or those fields are absent.
    if (!text.empty())
        line += ",\"text\":\"" + text + "\",\"textRect\":[" + rect + "],\"textColor\":[64,40,16,255],\"ink\":" +
                std::to_string(ink) + ",\"contrast\":" + std::to_string(contrast) + ",\"textPx\":" + std::to_string(px);
    return line + "}";
}

// The node line with one field's value changed ("touchable" to false: a disabled button).
std::string with(std::string line, const std::string& field, const std::string& from, const std::string& to) {
    // The key holds the old value as node() spelled it, such as "opacity":1.0. If it isn't in the
    // line, find gives npos and replace throws std::out_of_range, so a wrong field or value fails
    // the test instead of leaving the node unchanged.
    const std::string key = "\"" + field + "\":" + from;
    return line.replace(line.find(key), key.size(), "\"" + field + "\":" + to);
}

// The background takes order 0 and covers the window, so callers number their nodes from 1 in list
// order and use parent 0 for the top level. It also gives topLayer a cover to start from: with no
// later one, all the nodes given are checked.
std::string dump(const std::vector<std::string>& nodes, const std::string& design = "0,0,540,960") {
    std::string text = "{\"window\":[540,960],\"design\":[" + design + "],\"nodes\":[\n" +
                       node(0, -1, "bg", "Sprite", "0,0,540,960", "\"picture\"");
    for (const std::string& n : nodes) text += ",\n" + n;
    return text + "]}";
}

// The error is checked with EXPECT because ASSERT macros need a function that returns void. After
// a failure the test goes on with the nodes read up to the error.
screencheck::Dump parsed(const std::vector<std::string>& nodes, const std::string& design = "0,0,540,960") {
    std::string error;
    const screencheck::Dump d = screencheck::parseDump(dump(nodes, design), error);
    EXPECT_EQ(error, "");
    return d;
}

std::vector<screencheck::Finding> check(const std::vector<std::string>& nodes, const std::string& design = "0,0,540,960") {
    return screencheck::checkScreen(parsed(nodes, design));
}

// An empty other accepts any second node, so a case that leaves it empty does not check that
// field. Names get the "Scene/" prefix that node() writes into the path.
bool has(const std::vector<screencheck::Finding>& found, Rule rule, const std::string& subject,
         const std::string& other = "") {
    return std::any_of(found.begin(), found.end(), [&](const screencheck::Finding& f) {
        return f.rule == rule && f.subject == "Scene/" + subject && (other.empty() || f.other == "Scene/" + other);
    });
}

// The number overlaps the button by 30x20, well past the 3 pixel limit. It passes because both
// have parent 0 and its box, 110..140 by 120..140, lies inside 100..160 both ways.
TEST(ScreenCheck, ReadableLabelsSideBySideAndCaptionsOnTheirButtonsPass) {
    const auto found = check({node(1, 0, "a", "Label", "10,10,30,20", "\"text\"", "A"),
                              node(2, 0, "b", "Label", "50,10,30,20", "\"text\"", "B"),
                              node(3, 0, "levelButton", "Button", "100,100,60,60", "\"picture\""),
                              node(4, 0, "levelNumber", "Label", "110,120,30,20", "\"text\"", "7")});
    // The streamed message is evaluated on failure alone, so front() is not called on an empty
    // list.
    EXPECT_TRUE(found.empty()) << screencheck::ruleName(found.front().rule) << " " << found.front().what;
}

TEST(ScreenCheck, EachRuleNamesTheNodesThatBreakIt) {
    // The price at y 70..90 sticks out of the button at 50..80 in two cases: as a sibling it fails
    // as a label over a button, as a child as a caption off its own button. The veil and the panel
    // both count as covers, but ink 0.6 at contrast 2 passes both hidden limits (0.2 and 1.25) and
    // falls through to Contrast, while ink 0 gives Hidden.
    const struct {
        const char* name;
        std::vector<std::string> nodes;
        Rule rule;
        const char* subject;
        const char* other;
    } cases[] = {
        {"labels overlap",
         {node(1, 0, "a", "Label", "10,10,40,20", "\"text\"", "A"),
          node(2, 0, "b", "Label", "40,20,40,20", "\"text\"", "B")}, Rule::Overlap, "a", "b"},
        {"a label over a button",
         {node(1, 0, "ok", "Button", "10,50,60,30", "\"picture\""),
          node(2, 0, "price", "Label", "20,70,30,20", "\"text\"", "9")}, Rule::Overlap, "price", "ok"},
        {"a label that shows, but not enough to read, under a half-clear picture",
         {node(1, 0, "hint", "Label", "10,10,30,20", "\"text\"", "5", 0.6, 2),
          node(2, 0, "veil", "Sprite", "0,0,60,40", "\"picture\"")}, Rule::Contrast, "hint", ""},
        {"a button's price half off its lower edge",
         {node(1, 0, "buy", "Button", "10,50,60,30", "\"picture\""),
          node(2, 1, "price", "Label", "20,70,30,20", "\"text\"", "9")}, Rule::Overlap, "price", "buy"},
        {"a label past the right edge",
         {node(1, 0, "wide", "Label", "500,10,50,20", "\"text\"", "W")}, Rule::Outside, "wide", ""},
        {"a label under an opaque panel",
         {node(1, 0, "count", "Label", "10,10,30,20", "\"text\"", "5", 0, 1),
          node(2, 0, "panel", "Sprite", "0,0,60,40", "\"picture\"")}, Rule::Hidden, "count", "panel"},
        {"tiny digits", {node(1, 0, "goal", "Label", "10,10,30,20", "\"text\"", "8", 1, 9, 8)}, Rule::Small, "goal", ""},
        {"white on cream", {node(1, 0, "score", "Label", "10,10,40,20", "\"text\"", "100", 1, 1.2)}, Rule::Contrast, "score", ""},
        {"a button title white on cream",
         {node(1, 0, "buy", "Button", "10,10,40,20", "\"picture\",\"text\"", "Buy", 1, 2)}, Rule::Contrast, "buy", ""},
    };
    for (const auto& c : cases) {
        const auto found = check(c.nodes);
        EXPECT_TRUE(has(found, c.rule, c.subject, c.other)) << c.name;
        // Exactly one finding shows that a case trips no second rule: the label under the panel
        // has contrast 1 too, but Hidden takes the place of Contrast.
        EXPECT_EQ(found.size(), 1u) << c.name;
    }
}

TEST(ScreenCheck, WhatLiesUnderADialogsDimIsNotChecked) {
    // Overlapping, faint labels of the scene below a full-window dim, and the dialog's own label above it.
    const auto found = check({node(1, 0, "a", "Label", "10,10,40,20", "\"text\"", "A", 1, 1.5),
                              node(2, 0, "b", "Label", "20,10,40,20", "\"text\"", "B", 1, 1.5),
                              node(3, 0, "dim", "LayerColor", "0,0,540,960", "\"fill\""),
                              node(4, 0, "title", "Label", "10,60,60,20", "\"text\"", "T", 1, 3, 10)});
    // The dim is node 3 and becomes the top layer, so labels 1 and 2 add neither their overlap nor
    // their contrast of 1.5. The title gives two findings because size is tested apart from
    // contrast: 3 is below 4.5 and 10 px below 14.
    ASSERT_EQ(found.size(), 2u);
    EXPECT_TRUE(has(found, Rule::Contrast, "title"));
    EXPECT_TRUE(has(found, Rule::Small, "title"));
}

// Faint texts that are not for reading now: under a tutorial's shade over the
// panels, the title of a disabled button, a label in a letterbox bar (the
// design area starts 80 pixels down).
TEST(ScreenCheck, ShadedDisabledAndLetterboxedTextsAreNotMeasured) {
    // The shade is 200 of the 800 visible pixels high, too little to become the top layer, so the
    // label under it is skipped by its 0.7 opacity, which lies between 0.2 and 0.9. The level19
    // label ends at y 60, above the design area but still in the window, so it is reported as
    // outside and its contrast of 1 is passed over.
    const auto found = check({node(1, 0, "moves", "Label", "10,110,40,20", "\"text\"", "20", 1, 1.5),
                              with(node(2, 0, "shade", "LayerColor", "0,80,540,200", "\"fill\""), "opacity", "1.0", "0.7"),
                              with(node(3, 0, "ok", "Button", "10,300,100,40", "\"picture\",\"text\"", "OK", 1, 2), "touchable",
                                   "true", "false"),
                              node(4, 0, "level19", "Label", "10,40,30,20", "\"text\"", "19", 0, 1)},
                             "0,80,540,800");
    // Joining the subjects checks the count and the node at once, and a failure prints which nodes
    // were reported.
    std::string names;
    for (const auto& f : found) names += f.subject + " ";
    EXPECT_EQ(names, "Scene/level19 ") << "beyond the design area it is only outside";
    EXPECT_TRUE(has(found, Rule::Outside, "level19"));

    // The same shade fully opaque hides the label; an enabled button's faint title is a finding.
    const auto opaque = check({node(1, 0, "moves", "Label", "10,10,40,20", "\"text\"", "20", 0, 1),
                               node(2, 0, "panel", "LayerColor", "0,0,540,200", "\"fill\""),
                               node(3, 0, "ok", "Button", "10,300,100,40", "\"picture\",\"text\"", "OK", 1, 2)});
    // At opacity 1 the panel no longer counts as a dimming shade but as a cover, and with ink 0
    // the label under it is hidden.
    EXPECT_TRUE(has(opaque, Rule::Hidden, "moves", "panel"));
    EXPECT_TRUE(has(opaque, Rule::Contrast, "ok"));
}

TEST(ScreenCheck, ATextOneLanguageLeavesEmptyIsNamed) {
    const auto english = parsed({node(1, 0, "title", "Label", "10,10,60,20", "\"text\"", "Goals"),
                                 node(2, 0, "gotIt", "Button", "10,300,100,40", "\"picture\",\"text\"", "Got it"),
                                 node(3, 0, "row", "Label", "10,100,60,20", "\"text\"", "Hammer"),
                                 node(4, 0, "row", "Label", "10,130,60,20", "\"text\"", "Brush")});
    // The button's title is empty in Chinese, one list row lost its text, the title only changed its words.
    const auto chinese = parsed({node(1, 0, "title", "Label", "10,10,60,20", "\"text\"", "目标"),
                                 node(2, 0, "gotIt", "Button", "10,300,100,40", "\"picture\""),
                                 node(3, 0, "row", "Label", "10,100,60,20", "\"text\"", "锤子")});
    // Both rows share the path Scene/row, so they are matched by count: two against one. The title
    // has one text on each side, and its wording is not compared.
    const auto found = screencheck::compareLanguages(english, "en", chinese, "zh");
    ASSERT_EQ(found.size(), 2u);
    EXPECT_TRUE(has(found, Rule::Untranslated, "gotIt"));
    EXPECT_TRUE(has(found, Rule::Untranslated, "row"));
    // Findings follow the path order of a std::map, so gotIt comes before row. With one row
    // present in Chinese, the text named is the English one at index 1, "Brush".
    EXPECT_NE(found[1].what.find("'Brush' shows in en, nothing in zh"), std::string::npos) << found[1].what;
    EXPECT_TRUE(screencheck::compareLanguages(chinese, "zh", chinese, "zh").empty());
}

TEST(ScreenCheck, BrokenDumpsAreRefused) {
    std::string error;
    screencheck::parseDump("{\"nodes\":[]}", error);
    EXPECT_EQ(error, "not a node dump");
    // The background is node 0, so the next node must have order 1, and 3 is refused.
    screencheck::parseDump(dump({node(3, 0, "late", "Label", "0,0,1,1", "")}), error);
    EXPECT_EQ(error, "nodes out of draw order at Scene/late");
}

}  // namespace
