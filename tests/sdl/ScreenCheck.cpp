#include "ScreenCheck.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cstdio>
#include <map>

namespace screencheck {

namespace {

// A text box and a button, or two text boxes, overlap when they share at
// least this much both ways: line boxes carry a little leading.
constexpr float kOverlapPixels = 3;
// A later picture hides a text when it covers this share of the text box and
// the text's own colour shows on few of its glyphs, or they no longer stand
// out (the picture has the text's colour).
constexpr float kCoverShare = 0.5f;
constexpr double kHiddenInk = 0.2;
constexpr double kHiddenContrast = 1.25;
// A cover dims or replaces everything under it over most of the window.
constexpr float kCoverArea = 0.95f;
constexpr float kCoverOpacity = 0.2f;
// A fill this clear or clearer over a text dims it (a tutorial's shade over the
// panels it is not about) rather than hiding it.
constexpr float kDimOpacity = 0.9f;

Box boxOf(const rapidjson::Value& v) {
    if (!v.IsArray() || v.Size() != 4) return {};
    const float x = v[0].GetFloat(), y = v[1].GetFloat();
    return {x, y, x + v[2].GetFloat(), y + v[3].GetFloat()};
}

std::string str(const rapidjson::Value& object, const char* key) {
    auto it = object.FindMember(key);
    return it != object.MemberEnd() && it->value.IsString() ? it->value.GetString() : "";
}

bool inside(const Box& inner, const Box& outer) {
    constexpr float slack = 0.5f;
    return inner.x0 >= outer.x0 - slack && inner.y0 >= outer.y0 - slack && inner.x1 <= outer.x1 + slack &&
           inner.y1 <= outer.y1 + slack;
}

std::string describe(const Box& b) {
    char text[96];
    std::snprintf(text, sizeof text, "[%.0f,%.0f %.0fx%.0f]", b.x0, b.y0, b.width(), b.height());
    return text;
}

bool isAncestor(const Dump& dump, int ancestor, int node) {
    for (int p = dump.nodes[node].parent; p >= 0; p = dump.nodes[p].parent)
        if (p == ancestor) return true;
    return false;
}

bool related(const Dump& dump, int a, int b) { return isAncestor(dump, a, b) || isAncestor(dump, b, a); }

}  // namespace

Box intersect(const Box& a, const Box& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

namespace {

Box visibleArea(const Dump& dump) {
    return intersect(dump.design, {0, 0, static_cast<float>(dump.width), static_cast<float>(dump.height)});
}

// The last node that covers the visible area: what lies below it is not for reading.
int topLayer(const Dump& dump) {
    const Box visible = visibleArea(dump);
    int top = 0;
    for (const Node& n : dump.nodes)
        if (n.drawsPicture && n.opacity >= kCoverOpacity && intersect(n.rect, visible).area() >= kCoverArea * visible.area())
            top = n.order;
    return top;
}

}  // namespace

Dump parseDump(const std::string& json, std::string& error) {
    Dump dump;
    rapidjson::Document doc;
    doc.Parse(json.c_str());
    if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember("nodes") || !doc["nodes"].IsArray() ||
        !doc.HasMember("window") || !doc["window"].IsArray() || doc["window"].Size() != 2) {
        error = "not a node dump";
        return dump;
    }
    dump.width = doc["window"][0].GetInt();
    dump.height = doc["window"][1].GetInt();
    dump.design = boxOf(doc["design"]);
    for (const auto& v : doc["nodes"].GetArray()) {
        Node n;
        n.name = str(v, "name");
        n.className = str(v, "class");
        n.path = str(v, "path");
        n.text = str(v, "text");
        n.order = v["order"].GetInt();
        n.parent = v["parent"].GetInt();
        n.rect = boxOf(v["rect"]);
        if (v.HasMember("clip")) {
            n.clipped = true;
            n.clip = boxOf(v["clip"]);
        }
        n.opacity = v["opacity"].GetFloat();
        n.touchable = v["touchable"].GetBool();
        for (const auto& kind : v["draws"].GetArray()) {
            const std::string k = kind.GetString();
            n.drawsPicture |= k == "picture" || k == "fill";
            n.drawsText |= k == "text";
        }
        if (n.drawsText) {
            n.textRect = boxOf(v["textRect"]);
            for (int i = 0; i < 4; ++i) n.textColor[i] = static_cast<std::uint8_t>(v["textColor"][i].GetInt());
            n.textPx = v["textPx"].GetFloat();
            n.ink = v["ink"].GetDouble();
            n.contrast = v["contrast"].GetDouble();
        }
        if (n.order != static_cast<int>(dump.nodes.size())) {
            error = "nodes out of draw order at " + n.path;
            return dump;
        }
        dump.nodes.push_back(std::move(n));
    }
    for (const Node& n : dump.nodes)
        if (n.parent < -1 || n.parent >= static_cast<int>(dump.nodes.size())) error = "no parent for " + n.path;
    return dump;
}

const char* ruleName(Rule rule) {
    switch (rule) {
    case Rule::Outside: return "outside";
    case Rule::Overlap: return "overlap";
    case Rule::Hidden: return "hidden";
    case Rule::Small: return "small";
    case Rule::Contrast: return "contrast";
    case Rule::Untranslated: return "untranslated";
    }
    return "";
}

std::vector<Finding> checkScreen(const Dump& dump) {
    const Box visible = visibleArea(dump);
    const int top = topLayer(dump);
    std::vector<int> texts, labels, buttons;
    const Box window{0, 0, static_cast<float>(dump.width), static_cast<float>(dump.height)};
    auto shown = [&](const Node& n, const Box& b) {
        const Box on = intersect(b, window);
        return on.area() > 0 && (!n.clipped || intersect(on, n.clip).area() > 0);
    };
    // A shade drawn later over most of a text is there to say it is not for reading now.
    auto dimmed = [&](int i) {
        const Box box = dump.nodes[i].textRect;
        for (int j = i + 1; j < static_cast<int>(dump.nodes.size()); ++j) {
            const Node& m = dump.nodes[j];
            if (m.className == "LayerColor" && m.drawsPicture && m.opacity >= kCoverOpacity && m.opacity < kDimOpacity &&
                !isAncestor(dump, i, j) && intersect(m.rect, box).area() >= kCoverShare * box.area())
                return true;
        }
        return false;
    };
    for (int i = top; i < static_cast<int>(dump.nodes.size()); ++i) {
        const Node& n = dump.nodes[i];
        const bool button = n.className == "Button";
        if (n.drawsText && !n.text.empty() && shown(n, n.textRect) && !dimmed(i)) {
            texts.push_back(i);
            if (!button) labels.push_back(i);
        }
        if (button && n.drawsPicture && shown(n, n.rect)) buttons.push_back(i);
    }
    auto shownBox = [&](int i, bool text) {
        const Node& n = dump.nodes[i];
        const Box b = text ? n.textRect : n.rect;
        return n.clipped ? intersect(b, n.clip) : b;
    };
    std::vector<Finding> found;
    for (int i : texts)
        if (!dump.nodes[i].clipped && !inside(dump.nodes[i].textRect, visible))
            found.push_back({Rule::Outside, dump.nodes[i].className, dump.nodes[i].path, "",
                             "text " + describe(dump.nodes[i].textRect) + " beyond " + describe(visible)});
    for (int i : buttons)
        if (!dump.nodes[i].clipped && !inside(dump.nodes[i].rect, visible))
            found.push_back({Rule::Outside, dump.nodes[i].className, dump.nodes[i].path, "",
                             "button " + describe(dump.nodes[i].rect) + " beyond " + describe(visible)});
    auto overlaps = [](const Box& a, const Box& b) {
        const Box both = intersect(a, b);
        return both.width() >= kOverlapPixels && both.height() >= kOverlapPixels;
    };
    for (std::size_t a = 0; a < labels.size(); ++a)
        for (std::size_t b = a + 1; b < labels.size(); ++b)
            if (!related(dump, labels[a], labels[b]) && overlaps(shownBox(labels[a], true), shownBox(labels[b], true)))
                found.push_back({Rule::Overlap, dump.nodes[labels[a]].className, dump.nodes[labels[a]].path, dump.nodes[labels[b]].path,
                                 describe(shownBox(labels[a], true)) + " and " + describe(shownBox(labels[b], true))});
    // A label wholly on a button beside it (a level's number, a price) is its caption.
    auto caption = [&](int l, int b) {
        return dump.nodes[l].parent == dump.nodes[b].parent && inside(shownBox(l, true), shownBox(b, false));
    };
    for (int l : labels)
        for (int b : buttons)
            if (!related(dump, l, b) && !caption(l, b) && overlaps(shownBox(l, true), shownBox(b, false)))
                found.push_back({Rule::Overlap, dump.nodes[l].className, dump.nodes[l].path, dump.nodes[b].path,
                                 describe(shownBox(l, true)) + " and button " + describe(shownBox(b, false))});
    // A button's own text (a child label) lies on it, not partly off it.
    for (int l : labels) {
        int button = dump.nodes[l].parent;
        while (button >= 0 && dump.nodes[button].className != "Button") button = dump.nodes[button].parent;
        if (button < 0 || !std::count(buttons.begin(), buttons.end(), button)) continue;
        const Box text = shownBox(l, true), pill = shownBox(button, false);
        if (overlaps(text, pill) ? !inside(text, pill) : text.area() > 0)
            found.push_back({Rule::Overlap, dump.nodes[l].className, dump.nodes[l].path, dump.nodes[button].path,
                             describe(text) + " off its button " + describe(pill)});
    }
    // A picture that crosses a text or a button of its own group (the picture's
    // parent holds both), of a size like theirs, neither lying on it nor holding
    // it, collides with it. Backdrops, badges on icons and decorations on a
    // frame's corner are of other sizes.
    std::vector<int> pictures;
    for (int i = top + 1; i < static_cast<int>(dump.nodes.size()); ++i) {
        const Node& n = dump.nodes[i];
        if (n.drawsPicture && n.className != "Button" && n.className != "LayerColor" && n.opacity >= 0.5f &&
            shown(n, n.rect))
            pictures.push_back(i);
    }
    auto crosses = [&](int p, const Box& picture, int other, const Box& box) {
        const float ratio = picture.area() / std::max(1.0f, box.area());
        return dump.nodes[p].parent >= 0 && isAncestor(dump, dump.nodes[p].parent, other) && ratio >= 0.25f &&
               ratio <= 2 && overlaps(picture, box) && !inside(box, picture) && !inside(picture, box);
    };
    for (int p : pictures) {
        const Box picture = shownBox(p, false);
        for (int l : labels)
            if (!related(dump, l, p) && crosses(p, picture, l, shownBox(l, true)))
                found.push_back({Rule::Overlap, dump.nodes[l].className, dump.nodes[l].path, dump.nodes[p].path,
                                 describe(shownBox(l, true)) + " and picture " + describe(picture)});
        for (int b : buttons)
            if (!related(dump, b, p) && crosses(p, picture, b, shownBox(b, false)))
                found.push_back({Rule::Overlap, dump.nodes[b].className, dump.nodes[b].path, dump.nodes[p].path,
                                 "button " + describe(shownBox(b, false)) + " and picture " + describe(picture)});
    }
    // A disabled button's title (or a label on it) may be faint: it is not for pressing now.
    auto disabled = [&](int i) {
        for (int b = i; b >= 0; b = dump.nodes[b].parent)
            if (dump.nodes[b].className == "Button") return !dump.nodes[b].touchable;
        return false;
    };
    const float scale = dump.design.width() / 540;
    for (int i : texts) {
        const Node& n = dump.nodes[i];
        const Box box = shownBox(i, true);
        // The letterbox bars hide what lies beyond the design area: only its being outside counts.
        if (intersect(box, visible).area() <= 0) continue;
        int cover = -1;
        for (int j = i + 1; j < static_cast<int>(dump.nodes.size()); ++j) {
            const Node& m = dump.nodes[j];
            if (m.drawsPicture && m.opacity >= kDimOpacity && !isAncestor(dump, i, j) &&
                intersect(m.rect, box).area() >= kCoverShare * box.area())
                cover = j;
        }
        char what[128];
        if (cover >= 0 && (n.ink < kHiddenInk || n.contrast < kHiddenContrast)) {
            std::snprintf(what, sizeof what, "'%s' shows on %.0f%% of its glyphs, at %.1f:1", n.text.c_str(), n.ink * 100,
                          n.contrast);
            found.push_back({Rule::Hidden, n.className, n.path, dump.nodes[cover].path, what});
        } else if (n.contrast < kMinContrast && !disabled(i)) {
            std::snprintf(what, sizeof what, "'%s' at %.1f:1", n.text.c_str(), n.contrast);
            found.push_back({Rule::Contrast, n.className, n.path, "", what});
        }
        if (n.textPx < kMinTextPx * scale) {
            std::snprintf(what, sizeof what, "'%s' at %.1f px", n.text.c_str(), n.textPx / scale);
            found.push_back({Rule::Small, n.className, n.path, "", what});
        }
    }
    return found;
}

std::vector<Finding> compareLanguages(const Dump& a, const std::string& aName, const Dump& b, const std::string& bName) {
    // Path to the texts shown there, in draw order.
    auto texts = [](const Dump& dump) {
        std::map<std::string, std::vector<const Node*>> byPath;
        const Box visible = visibleArea(dump);
        for (int i = topLayer(dump); i < static_cast<int>(dump.nodes.size()); ++i) {
            const Node& n = dump.nodes[i];
            if (n.drawsText && !n.text.empty() && intersect(n.textRect, visible).area() > 0) byPath[n.path].push_back(&n);
        }
        return byPath;
    };
    const auto inA = texts(a), inB = texts(b);
    std::vector<Finding> found;
    auto missing = [&](const auto& has, const std::string& hasName, const auto& lacks, const std::string& lacksName) {
        for (const auto& [path, nodes] : has) {
            const auto it = lacks.find(path);
            const std::size_t there = it == lacks.end() ? 0 : it->second.size();
            if (there < nodes.size())
                found.push_back({Rule::Untranslated, nodes.front()->className, path, "",
                                 "'" + nodes[there]->text + "' shows in " + hasName + ", nothing in " + lacksName});
        }
    };
    missing(inA, aName, inB, bName);
    missing(inB, bName, inA, aName);
    return found;
}

}  // namespace screencheck
