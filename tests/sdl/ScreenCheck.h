#pragma once
// The layout rules a screen must keep, checked on the node dump that
// `pindora --screenshot --dump-nodes` wrote (docs/screens.md), whose text
// measurements come from the picture.
#include <cstdint>
#include <string>
#include <vector>

namespace screencheck {

// Picture pixels, top-left origin, y down.
struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float width() const { return x1 - x0; }
    float height() const { return y1 - y0; }
    float area() const { return width() > 0 && height() > 0 ? width() * height() : 0; }
};
Box intersect(const Box& a, const Box& b);

struct Node {
    std::string name, className, path, text;
    int order = 0;
    int parent = -1;
    Box rect;
    bool clipped = false;
    Box clip;
    float opacity = 1;
    bool touchable = false;
    bool drawsPicture = false;  // a picture or a fill
    bool drawsText = false;
    Box textRect;
    std::uint8_t textColor[4] = {255, 255, 255, 255};
    float textPx = 0;
    double ink = 0;       // the share of glyph pixels showing the text's colour
    double contrast = 0;  // the glyphs against the pixels around them
};

struct Dump {
    int width = 0, height = 0;
    Box design;
    std::vector<Node> nodes;  // in draw order: nodes[i].order == i
};

// Empty `error` on success.
Dump parseDump(const std::string& json, std::string& error);

enum class Rule { Outside, Overlap, Hidden, Small, Contrast, Untranslated };
const char* ruleName(Rule rule);

struct Finding {
    Rule rule;
    std::string subjectClass;  // "Label", "Button" (a button's title or the button)
    std::string subject;       // the node's path
    std::string other;    // the other node's path (overlap, hidden), or ""
    std::string what;     // the measurement, for the message
};

inline constexpr float kMinTextPx = 14;      // the font's em, at 540x960
inline constexpr double kMinContrast = 4.5;  // text against the pixels around its glyphs

// Every rule broken by a label or button on the screen's top layer: the
// nodes drawn after the last full-window cover (a dialog's dim or a
// scene's background), since what lies under a dim is not meant for reading.
std::vector<Finding> checkScreen(const Dump& dump);

// The same screen in two languages: a text on the top layer of one that the
// other leaves empty or out (texts are matched by their node's path, list
// rows by how many of a path show). `what` names the language that has it.
std::vector<Finding> compareLanguages(const Dump& a, const std::string& aName, const Dump& b, const std::string& bName);

}  // namespace screencheck
