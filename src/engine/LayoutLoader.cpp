/*
 * Turns JSON layout text into a tree of engine nodes in two passes. planNode checks the document
 * and records for each node a maker and the fields to apply, and buildNode then runs that plan to
 * create, fill and link the nodes. Two static tables, one of field handlers and one of makers,
 * decide which keys and node types are accepted. Plans are cached by source name beside the parsed
 * document they point into, so an unchanged text goes straight to building; the cache has no lock,
 * so calls must not overlap. Failures travel back as Result or Status values carrying a place
 * built by Where.
 */
#include "engine/LayoutLoader.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include "engine/Armature.h"
#include "engine/AssetReport.h"
#include "engine/Button.h"
#include "engine/FileUtils.h"
#include "engine/ImageView.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/ListView.h"
#include "engine/Slider.h"
#include "engine/Sprite.h"

namespace engine {

namespace {

using Json = rapidjson::Value;

// Where a value sits, for error messages: "file: /root/children/2 ('name')/field: what".
struct Where {
    // Held by reference, so the string must outlive every Where derived from it. The path is an
    // owned copy.
    const std::string& source;
    std::string path;

    // An empty path is left out together with its colon. Source "a.json" with path "/root/size"
    // gives "a.json: /root/size: must be a number".
    Error error(const std::string& what) const {
        return fail(source + ": " + (path.empty() ? "" : path + ": ") + what);
    }
    // Gives a longer copy and leaves this one as it was, so several fields or children can extend
    // the same parent place.
    Where operator/(const std::string& key) const { return {source, path + "/" + key}; }
};

// IsNumber accepts integers as well as fractions, and GetDouble converts either, so 2 and 2.0 read
// the same.
Result<float> number(const Json& v, const Where& w) {
    if (!v.IsNumber() || !std::isfinite(v.GetDouble())) return w.error("must be a number");
    return static_cast<float>(v.GetDouble());
}

// An error from number() passes through unchanged, and only a good value is compared. Zero is
// refused too.
Result<float> positive(const Json& v, const Where& w) {
    Result<float> n = number(v, w);
    if (n && *n <= 0) return w.error("must be above 0");
    return n;
}

Result<Vec2> pair(const Json& v, const Where& w) {
    // The size test must come before the indexing: RapidJSON asserts on an index past the end of
    // an array.
    if (!v.IsArray() || v.Size() != 2 || !v[0].IsNumber() || !v[1].IsNumber())
        return w.error("must be an array of two numbers");
    // The element's place is spelled out only for a message.
    for (rapidjson::SizeType i = 0; i < 2; ++i)
        if (!std::isfinite(v[i].GetDouble())) return (w / std::to_string(i)).error("must be a number");
    return Vec2{static_cast<float>(v[0].GetDouble()), static_cast<float>(v[1].GetDouble())};
}

// IsInt looks at how the number was parsed as well as its range: 2 passes, while 2.0 (a double)
// and 3000000000 (beyond 32-bit signed) are refused.
Result<int> whole(const Json& v, const Where& w) {
    if (!v.IsInt()) return w.error("must be a whole number");
    return v.GetInt();
}

// The type is tested before the range because GetInt asserts on a value that is not an int.
Result<int> byte(const Json& v, const Where& w) {
    if (!v.IsInt() || v.GetInt() < 0 || v.GetInt() > 255) return w.error("must be a whole number 0 to 255");
    return v.GetInt();
}

Result<Color4B> color(const Json& v, const Where& w) {
    if (!v.IsArray() || (v.Size() != 3 && v.Size() != 4)) return w.error("must be [r, g, b] or [r, g, b, a]");
    // Alpha starts at 255, so a three-number colour is opaque: [10, 20, 30] gives 10, 20, 30, 255.
    int c[4] = {0, 0, 0, 255};
    for (rapidjson::SizeType i = 0; i < v.Size(); ++i) {
        // The index becomes part of the place, so a bad blue value is reported at ".../color/2".
        // byte() also guarantees that the narrowing casts below lose nothing.
        Result<int> b = byte(v[i], w / std::to_string(i));
        if (!b) return Error{b.error()};
        c[i] = *b;
    }
    return Color4B(std::uint8_t(c[0]), std::uint8_t(c[1]), std::uint8_t(c[2]), std::uint8_t(c[3]));
}

Result<std::string> text(const Json& v, const Where& w) {
    if (!v.IsString()) return w.error("must be a string");
    // The length is passed along so that a string with an embedded zero character is kept whole.
    return std::string(v.GetString(), v.GetStringLength());
}

Result<bool> flag(const Json& v, const Where& w) {
    if (!v.IsBool()) return w.error("must be true or false");
    return v.GetBool();
}

Result<std::string> oneOf(const Json& v, const Where& w, const char* a, const char* b) {
    Result<std::string> s = text(v, w);
    // The choices are compared only once text() has succeeded, so a value that is not a string
    // gets the "must be a string" message instead.
    if (s && *s != a && *s != b) return w.error(std::string("must be \"") + a + "\" or \"" + b + "\"");
    return s;
}

// Reads a value and hands it to `apply`.
template <class Reader, class Apply>
Status read(Reader reader, const Json& v, const Where& w, Apply apply) {
    auto value = reader(v, w);
    if (!value) return Error{value.error()};
    // Reached only with a value that passed its reader, so a refused value leaves the node's
    // property untouched.
    apply(*value);
    return success();
}

// Drops the alpha. A fourth number in a node's "color" is therefore checked but has no effect; a
// node's transparency comes from "opacity".
Color3B rgb(const Color4B& c) { return {c.r, c.g, c.b}; }

// A shadow's or outline's "color", black when left out.
Result<Color4B> colorOrBlack(const Json& v, const Where& w) {
    if (!v.HasMember("color")) return Color4B::BLACK;
    return color(v["color"], w / "color");
}

Status applyShadow(Node* node, const Json& v, const Where& w) {
    if (!v.IsObject() || !v.HasMember("offset"))
        return w.error("must be {\"offset\": [x, y], \"color\": [r, g, b, a]}");
    // Both values are read before the label is touched, so a bad colour does not leave a
    // half-applied shadow.
    Result<Vec2> offset = pair(v["offset"], w / "offset");
    if (!offset) return Error{offset.error()};
    Result<Color4B> c = colorOrBlack(v, w);
    if (!c) return Error{c.error()};
    // The cast is unchecked. It holds because the field table offers "shadow" to the Text kind
    // alone, and that kind's maker creates a Label.
    static_cast<Label*>(node)->enableShadow(*c, {offset->x, offset->y});
    return success();
}

// {"size": units, "color": [r, g, b, a]}: the outline round a text's glyphs
// (a button's title); a bitmap font's own outline takes the colour given.
Status applyOutline(Node* node, const Json& v, const Where& w) {
    if (!v.IsObject() || !v.HasMember("size")) return w.error("must be {\"size\": units, \"color\": [r, g, b, a]}");
    Result<int> size = whole(v["size"], w / "size");
    if (!size) return Error{size.error()};
    // A size of 0 is refused, not taken to mean "no outline"; leaving the field out does that.
    if (*size < 1) return (w / "size").error("must be 1 or more");
    Result<Color4B> c = colorOrBlack(v, w);
    if (!c) return Error{c.error()};
    // The field is offered to Button, Text and TextBMFont. A node that is not a Button was
    // therefore made as a Label, which is what the static_cast below relies on.
    auto* button = dynamic_cast<Button*>(node);
    (button ? button->getTitleRenderer() : static_cast<Label*>(node))->enableOutline(*c, *size);
    return success();
}

using Apply = std::function<Status(Node*, const Json&, const Where&)>;

// A field handler that reads the value and passes it to set(node, value).
template <class Reader, class Set>
Apply setter(Reader reader, Set set) {
    // The reader and setter are captured by copy because the handler lives on in the static table
    // after this call returns. The inner lambda may capture by reference, as read() calls it
    // before returning.
    return [reader, set](Node* n, const Json& v, const Where& w) {
        return read(reader, v, w, [&](const auto& value) { set(n, value); });
    };
}

// Checked only; the value is used elsewhere.
template <class Reader>
Apply checked(Reader reader) {
    // The check runs when buildNode applies the fields, not while planning, so a wrong type here
    // is reported at build time.
    return setter(reader, [](Node*, const auto&) {});
}

// One row of the field table. planNode uses a row's address both as its identity and as its place
// in the applying order, so plans must point at the table's own rows, not at copies.
struct Field {
    const char* key;
    std::set<std::string> kinds;  // empty: every kind
    Apply apply;
};

template <class T>
T* as(Node* n) {
    // Nothing is checked at run time. The cast is valid only because findField pairs a handler
    // with the kinds in its row, so a row's kinds must all be made as T or a class derived from
    // it.
    return static_cast<T*>(n);
}

Result<std::string> listDirection(const Json& v, const Where& w) { return oneOf(v, w, "vertical", "horizontal"); }
Result<std::string> barDirection(const Json& v, const Where& w) { return oneOf(v, w, "left", "right"); }

// A Button is tried first because it forwards to its title; what remains is a Label. Whether the
// string names a bitmap or a TrueType font depends on how that label was created, not on the
// field.
void setFont(Node* n, const std::string& font) {
    if (auto* button = dynamic_cast<Button*>(n)) return button->setTitleFontName(font);
    auto* label = as<Label>(n);
    label->isBitmapFont() ? label->setBMFontFilePath(font) : label->setTTFFont(font);
}

void setFontSize(Node* n, float size) {
    if (auto* button = dynamic_cast<Button*>(n)) return button->setTitleFontSize(size);
    as<Label>(n)->setFontSize(size);
}

void setText(Node* n, const std::string& s) {
    if (auto* button = dynamic_cast<Button*>(n)) return button->setTitleText(s);
    as<Label>(n)->setString(s);
}

void setTextColor(Node* n, const Color4B& c) {
    // A button's title colour takes no alpha, so the fourth number is dropped here, while a Label
    // receives it.
    if (auto* button = dynamic_cast<Button*>(n)) return button->setTitleColor(rgb(c));
    as<Label>(n)->setTextColor(c);
}

// Comparing with one word is enough, since oneOf has already refused anything but the two allowed
// for that kind. The words differ by kind, which is why the table has two "direction" rows.
void setDirection(Node* n, const std::string& d) {
    if (auto* list = dynamic_cast<ListView*>(n))
        return list->setDirection(d == "vertical" ? ListView::Direction::VERTICAL : ListView::Direction::HORIZONTAL);
    as<LoadingBar>(n)->setDirection(d == "left" ? LoadingBar::Direction::LEFT : LoadingBar::Direction::RIGHT);
}

// ListView and LoadingBar are not in this set, so "enabled" or "swallowTouches" on either is
// refused as an unknown field. "touchEnabled" has its own list of kinds, which does include
// ListView.
const std::set<std::string> kWidgets = {"Widget", "ImageView", "Button", "Slider"};
const std::set<std::string> kTexts = {"Button", "Text", "TextBMFont"};

// In the order applied: a picture comes before the size so the file can
// resize it, fonts before texts so the size estimate uses the font.
const std::vector<Field>& fields() {
    using S = const std::string&;
    // Built on the first call and constant afterwards, so pointers to its rows stay good for the
    // life of the program. Moving a row changes the order in which the fields of every layout are
    // applied.
    static const std::vector<Field> table = {
        {"type", {}, checked(text)},
        {"children", {}, [](Node*, const Json&, const Where&) { return success(); }},
        {"name", {}, setter(text, [](Node* n, S s) { n->setName(s); })},
        {"tag", {}, setter(whole, [](Node* n, int t) { n->setTag(t); })},
        {"zOrder", {}, setter(whole, [](Node* n, int z) { n->setLocalZOrder(z); })},
        {"anchor", {}, setter(pair, [](Node* n, Vec2 a) { n->setAnchorPoint(a); })},
        {"position", {}, setter(pair, [](Node* n, Vec2 p) { n->setPosition(p); })},
        {"scale", {},
         [](Node* n, const Json& v, const Where& w) {
             // One number scales both axes and an array sets them apart: 2 gives (2, 2) and [2, 3]
             // gives (2, 3). Other types fall to the pair reader, so its message is the one shown.
             if (v.IsNumber()) return read(number, v, w, [&](float s) { n->setScale(s); });
             return read(pair, v, w, [&](Vec2 s) { n->setScale(s.x, s.y); });
         }},
        {"rotation", {}, setter(number, [](Node* n, float r) { n->setRotation(r); })},
        {"visible", {}, setter(flag, [](Node* n, bool b) { n->setVisible(b); })},
        {"opacity", {}, setter(byte, [](Node* n, int o) { n->setOpacity(std::uint8_t(o)); })},
        {"color", {}, setter(color, [](Node* n, Color4B c) { n->setColor(rgb(c)); })},

        {"image", {"Sprite"}, setter(text, [](Node* n, S s) { as<Sprite>(n)->setSpriteFrame(s); })},
        {"image", {"ImageView"}, setter(text, [](Node* n, S s) { as<ImageView>(n)->loadTexture(s); })},
        {"image", {"LoadingBar"}, setter(text, [](Node* n, S s) { as<LoadingBar>(n)->loadTexture(s); })},
        {"image", {"Button"}, setter(text, [](Node* n, S s) { as<Button>(n)->loadTextureNormal(s); })},
        {"image", {"Slider"}, setter(text, [](Node* n, S s) { as<Slider>(n)->loadBarTexture(s); })},
        {"progressImage", {"Slider"}, setter(text, [](Node* n, S s) { as<Slider>(n)->loadProgressBarTexture(s); })},
        {"thumbImage", {"Slider"}, setter(text, [](Node* n, S s) { as<Slider>(n)->loadSlidBallTexture(s); })},
        {"size", {}, setter(pair, [](Node* n, Vec2 s) { n->setContentSize({s.x, s.y}); })},
        {"pressedImage", {"Button"}, setter(text, [](Node* n, S s) { as<Button>(n)->loadTexturePressed(s); })},
        {"disabledImage", {"Button"}, setter(text, [](Node* n, S s) { as<Button>(n)->loadTextureDisabled(s); })},
        {"flipX", {"Sprite"}, setter(flag, [](Node* n, bool b) { as<Sprite>(n)->setFlippedX(b); })},
        {"flipY", {"Sprite"}, setter(flag, [](Node* n, bool b) { as<Sprite>(n)->setFlippedY(b); })},

        {"font", kTexts, setter(text, setFont)},
        {"fontSize", kTexts, setter(positive, setFontSize)},
        {"text", kTexts, setter(text, setText)},
        {"textColor", {"Button", "Text"}, setter(color, setTextColor)},
        {"shadow", {"Text"}, applyShadow},
        {"outline", kTexts, applyOutline},
        {"dimensions", {"Text"}, setter(pair, [](Node* n, Vec2 d) { as<Label>(n)->setDimensions(d.x, d.y); })},

        {"touchEnabled", {"Widget", "ImageView", "ListView"},
         setter(flag, [](Node* n, bool b) { as<Widget>(n)->setTouchEnabled(b); })},
        {"enabled", kWidgets, setter(flag, [](Node* n, bool b) { as<Widget>(n)->setEnabled(b); })},
        {"bright", {"Button"}, setter(flag, [](Node* n, bool b) { as<Widget>(n)->setBright(b); })},
        {"swallowTouches", kWidgets, setter(flag, [](Node* n, bool b) { as<Widget>(n)->setSwallowTouches(b); })},

        {"percent", {"LoadingBar"}, setter(number, [](Node* n, float p) { as<LoadingBar>(n)->setPercent(p); })},
        {"percent", {"Slider"}, setter(number, [](Node* n, float p) { as<Slider>(n)->setPercent(p); })},
        {"direction", {"ListView"}, setter(listDirection, setDirection)},
        {"direction", {"LoadingBar"}, setter(barDirection, setDirection)},
        {"itemsMargin", {"ListView"}, setter(number, [](Node* n, float m) { as<ListView>(n)->setItemsMargin(m); })},

        // Used when the node is made (armature) and after the fields (animation, loop).
        {"armature", {"Armature"}, checked(text)},
        {"animation", {"Armature"}, checked(text)},
        {"loop", {"Armature"}, checked(flag)},
    };
    return table;
}

// The fields of each key (one key may mean a different field for another
// kind), so planning a node looks up only the keys it holds.
const std::unordered_map<std::string_view, std::vector<const Field*>>& fieldsByKey() {
    // The keys are views of string literals and the pointers lead into the static table, so the
    // index owns no text and nothing in it can dangle.
    static const auto index = [] {
        std::unordered_map<std::string_view, std::vector<const Field*>> byKey;
        for (const Field& f : fields()) byKey[f.key].push_back(&f);
        return byKey;
    }();
    return index;
}

// The field of that key that a kind accepts, or nullptr.
const Field* findField(std::string_view key, const std::string& kind) {
    // A key that no kind knows and a key that belongs to another kind both give nullptr, so
    // planNode reports them alike.
    auto found = fieldsByKey().find(key);
    if (found == fieldsByKey().end()) return nullptr;
    // The first accepting row wins. For "percent" on a Slider, the LoadingBar row comes first and
    // is passed over, and the Slider row is returned. Two rows with the same key must therefore
    // not share a kind, or the later one is never reached.
    for (const Field* f : found->second)
        if (f->kinds.empty() || f->kinds.count(kind)) return f;
    return nullptr;
}

using Maker = RefPtr<Node> (*)(const Json&);

// The kinds a layout may hold and how each is made.
const std::map<std::string, Maker>& makers() {
    // The Armature maker is the only one that reads its JSON. It calls GetString unchecked,
    // relying on planNode having refused an Armature whose "armature" is absent or not a string.
    static const std::map<std::string, Maker> table = {
        {"Node", [](const Json&) -> RefPtr<Node> { return Node::create(); }},
        {"Layer", [](const Json&) -> RefPtr<Node> { return Layer::create(); }},
        {"LayerColor", [](const Json&) -> RefPtr<Node> { return LayerColor::create(Color4B::WHITE); }},
        {"Widget", [](const Json&) -> RefPtr<Node> { return Widget::create(); }},
        {"Sprite", [](const Json&) -> RefPtr<Node> { return Sprite::create(); }},
        {"ImageView", [](const Json&) -> RefPtr<Node> { return ImageView::create(); }},
        {"Button", [](const Json&) -> RefPtr<Node> { return Button::create(); }},
        {"Text", [](const Json&) -> RefPtr<Node> { return Label::createWithTTF("", "", 24); }},
        {"TextBMFont", [](const Json&) -> RefPtr<Node> { return Label::createWithBMFont("", ""); }},
        {"LoadingBar", [](const Json&) -> RefPtr<Node> { return LoadingBar::create(); }},
        {"Slider", [](const Json&) -> RefPtr<Node> { return Slider::create(); }},
        {"ListView", [](const Json&) -> RefPtr<Node> { return ListView::create(); }},
        {"Armature", [](const Json& j) -> RefPtr<Node> { return Armature::create(j["armature"].GetString()); }},
    };
    return table;
}

// Deeper trees are certainly broken files, and recursion must stay bounded.
constexpr int kMaxDepth = 64;

// A node of a checked layout: what to make and which fields to apply, so a
// layout shown again is built without parsing or checking its file again.
struct NodePlan {
    // A plain function pointer, which the makers' lambdas convert to because they capture nothing.
    Maker make = nullptr;
    const Json* json = nullptr;  // the node's object in the kept document
    std::string path;            // where it sits, for messages about its values
    std::vector<std::pair<const Field*, const Json*>> fields;  // in the order applied
    std::vector<NodePlan> children;
    const Json* animation = nullptr;  // an armature's animation, played once its fields are set
    bool loop = false;
    bool list = false;  // a ListView: children are its items
};

// Checks a node's shape (kind, known fields, children) and plans it.
Result<NodePlan> planNode(const Json& j, const Where& at, int depth) {
    // The root is planned at depth 1, so 64 levels pass and a node on the 65th is refused.
    // buildNode recurses over the same tree and is bounded by this check too.
    if (depth > kMaxDepth) return at.error("nodes nested deeper than " + std::to_string(kMaxDepth));
    if (!j.IsObject()) return at.error("a node must be an object");
    if (!j.HasMember("type") || !j["type"].IsString()) return (at / "type").error("missing node type");
    const std::string kind = j["type"].GetString();
    // Checked here and not left to the field's handler, because the maker needs the name before
    // any field is applied.
    if (kind == "Armature" && (!j.HasMember("armature") || !j["armature"].IsString()))
        return (at / "armature").error("an Armature needs the armature's name");
    const auto maker = makers().find(kind);
    if (maker == makers().end()) return (at / "type").error("unknown node type '" + kind + "'");

    // Fills make, json, path, fields and children in declaration order; the remaining members keep
    // their defaults.
    NodePlan plan{maker->second, &j, at.path, {}, {}};
    plan.list = kind == "ListView";
    // The name joins the path only after the type checks, and children inherit it, as in "/root
    // ('Menu')/children/0". A name that is not a string is skipped here and refused when its field
    // is applied.
    if (j.HasMember("name") && j["name"].IsString()) plan.path += " ('" + std::string(j["name"].GetString()) + "')";
    const Where here{at.source, plan.path};
    for (auto& m : j.GetObject()) {
        const Field* field = findField({m.name.GetString(), m.name.GetStringLength()}, kind);
        if (!field) return (here / m.name.GetString()).error("unknown field for a " + kind);
        // A key given twice counts once, with its first value.
        const auto same = [field](const auto& planned) { return planned.first == field; };
        // Comparing rows is as good as comparing keys, since for one kind a key resolves to one
        // row. The stored value pointer leads into the kept document.
        if (std::none_of(plan.fields.begin(), plan.fields.end(), same)) plan.fields.emplace_back(field, &m.value);
    }
    // Applied in the table's order, whatever the file's.
    std::sort(plan.fields.begin(), plan.fields.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Only an Armature gets this far with the key, as the loop above refuses it for other kinds. A
    // "loop" that is not a bool counts as false here and is refused later by its own handler.
    if (auto animation = j.FindMember("animation"); animation != j.MemberEnd()) {
        plan.animation = &animation->value;
        plan.loop = j.HasMember("loop") && j["loop"].IsBool() && j["loop"].GetBool();
    }
    if (auto c = j.FindMember("children"); c != j.MemberEnd()) {
        if (!c->value.IsArray()) return (here / "children").error("must be an array");
        for (rapidjson::SizeType i = 0; i < c->value.Size(); ++i) {
            // The child's place extends this node's, and the first bad child ends planning for the
            // whole document.
            Result<NodePlan> child = planNode(c->value[i], here / ("children/" + std::to_string(i)), depth + 1);
            if (!child) return Error{child.error()};
            plan.children.push_back(std::move(*child));
        }
    }
    return plan;
}

// Makes the planned tree. `source` names the file in messages; a plan that
// has built once before cannot fail again, and then passes none.
Result<RefPtr<Node>> buildNode(const NodePlan& plan, const std::string* source) {
    static const std::string unnamed;
    RefPtr<Node> node = plan.make(*plan.json);
    const Where here{source ? *source : unnamed, source ? plan.path : std::string{}};
    for (const auto& [field, value] : plan.fields) {
        // Handlers read and check their values on repeated builds as well; only the composing of
        // paths is skipped when there is no source.
        Status applied = field->apply(node.get(), *value, source ? here / field->key : here);
        if (!applied) return Error{applied.error()};
    }
    // GetString is valid here because the "animation" row has just been applied above and returns
    // an error for anything but a string.
    if (plan.animation) as<Armature>(node.get())->getAnimation()->play(plan.animation->GetString(), plan.loop);
    // Children come after the node's own fields, so a ListView already has its direction, margin
    // and size when its items arrive.
    for (const NodePlan& childPlan : plan.children) {
        Result<RefPtr<Node>> child = buildNode(childPlan, source);
        if (!child) return child;
        if (plan.list) {
            // A list takes its children as items, in the order of the file.
            as<ListView>(node.get())->pushBackCustomItem(child->get());
        } else {
            // The child's "zOrder" field has already run on it while it had no parent; passing the
            // value on keeps it. Children with equal z-order stay in file order.
            node->addChild(child->get(), (*child)->getLocalZOrder());
        }
    }
    return node;
}

// A parsed layout file with its plan, kept by source while its text stays the same.
struct KeptLayout {
    std::string text;
    // The plan in root points into this document, so the two must be replaced and destroyed
    // together.
    rapidjson::Document doc;
    NodePlan root;
    bool built = false;  // a tree was made from it without error
};

// An entry may be null: a source whose text failed to parse or plan keeps its key but no layout.
// Entries are otherwise kept until their text changes.
std::map<std::string, std::unique_ptr<KeptLayout>>& keptLayouts() {
    static std::map<std::string, std::unique_ptr<KeptLayout>> kept;
    return kept;
}

Result<NodePlan> planDocument(const Json& doc, const std::string& source) {
    const Where top{source, ""};
    if (!doc.IsObject()) return top.error("the document must be an object");
    // Tested before the keys, so a file of another version is told about its version and not about
    // fields unknown here. A version written as 1.0 is refused, being a double.
    if (!doc.HasMember("version") || !doc["version"].IsInt() || doc["version"].GetInt() != 1)
        return (top / "version").error("must be 1");
    for (auto& m : doc.GetObject()) {
        std::string key = m.name.GetString();
        if (key != "version" && key != "root") return (top / key).error("unknown field");
    }
    if (!doc.HasMember("root")) return top.error("no 'root' node");
    // The root counts as depth 1 for the nesting limit.
    return planNode(doc["root"], top / "root", 1);
}

std::string lineColumn(const std::string& text, std::size_t offset) {
    int line = 1, column = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return std::to_string(line) + ":" + std::to_string(column);
}

}  // namespace

Result<Node*> LayoutLoader::loadFromText(const std::string& text, const std::string& source) {
    // Looking up a new source inserts a null entry. The reference stays good through the function,
    // since map elements do not move.
    std::unique_ptr<KeptLayout>& kept = keptLayouts()[source];
    // The whole text is compared, so an edited file is planned anew even though its name is the
    // same.
    if (!kept || kept->text != text) {
        // Prepared aside and stored only after planning succeeds, so the cache never holds a
        // layout that failed its checks.
        auto fresh = std::make_unique<KeptLayout>();
        fresh->text = text;
        // Iterative parsing: a hostile file cannot exhaust the stack.
        fresh->doc.Parse<rapidjson::kParseIterativeFlag>(fresh->text.data(), fresh->text.size());
        if (fresh->doc.HasParseError()) {
            // Also drops the earlier layout of this source. With the entry null, the next call
            // parses again and reports the error again.
            kept.reset();
            return fail(source + ":" + lineColumn(text, fresh->doc.GetErrorOffset()) + ": " +
                        rapidjson::GetParseError_En(fresh->doc.GetParseError()));
        }
        Result<NodePlan> plan = planDocument(fresh->doc, source);
        if (!plan) {
            kept.reset();
            return Error{plan.error()};
        }
        fresh->root = std::move(*plan);
        // Moving the unique_ptr leaves the KeptLayout where it is on the heap, so the plan's
        // pointers into its document still hold.
        kept = std::move(fresh);
    }
    // Nodes are held while the tree is built, so an error frees them all.
    Result<RefPtr<Node>> root = buildNode(kept->root, kept->built ? nullptr : &source);
    // The plan stays cached with built still false, so another try with the same text gets the
    // source again and can name the failing place.
    if (!root) return Error{root.error()};
    kept->built = true;
    // The local reference ends with this function and the node lives on by its autorelease alone,
    // so the caller must retain it or add it to a parent.
    return root->get();
}

Result<Node*> LayoutLoader::load(const std::string& fileName) {
    FileUtils& files = FileUtils::getInstance();
    const std::string csb = ".csb";
    // "GameLayer.csb" is looked up under that name with "GameLayer.json" as the alternative: the
    // last 4 of its 13 characters are cut and ".json" added. A name that is just ".csb" has no
    // stem and is looked up as it stands.
    const std::string path =
        fileName.size() > csb.size() && fileName.ends_with(csb)
            ? files.fullPathForFilename(fileName, fileName.substr(0, fileName.size() - csb.size()) + ".json")
            : files.fullPathForFilename(fileName);
    if (path.empty()) return fail(fileName + ": layout not found");
    Result<std::string> text = files.getStringFromFile(path);
    if (!text) return Error{text.error()};
    // The resolved path is the cache key, so two names that lead to the same path share one plan.
    Result<Node*> root = loadFromText(*text, path);
    // The root gets the name as asked for, not the resolved path. Inserting a repeated name yields
    // the element already there, and set elements do not move, so the address stays valid.
    if (root) {
        // The names code asks for live as long as the program: roots point at them.
        static std::set<std::string> layoutNames;
        (*root)->setLayoutFile(&*layoutNames.insert(fileName).first);
    }
    return root;
}

// The fallback node has no children and no layout file set, so callers that search it by name or
// tag get nullptr and must allow for that.
Node* LayoutLoader::createNode(const std::string& fileName) {
    Result<Node*> node = load(fileName);
    if (node) return *node;
    AssetReport::missing(node.error());
    Node* empty = Node::create();
    empty->setName(fileName);
    return empty;
}

}  // namespace engine
