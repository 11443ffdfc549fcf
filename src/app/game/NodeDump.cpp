/*
 * Writes one drawn frame as JSON: the nodes that show, in drawing order, with their place in
 * pixels and, for text, how well it stands out. The scene tree is first flattened into a list,
 * whose indices become the order and parent numbers; the renderer's items of the last frame are
 * then matched to it by node. Text is measured in the finished picture, not from the nodes'
 * colours alone. So renderer, viewport and picture must all belong to the same frame.
 */
#include "app/game/NodeDump.h"

#include <SDL_surface.h>
#include <cxxabi.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/ListView.h"
#include "engine/Widget.h"
#include "engine/sdl/FrameRenderer.h"
#include "engine/sdl/Viewport.h"

namespace {

using engine::AffineTransform;
using engine::Node;
using engine::Rect;
using engine::sdl::DrawItem;
using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

// One node of the dump. parent is the nearest ancestor that has an entry, not always the direct
// one, and clip counts only when clipped is set.
struct Entry {
    const Node* node = nullptr;
    const Node* parent = nullptr;
    std::string path;
    Rect pixels;
    bool clipped = false;
    Rect clip;
};

Rect intersection(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.getMinX(), b.getMinX()), y0 = std::max(a.getMinY(), b.getMinY());
    const float x1 = std::min(a.getMaxX(), b.getMaxX()), y1 = std::min(a.getMaxY(), b.getMaxY());
    // Rectangles that do not meet get size 0, not a negative one: x ranges 0 to 10 and 20 to 30
    // give x0 20, x1 10 and a width of 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The same walk as the draw list: hidden subtrees skipped, children below
// zero first, then the node, then the other children; list views clip. A
// node shown at opacity 0 is left out, its children hang from its parent.
void collect(const Node& node, const Node* parent, const std::string& parentPath, const AffineTransform& parentToPixels,
             bool clipped, Rect clip, std::vector<Entry>& out) {
    if (!node.isVisible()) return;
    const AffineTransform toPixels = parentToPixels.concat(node.getNodeToParentTransform());
    const std::string label = node.getName().empty() ? nodeClassName(node) : node.getName();
    // The path keeps ancestors left out at opacity 0, so it can name nodes that the parent numbers
    // skip.
    const std::string path = parentPath.empty() ? label : parentPath + "/" + label;
    const Rect box = toPixels.applyToRect({engine::Vec2::ZERO, node.getContentSize()});
    const bool shown = node.getDisplayedOpacity() > 0;
    const Node* childParent = shown ? &node : parent;
    const auto& children = node.getChildren();
    std::size_t i = 0;
    // This needs the children sorted by z-order: the loop stops at the first child at zero or
    // above, and the second loop takes the rest from there.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        collect(*children[i], childParent, path, toPixels, clipped, clip, out);
    if (shown) out.push_back({&node, parent, path, box, clipped, clip});
    // The clip is narrowed only after the node's own entry, so a list view carries the clip of the
    // lists around it, not its own box. A list inside a list clips to what both show.
    if (dynamic_cast<const engine::ListView*>(&node)) {
        clip = clipped ? intersection(clip, box) : box;
        clipped = true;
    }
    for (; i < children.size(); ++i) collect(*children[i], childParent, path, toPixels, clipped, clip, out);
}

void rect(Writer& w, const char* key, const Rect& r) {
    w.Key(key);
    w.StartArray();
    for (double v : {r.getMinX(), r.getMinY(), r.size.width, r.size.height}) w.Double(std::round(v * 10) / 10);
    w.EndArray();
}

void color(Writer& w, const char* key, const engine::Color4B& c) {
    w.Key(key);
    w.StartArray();
    for (int v : {c.r, c.g, c.b, c.a}) w.Int(v);
    w.EndArray();
}

// Multiplies two channels where 255 stands for 1, rounded to the nearest: 128 by 128 is 16384,
// plus 127 is 16511, and divided by 255 gives 64.
std::uint8_t mul(std::uint8_t a, std::uint8_t b) { return static_cast<std::uint8_t>((a * b + 127) / 255); }

// A glyph pixel is one the text covers nearly whole; the pixels around the
// glyphs are those the text leaves (nearly) untouched one to three pixels
// off them, so an outline of two pixels or more is what the text stands on,
// while anti-aliasing and a thin outline are not.
constexpr std::uint8_t kGlyphCoverage = 224;
constexpr std::uint8_t kAroundCoverage = 32;
constexpr int kAround = 3;
// A glyph pixel shows the text when no channel is further off than this.
constexpr int kInkTolerance = 40;

struct TextPixels {
    double ink = 0;       // the share of glyph pixels showing the text's colour
    double contrast = 1;  // the glyphs against what is around them, median
};

// Walks the picture once around the text's mask and sorts its pixels into glyphs and surroundings.
// With an empty mask, a failed lock or either group empty, the result keeps its defaults, ink 0
// and contrast 1.
TextPixels measureText(engine::sdl::FrameRenderer& renderer, const DrawItem& item, engine::Color4B color,
                       SDL_Surface* picture) {
    TextPixels result;
    const engine::sdl::FrameRenderer::TextMask mask = renderer.textMask(item);
    if (mask.coverage.empty()) return result;
    const int mw = mask.box.x1 - mask.box.x0;
    auto coverage = [&](int x, int y) -> std::uint8_t {
        // Zero outside the mask lets the search around a pixel run over the edge without checks of
        // its own.
        if (x < mask.box.x0 || x >= mask.box.x1 || y < mask.box.y0 || y >= mask.box.y1) return 0;
        return mask.coverage[static_cast<std::size_t>(y - mask.box.y0) * mw + (x - mask.box.x0)];
    };
    // Only what the picture shows: inside it, and inside the item's list view.
    int x0 = std::max(0, mask.box.x0 - kAround), y0 = std::max(0, mask.box.y0 - kAround);
    int x1 = std::min(picture->w, mask.box.x1 + kAround), y1 = std::min(picture->h, mask.box.y1 + kAround);
    if (item.clipped) {
        x0 = std::max(x0, static_cast<int>(std::floor(item.clip.getMinX())));
        y0 = std::max(y0, static_cast<int>(std::floor(item.clip.getMinY())));
        x1 = std::min(x1, static_cast<int>(std::ceil(item.clip.getMaxX())));
        y1 = std::min(y1, static_cast<int>(std::ceil(item.clip.getMaxY())));
    }
    auto pixel = [&](int x, int y) {
        // Reads 32-bit pixels with red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7, so a
        // picture in another format would need this changed. The pitch is in bytes, hence the step
        // before the cast.
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const char*>(picture->pixels) + y * picture->pitch);
        const std::uint32_t p = row[x];
        return std::array<std::uint8_t, 3>{static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                                           static_cast<std::uint8_t>(p)};
    };
    auto lum = [](const std::array<std::uint8_t, 3>& c) { return relativeLuminance(c[0], c[1], c[2]); };
    if (SDL_LockSurface(picture) != 0) return result;
    std::vector<double> glyphs, around;
    int shown = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const std::uint8_t here = coverage(x, y);
            if (here >= kGlyphCoverage) {
                const auto c = pixel(x, y);
                shown += std::abs(c[0] - color.r) <= kInkTolerance && std::abs(c[1] - color.g) <= kInkTolerance &&
                         std::abs(c[2] - color.b) <= kInkTolerance;
                glyphs.push_back(lum(c));
                continue;
            }
            // Coverage from 33 to 223 goes into neither group: such a pixel is a blend and would
            // shift both medians.
            if (here > kAroundCoverage) continue;
            bool near = false;
            for (int dy = -kAround; dy <= kAround && !near; ++dy)
                for (int dx = -kAround; dx <= kAround && !near; ++dx) near = coverage(x + dx, y + dy) >= kGlyphCoverage;
            if (near) around.push_back(lum(pixel(x, y)));
        }
    SDL_UnlockSurface(picture);
    if (glyphs.empty() || around.empty()) return result;
    result.ink = static_cast<double>(shown) / glyphs.size();
    // nth_element puts just the middle value in place, which is all a median needs; with an even
    // count it is the upper of the two, index 2 of 4. A few odd pixels then do not decide the
    // result.
    std::nth_element(glyphs.begin(), glyphs.begin() + glyphs.size() / 2, glyphs.end());
    const double text = glyphs[glyphs.size() / 2];
    // The luminances are replaced by their contrast with the glyphs' median, so the second median
    // is one of contrasts.
    for (double& l : around) l = contrastRatio(text, l);
    std::nth_element(around.begin(), around.begin() + around.size() / 2, around.end());
    result.contrast = around[around.size() / 2];
    return result;
}

const char* kindName(DrawItem::Kind kind) {
    switch (kind) {
    case DrawItem::Kind::Fill: return "fill";
    case DrawItem::Kind::Picture: return "picture";
    case DrawItem::Kind::Text: return "text";
    }
    return "";
}

}  // namespace

// Runs from 0 for black to 1 for white. The channels are made linear before they are weighed, as
// sRGB values are not in proportion to light: a grey of 128 comes out near 0.216, not 0.5.
double relativeLuminance(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    auto channel = [](std::uint8_t c) {
        const double s = c / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b);
}

double contrastRatio(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

std::string nodeClassName(const Node& node) {
    const char* mangled = typeid(node).name();
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so it has to be released with std::free. If
    // it fails, the mangled name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    if (name.rfind("engine::", 0) == 0) name.erase(0, 8);
    return name;
}

engine::Status writeNodeDump(const std::string& path, const Node& root, engine::sdl::FrameRenderer& renderer,
                             const engine::sdl::Viewport& viewport, SDL_Surface* picture) {
    std::vector<Entry> entries;
    collect(root, nullptr, "", viewport.designToPixels(), false, {}, entries);
    std::unordered_map<const Node*, std::size_t> order;
    // All the numbers are needed before the first node is written: a child below zero comes before
    // its parent in the list, so its parent number points forward.
    for (std::size_t i = 0; i < entries.size(); ++i) order[entries[i].node] = i;
    // What each node drew last frame: its kinds of items, and its text.
    std::unordered_map<const Node*, std::vector<const DrawItem*>> drawn;
    // These point at the renderer's own items, so it must not draw again before the dump is done.
    for (const DrawItem& item : renderer.lastItems()) drawn[item.node].push_back(&item);
    const engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();

    // One node per line, so the dump reads and greps well.
    std::string text;
    {
        rapidjson::StringBuffer head;
        Writer w(head);
        w.StartArray();
        w.Int(picture->w);
        w.Int(picture->h);
        w.EndArray();
        text = std::string("{\"window\":") + head.GetString();
        head.Clear();
        Writer d(head);
        d.StartArray();
        for (double v : {viewport.pixels.getMinX(), viewport.pixels.getMinY(), viewport.pixels.size.width,
                         viewport.pixels.size.height})
            d.Double(std::round(v * 10) / 10);
        d.EndArray();
        text += std::string(",\"design\":") + head.GetString() + ",\"nodes\":[\n";
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        const Node& node = *e.node;
        rapidjson::StringBuffer buffer;
        Writer w(buffer);
        w.StartObject();
        w.Key("name");
        w.String(node.getName().c_str());
        w.Key("class");
        w.String(nodeClassName(node).c_str());
        w.Key("path");
        w.String(e.path.c_str());
        w.Key("order");
        w.Uint64(i);
        w.Key("parent");
        // -1 stands for a node with no entry above it: the root, or one whose ancestors are all at
        // opacity 0.
        if (auto p = order.find(e.parent); e.parent && p != order.end()) w.Uint64(p->second);
        else w.Int(-1);
        rect(w, "rect", e.pixels);
        if (e.clipped) rect(w, "clip", e.clip);
        w.Key("opacity");
        w.Double(std::round(node.getDisplayedOpacity() / 255.0 * 1000) / 1000);
        const auto* widget = dynamic_cast<const engine::Widget*>(&node);
        w.Key("touchable");
        w.Bool(events->hasTouchListener(&node) && (!widget || widget->isEnabled()));
        const auto items = drawn.find(&node);
        w.Key("draws");
        w.StartArray();
        if (items != drawn.end()) {
            std::string last;
            // Only repeats in a row are dropped: picture, picture, text becomes picture, text,
            // while picture, text, picture stays as it is.
            for (const DrawItem* item : items->second)
                if (kindName(item->kind) != last) w.String((last = kindName(item->kind)).c_str());
        }
        w.EndArray();
        if (items != drawn.end())
            for (const DrawItem* item : items->second) {
                if (item->kind != DrawItem::Kind::Text) continue;
                const engine::Label& text = *item->label;
                w.Key("text");
                w.String(text.getString().c_str());
                rect(w, "textRect", renderer.textPixels(*item));
                const engine::Color4B c = text.getTextColor();
                // The text's colour in the picture is the label's own times the item's, channel by
                // channel; measured against the label's colour alone, tinted text would seem to be
                // missing.
                const engine::Color4B shown{mul(c.r, item->color.r), mul(c.g, item->color.g),
                                            mul(c.b, item->color.b), mul(c.a, item->color.a)};
                color(w, "textColor", shown);
                const TextPixels pixels = measureText(renderer, *item, shown, picture);
                w.Key("ink");
                w.Double(std::round(pixels.ink * 1000) / 1000);
                w.Key("contrast");
                w.Double(std::round(pixels.contrast * 100) / 100);
                // The em in target pixels: the font size through the vertical scale of the transform.
                const float yScale = std::hypot(item->toPixels.c, item->toPixels.d);
                w.Key("textPx");
                // The length of the transform's y column does not change when text is turned: a
                // font size of 24 at scale 0.5 gives 12 at any angle.
                w.Double(std::round(double(text.getFontSize()) * yScale * 10) / 10);
                // Only the first text item is described, so no key appears twice in the object.
                break;
            }
        w.EndObject();
        text += buffer.GetString();
        text += i + 1 < entries.size() ? ",\n" : "\n";
    }
    text += "]}\n";
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Closed before the test, so a failure to write out the last buffered bytes is seen too.
    out.close();
    if (!out) return engine::fail(path + ": cannot write the node dump");
    return engine::success();
}
