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
    std::string line = "{\"name\":\"" + name + "\",\"class\":\"" + cls + "\",\"path\":\"Scene/" + name +
                       "\",\"order\":" + std::to_string(order) + ",\"parent\":" + std::to_string(parent) +
                       ",\"rect\":[" + rect + "],\"opacity\":1.0,\"touchable\":false,\"draws\":[" + draws + "]";
    if (!text.empty())
        line += ",\"text\":\"" + text + "\",\"textRect\":[" + rect + "],\"textColor\":[64,40,16,255],\"ink\":" +
                std::to_string(ink) + ",\"contrast\":" + std::to_string(contrast) + ",\"textPx\":" + std::to_string(px);
    return line + "}";
}

std::string dump(const std::vector<std::string>& nodes) {
    std::string text = "{\"window\":[540,960],\"design\":[0,0,540,960],\"nodes\":[\n" +
                       node(0, -1, "bg", "Sprite", "0,0,540,960", "\"picture\"");
    for (const std::string& n : nodes) text += ",\n" + n;
    return text + "]}";
}

std::vector<screencheck::Finding> check(const std::vector<std::string>& nodes) {
    std::string error;
    const screencheck::Dump d = screencheck::parseDump(dump(nodes), error);
    EXPECT_EQ(error, "");
    return screencheck::checkScreen(d);
}

bool has(const std::vector<screencheck::Finding>& found, Rule rule, const std::string& subject,
         const std::string& other = "") {
    return std::any_of(found.begin(), found.end(), [&](const screencheck::Finding& f) {
        return f.rule == rule && f.subject == "Scene/" + subject && (other.empty() || f.other == "Scene/" + other);
    });
}

TEST(ScreenCheck, ReadableLabelsSideBySideAndCaptionsOnTheirButtonsPass) {
    const auto found = check({node(1, 0, "a", "Label", "10,10,30,20", "\"text\"", "A"),
                              node(2, 0, "b", "Label", "50,10,30,20", "\"text\"", "B"),
                              node(3, 0, "levelButton", "Button", "100,100,60,60", "\"picture\""),
                              node(4, 0, "levelNumber", "Label", "110,120,30,20", "\"text\"", "7")});
    EXPECT_TRUE(found.empty()) << screencheck::ruleName(found.front().rule) << " " << found.front().what;
}

TEST(ScreenCheck, EachRuleNamesTheNodesThatBreakIt) {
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
        EXPECT_EQ(found.size(), 1u) << c.name;
    }
}

TEST(ScreenCheck, WhatLiesUnderADialogsDimIsNotChecked) {
    // Overlapping, faint labels of the scene below a full-window dim, and the dialog's own label above it.
    const auto found = check({node(1, 0, "a", "Label", "10,10,40,20", "\"text\"", "A", 1, 1.5),
                              node(2, 0, "b", "Label", "20,10,40,20", "\"text\"", "B", 1, 1.5),
                              node(3, 0, "dim", "LayerColor", "0,0,540,960", "\"fill\""),
                              node(4, 0, "title", "Label", "10,60,60,20", "\"text\"", "T", 1, 3, 10)});
    ASSERT_EQ(found.size(), 2u);
    EXPECT_TRUE(has(found, Rule::Contrast, "title"));
    EXPECT_TRUE(has(found, Rule::Small, "title"));
}

TEST(ScreenCheck, BrokenDumpsAreRefused) {
    std::string error;
    screencheck::parseDump("{\"nodes\":[]}", error);
    EXPECT_EQ(error, "not a node dump");
    screencheck::parseDump(dump({node(3, 0, "late", "Label", "0,0,1,1", "")}), error);
    EXPECT_EQ(error, "nodes out of draw order at Scene/late");
}

}  // namespace
