#include "engine/LayoutLoader.h"

#include <cmath>
#include <map>
#include <set>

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
#include "engine/Sprite.h"

namespace engine {

namespace {

using Json = rapidjson::Value;

class Builder {
public:
    explicit Builder(std::string source) : m_source(std::move(source)) {}

    Result<Node*> build(const Json& doc) {
        if (!doc.IsObject()) return error("", "the document must be an object");
        if (auto it = doc.FindMember("version"); it == doc.MemberEnd() || !it->value.IsInt() || it->value.GetInt() != 1)
            return error("/version", "must be 1");
        for (auto& m : doc.GetObject()) {
            std::string key = m.name.GetString();
            if (key != "version" && key != "root") return error("/" + key, "unknown field");
        }
        auto root = doc.FindMember("root");
        if (root == doc.MemberEnd()) return error("", "no 'root' node");
        // Nodes are held while the tree is built, so an error frees them all.
        Result<RefPtr<Node>> node = buildNode(root->value, "/root");
        if (!node) return Error{node.error()};
        return node->get();
    }

private:
    Error error(const std::string& path, const std::string& what) const {
        return fail(m_source + ": " + (path.empty() ? "" : path + ": ") + what);
    }

    Result<float> number(const Json& v, const std::string& path) const {
        if (!v.IsNumber() || !std::isfinite(v.GetDouble())) return error(path, "must be a number");
        return static_cast<float>(v.GetDouble());
    }
    Result<Vec2> pair(const Json& v, const std::string& path) const {
        if (!v.IsArray() || v.Size() != 2) return error(path, "must be an array of two numbers");
        Result<float> a = number(v[0], path + "/0");
        if (!a) return Error{a.error()};
        Result<float> b = number(v[1], path + "/1");
        if (!b) return Error{b.error()};
        return Vec2{*a, *b};
    }
    Result<int> byte(const Json& v, const std::string& path) const {
        if (!v.IsInt() || v.GetInt() < 0 || v.GetInt() > 255) return error(path, "must be a whole number 0 to 255");
        return v.GetInt();
    }
    Result<Color4B> color(const Json& v, const std::string& path) const {
        if (!v.IsArray() || (v.Size() != 3 && v.Size() != 4)) return error(path, "must be [r, g, b] or [r, g, b, a]");
        int c[4] = {0, 0, 0, 255};
        for (rapidjson::SizeType i = 0; i < v.Size(); ++i) {
            Result<int> b = byte(v[i], path + "/" + std::to_string(i));
            if (!b) return Error{b.error()};
            c[i] = *b;
        }
        return Color4B(std::uint8_t(c[0]), std::uint8_t(c[1]), std::uint8_t(c[2]), std::uint8_t(c[3]));
    }
    Result<std::string> text(const Json& v, const std::string& path) const {
        if (!v.IsString()) return error(path, "must be a string");
        return std::string(v.GetString(), v.GetStringLength());
    }
    Result<bool> flag(const Json& v, const std::string& path) const {
        if (!v.IsBool()) return error(path, "must be true or false");
        return v.GetBool();
    }

    static Node* create(const std::string& type, const Json& node) {
        auto str = [&](const char* key) {
            auto it = node.FindMember(key);
            return it != node.MemberEnd() && it->value.IsString() ? std::string(it->value.GetString()) : std::string();
        };
        if (type == "Node") return Node::create();
        if (type == "Layer") return Layer::create();
        if (type == "LayerColor") return LayerColor::create(Color4B::WHITE);
        if (type == "Widget") return Widget::create();
        if (type == "Sprite") return Sprite::create();
        if (type == "ImageView") return ImageView::create();
        if (type == "Button") return Button::create();
        if (type == "Text") return Label::createWithTTF("", "", 24);
        if (type == "TextBMFont") return Label::createWithBMFont("", "");
        if (type == "LoadingBar") return LoadingBar::create();
        if (type == "ListView") return ListView::create();
        if (type == "Armature") return Armature::create(str("armature"));
        return nullptr;
    }

    // Which fields each kind accepts, beyond the common ones.
    static const std::set<std::string>& extraFields(const std::string& type) {
        static const std::map<std::string, std::set<std::string>> table = {
            {"Node", {}},
            {"Layer", {}},
            {"LayerColor", {}},
            {"Widget", {"touchEnabled", "enabled", "swallowTouches"}},
            {"Sprite", {"image", "flipX", "flipY"}},
            {"ImageView", {"image", "touchEnabled", "enabled", "swallowTouches"}},
            {"Button",
             {"image", "pressedImage", "disabledImage", "text", "font", "fontSize", "textColor", "enabled",
              "bright", "swallowTouches"}},
            {"Text", {"text", "font", "fontSize", "textColor", "shadow", "dimensions"}},
            {"TextBMFont", {"text", "font"}},
            {"LoadingBar", {"image", "percent", "direction"}},
            {"ListView", {"direction", "itemsMargin", "touchEnabled"}},
            {"Armature", {"armature", "animation", "loop"}},
        };
        return table.at(type);
    }

    Result<RefPtr<Node>> buildNode(const Json& j, const std::string& path) {
        if (!j.IsObject()) return error(path, "a node must be an object");
        auto typeIt = j.FindMember("type");
        if (typeIt == j.MemberEnd() || !typeIt->value.IsString()) return error(path + "/type", "missing node type");
        const std::string type = typeIt->value.GetString();
        if (type == "Armature" && (!j.HasMember("armature") || !j["armature"].IsString()))
            return error(path + "/armature", "an Armature needs the armature's name");
        RefPtr<Node> node = create(type, j);
        if (!node) return error(path + "/type", "unknown node type '" + type + "'");
        std::string where = path;
        if (auto n = j.FindMember("name"); n != j.MemberEnd() && n->value.IsString())
            where += " ('" + std::string(n->value.GetString()) + "')";

        static const std::set<std::string> common = {"type",  "name",     "tag",     "position", "anchor",
                                                     "size",  "scale",    "rotation", "visible", "opacity",
                                                     "color", "zOrder",   "children"};
        const std::set<std::string>& extra = extraFields(type);
        for (auto& m : j.GetObject()) {
            const std::string key = m.name.GetString();
            if (!common.count(key) && !extra.count(key))
                return error(where + "/" + key, "unknown field for a " + type);
        }
        Status applied = apply(node.get(), type, j, where);
        if (!applied) return Error{applied.error()};

        if (auto c = j.FindMember("children"); c != j.MemberEnd()) {
            if (!c->value.IsArray()) return error(where + "/children", "must be an array");
            for (rapidjson::SizeType i = 0; i < c->value.Size(); ++i) {
                Result<RefPtr<Node>> child = buildNode(c->value[i], where + "/children/" + std::to_string(i));
                if (!child) return child;
                Node* target = node.get();
                if (auto* list = dynamic_cast<ListView*>(target)) {
                    list->pushBackCustomItem(child->get());
                } else {
                    target->addChild(child->get(), (*child)->getLocalZOrder());
                }
            }
        }
        return node;
    }

    // Applies each present field; `get` reads one into the setter.
    Status apply(Node* node, const std::string& type, const Json& j, const std::string& where) {
        auto has = [&](const char* key) { return j.HasMember(key); };
        auto at = [&](const char* key) { return where + "/" + key; };
        auto* label = dynamic_cast<Label*>(node);
        auto* button = dynamic_cast<Button*>(node);
        auto* widget = dynamic_cast<Widget*>(node);

#define PINDORA_READ(reader, key, var)                     \
    auto var##Result = reader(j[key], at(key));            \
    if (!var##Result) return Error{var##Result.error()};   \
    auto var = *var##Result;

        if (has("name")) { PINDORA_READ(text, "name", v) node->setName(v); }
        if (has("tag")) {
            if (!j["tag"].IsInt()) return error(at("tag"), "must be a whole number");
            node->setTag(j["tag"].GetInt());
        }
        if (has("size")) { PINDORA_READ(pair, "size", v) node->setContentSize({v.x, v.y}); }
        if (has("anchor")) { PINDORA_READ(pair, "anchor", v) node->setAnchorPoint(v); }
        if (has("position")) { PINDORA_READ(pair, "position", v) node->setPosition(v); }
        if (has("scale")) {
            if (j["scale"].IsNumber()) {
                PINDORA_READ(number, "scale", v) node->setScale(v);
            } else {
                PINDORA_READ(pair, "scale", v) node->setScale(v.x, v.y);
            }
        }
        if (has("rotation")) { PINDORA_READ(number, "rotation", v) node->setRotation(v); }
        if (has("visible")) { PINDORA_READ(flag, "visible", v) node->setVisible(v); }
        if (has("opacity")) { PINDORA_READ(byte, "opacity", v) node->setOpacity(std::uint8_t(v)); }
        if (has("color")) { PINDORA_READ(color, "color", v) node->setColor({v.r, v.g, v.b}); }
        if (has("zOrder")) {
            if (!j["zOrder"].IsInt()) return error(at("zOrder"), "must be a whole number");
            node->setLocalZOrder(j["zOrder"].GetInt());
        }

        if (has("image")) {
            PINDORA_READ(text, "image", v)
            if (auto* sprite = dynamic_cast<Sprite*>(node)) sprite->setSpriteFrame(v);
            if (auto* image = dynamic_cast<ImageView*>(node)) image->loadTexture(v);
            if (auto* bar = dynamic_cast<LoadingBar*>(node)) bar->loadTexture(v);
            if (button) button->loadTextureNormal(v);
            // The file's size wins over the picture's when both are given.
            if (has("size")) { PINDORA_READ(pair, "size", s) node->setContentSize({s.x, s.y}); }
        }
        if (has("pressedImage")) { PINDORA_READ(text, "pressedImage", v) button->loadTexturePressed(v); }
        if (has("disabledImage")) { PINDORA_READ(text, "disabledImage", v) button->loadTextureDisabled(v); }
        if (has("flipX")) { PINDORA_READ(flag, "flipX", v) static_cast<Sprite*>(node)->setFlippedX(v); }
        if (has("flipY")) { PINDORA_READ(flag, "flipY", v) static_cast<Sprite*>(node)->setFlippedY(v); }

        if (has("font")) {
            PINDORA_READ(text, "font", v)
            if (button) button->setTitleFontName(v);
            if (label) type == "TextBMFont" ? label->setBMFontFilePath(v) : label->setTTFFont(v);
        }
        if (has("fontSize")) {
            PINDORA_READ(number, "fontSize", v)
            if (v <= 0) return error(at("fontSize"), "must be above 0");
            if (button) button->setTitleFontSize(v);
            if (label) label->setFontSize(v);
        }
        if (has("text")) {
            PINDORA_READ(text, "text", v)
            if (button) button->setTitleText(v);
            if (label) label->setString(v);
        }
        if (has("textColor")) {
            PINDORA_READ(color, "textColor", v)
            if (button) button->setTitleColor({v.r, v.g, v.b});
            if (label) label->setTextColor(v);
        }
        if (has("shadow")) {
            const Json& s = j["shadow"];
            if (!s.IsObject() || !s.HasMember("offset")) return error(at("shadow"), "must be {\"offset\": [x, y], \"color\": [r, g, b, a]}");
            auto offset = pair(s["offset"], at("shadow") + "/offset");
            if (!offset) return Error{offset.error()};
            Color4B c = Color4B::BLACK;
            if (s.HasMember("color")) {
                auto parsed = color(s["color"], at("shadow") + "/color");
                if (!parsed) return Error{parsed.error()};
                c = *parsed;
            }
            label->enableShadow(c, {offset->x, offset->y});
        }
        if (has("dimensions")) { PINDORA_READ(pair, "dimensions", v) label->setDimensions(v.x, v.y); }

        if (has("touchEnabled")) { PINDORA_READ(flag, "touchEnabled", v) widget->setTouchEnabled(v); }
        if (has("enabled")) { PINDORA_READ(flag, "enabled", v) widget->setEnabled(v); }
        if (has("bright")) { PINDORA_READ(flag, "bright", v) widget->setBright(v); }
        if (has("swallowTouches")) { PINDORA_READ(flag, "swallowTouches", v) widget->setSwallowTouches(v); }

        if (has("percent")) { PINDORA_READ(number, "percent", v) static_cast<LoadingBar*>(node)->setPercent(v); }
        if (has("direction")) {
            PINDORA_READ(text, "direction", v)
            if (auto* list = dynamic_cast<ListView*>(node)) {
                if (v != "vertical" && v != "horizontal") return error(at("direction"), "must be \"vertical\" or \"horizontal\"");
                list->setDirection(v == "vertical" ? ListView::Direction::VERTICAL : ListView::Direction::HORIZONTAL);
            } else {
                if (v != "left" && v != "right") return error(at("direction"), "must be \"left\" or \"right\"");
                static_cast<LoadingBar*>(node)->setDirection(v == "left" ? LoadingBar::Direction::LEFT
                                                                         : LoadingBar::Direction::RIGHT);
            }
        }
        if (has("itemsMargin")) { PINDORA_READ(number, "itemsMargin", v) static_cast<ListView*>(node)->setItemsMargin(v); }

        if (has("armature")) { PINDORA_READ(text, "armature", v) (void)v; }
        if (has("animation")) {
            PINDORA_READ(text, "animation", v)
            bool loop = false;
            if (has("loop")) { PINDORA_READ(flag, "loop", l) loop = l; }
            static_cast<Armature*>(node)->getAnimation()->play(v, loop);
        }
#undef PINDORA_READ
        return success();
    }

    std::string m_source;
};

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
    rapidjson::Document doc;
    doc.Parse(text.data(), text.size());
    if (doc.HasParseError())
        return fail(source + ":" + lineColumn(text, doc.GetErrorOffset()) + ": " +
                    rapidjson::GetParseError_En(doc.GetParseError()));
    return Builder(source).build(doc);
}

Result<Node*> LayoutLoader::load(const std::string& fileName) {
    FileUtils& files = FileUtils::getInstance();
    std::string path = files.fullPathForFilename(fileName);
    const std::string csb = ".csb";
    if (path.empty() && fileName.size() > csb.size() && fileName.ends_with(csb))
        path = files.fullPathForFilename(fileName.substr(0, fileName.size() - csb.size()) + ".json");
    if (path.empty()) return fail(fileName + ": layout not found");
    Result<std::string> text = files.getStringFromFile(path);
    if (!text) return Error{text.error()};
    return loadFromText(*text, path);
}

Node* LayoutLoader::createNode(const std::string& fileName) {
    Result<Node*> node = load(fileName);
    if (node) return *node;
    AssetReport::missing(node.error());
    Node* empty = Node::create();
    empty->setName(fileName);
    return empty;
}

}  // namespace engine
