#include "engine/sdl/DrawList.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>

#include "engine/Button.h"
#include "engine/ImageView.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/ListView.h"
#include "engine/MotionStreak.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/Widget.h"

namespace engine::sdl {

namespace {

AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }

Color4B displayedColor(const Node& node) {
    return Color4B(node.getDisplayedColor(), node.getDisplayedOpacity());
}

// What a node draws, by its class.
enum class Shape { None, Fill, Sprite, Label, Button, LoadingBar, ImageView, Particles, Streak };

struct NodeClass {
    Shape shape = Shape::None;
    bool listView = false;
};

Shape shapeOf(const Node& node) {
    if (dynamic_cast<const LayerColor*>(&node)) return Shape::Fill;
    if (dynamic_cast<const Sprite*>(&node)) return Shape::Sprite;
    if (dynamic_cast<const Label*>(&node)) return Shape::Label;
    if (dynamic_cast<const Button*>(&node)) return Shape::Button;
    if (dynamic_cast<const LoadingBar*>(&node)) return Shape::LoadingBar;
    if (dynamic_cast<const ImageView*>(&node)) return Shape::ImageView;
    if (dynamic_cast<const ParticleSystem*>(&node)) return Shape::Particles;
    if (dynamic_cast<const MotionStreak*>(&node)) return Shape::Streak;
    return Shape::None;
}

// Known once per class: a chain of dynamic casts on each of a few hundred
// nodes every frame is a noticeable part of an idle frame.
NodeClass classify(const Node& node) {
    // Keyed by the type's address, not its name's hash; a class seen under
    // two addresses just gets two entries.
    thread_local std::unordered_map<const std::type_info*, NodeClass> known;
    auto [it, added] = known.try_emplace(&typeid(node));
    if (added) it->second = {shapeOf(node), dynamic_cast<const ListView*>(&node) != nullptr};
    return it->second;
}

// Picture paths are kept once, so items point at them instead of copying,
// and equal paths are one pointer.
const std::string* internPath(const std::string& path) {
    thread_local std::unordered_set<std::string> paths;
    return &*paths.insert(path).first;
}

class Builder {
public:
    Builder(std::vector<DrawItem>& out, const PictureResolver& resolve) : m_out(out), m_resolve(resolve) {}

    void visit(const Node& node, const AffineTransform& parentToPixels) {
        if (!node.isVisible()) return;
        const AffineTransform toPixels = parentToPixels.concat(node.getNodeToParentTransform());
        const auto& children = node.getChildren();
        // Between frames other work evicts the tree from the caches; asking
        // for all children at once overlaps their misses.
        for (const Node* child : children) {
            const char* bytes = reinterpret_cast<const char*>(child);
            for (std::size_t offset = 0; offset < sizeof(Node); offset += 64) __builtin_prefetch(bytes + offset);
        }
        std::size_t i = 0;
        for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) visit(*children[i], toPixels);
        const NodeClass kind = classify(node);
        drawSelf(node, kind.shape, toPixels);
        // A list view limits its children to its box (its bounds on screen).
        const bool wasClipped = m_clipped;
        const Rect outerClip = m_clip;
        if (kind.listView) {
            const Rect box = toPixels.applyToRect({Vec2::ZERO, node.getContentSize()});
            m_clip = m_clipped ? intersection(m_clip, box) : box;
            m_clipped = true;
        }
        for (; i < children.size(); ++i) visit(*children[i], toPixels);
        m_clipped = wasClipped;
        m_clip = outerClip;
    }

private:
    static Rect intersection(const Rect& a, const Rect& b) {
        const float x0 = std::max(a.getMinX(), b.getMinX()), y0 = std::max(a.getMinY(), b.getMinY());
        const float x1 = std::min(a.getMaxX(), b.getMaxX()), y1 = std::min(a.getMaxY(), b.getMaxY());
        return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }

    DrawItem item(DrawItem::Kind kind, const Node& node, const AffineTransform& toPixels) const {
        DrawItem d;
        d.kind = kind;
        d.node = &node;
        d.toPixels = toPixels;
        d.box = {Vec2::ZERO, node.getContentSize()};
        d.color = m_shown;
        d.clipped = m_clipped;
        d.clip = m_clip;
        return d;
    }

    void picture(const Node& node, const AffineTransform& toPixels, const std::string& name, float fraction = 1,
                 bool fromRight = false) {
        PictureRef ref;
        if (name.empty() || !m_resolve(name, ref)) return;
        DrawItem d = item(DrawItem::Kind::Picture, node, toPixels);
        d.imagePath = internPath(ref.imagePath);
        d.source = ref.source;
        // Only widgets draw through here.
        d.grey = !static_cast<const Widget&>(node).isBright();
        if (fraction < 1) {
            // A loading bar shows the filled part of its picture, unstretched.
            const float shownSource = ref.source.size.width * fraction;
            const float shownBox = d.box.size.width * fraction;
            if (fromRight) {
                d.source.origin.x += ref.source.size.width - shownSource;
                d.box.origin.x += d.box.size.width - shownBox;
            }
            d.source.size.width = shownSource;
            d.box.size.width = shownBox;
        }
        push(std::move(d));
    }

    void text(const Label& label, const Node& owner, const AffineTransform& toPixels) {
        if (label.getString().empty()) return;
        DrawItem d = item(DrawItem::Kind::Text, owner, toPixels);
        d.box = {Vec2::ZERO, label.getContentSize()};
        d.label = &label;
        push(std::move(d));
    }

    void drawSelf(const Node& node, Shape shape, const AffineTransform& toPixels) {
        if (shape == Shape::None) return;
        // Each walks up the tree: once per node.
        m_shown = displayedColor(node);
        if (m_shown.a == 0) return;
        switch (shape) {
        case Shape::None: break;
        case Shape::Fill: push(item(DrawItem::Kind::Fill, node, toPixels)); break;
        case Shape::Sprite: drawSprite(static_cast<const Sprite&>(node), toPixels); break;
        case Shape::Label: text(static_cast<const Label&>(node), node, toPixels); break;
        case Shape::Button: {
            const auto& button = static_cast<const Button&>(node);
            picture(node, toPixels, button.getShownImage());
            if (const Label* title = button.getTitleRenderer()) {
                // The title is centred on the button, placed by its own anchor.
                const Size size = node.getContentSize();
                const AffineTransform titleToPixels = toPixels.concat(translation(size.width / 2, size.height / 2))
                                                          .concat(title->getNodeToParentTransform());
                text(*title, node, titleToPixels);
            }
            break;
        }
        case Shape::LoadingBar: {
            const auto& bar = static_cast<const LoadingBar&>(node);
            picture(node, toPixels, bar.getImageName(), bar.getPercent() / 100,
                    bar.getDirection() == LoadingBar::Direction::RIGHT);
            break;
        }
        case Shape::ImageView: picture(node, toPixels, static_cast<const ImageView&>(node).getImageName()); break;
        case Shape::Particles: drawParticles(static_cast<const ParticleSystem&>(node), toPixels); break;
        case Shape::Streak: drawStreak(static_cast<const MotionStreak&>(node), toPixels); break;
        }
    }

    // Each particle is its picture (or a square of its colour) centred on it.
    void drawParticles(const ParticleSystem& system, const AffineTransform& toPixels) {
        PictureRef ref;
        const ParticleConfig& config = system.getConfig();
        const bool textured = !config.texture.empty() && m_resolve(config.texture, ref);
        const std::uint8_t opacity = m_shown.a;
        for (const ParticleSystem::Particle& p : system.getParticles()) {
            DrawItem d = item(textured ? DrawItem::Kind::Picture : DrawItem::Kind::Fill, system, toPixels);
            d.box = {p.position - Vec2{p.size / 2, p.size / 2}, Size{p.size, p.size}};
            d.color = {p.color.r, p.color.g, p.color.b, static_cast<std::uint8_t>((p.color.a * opacity + 127) / 255)};
            d.additive = config.additive;
            if (textured) {
                d.imagePath = internPath(ref.imagePath);
                d.source = ref.source;
            }
            push(std::move(d));
        }
    }

    // The ribbon is one band per pair of points, in the parent's space, fading with age.
    void drawStreak(const MotionStreak& streak, const AffineTransform& toPixels) {
        const auto& points = streak.getPoints();
        PictureRef ref;
        const bool textured = !streak.getTextureName().empty() && m_resolve(streak.getTextureName(), ref);
        const AffineTransform parentToPixels = toPixels.concat(streak.getNodeToParentTransform().inverse());
        const float fade = std::max(streak.getFadeTime(), 1e-3f);
        for (std::size_t i = 1; i < points.size(); ++i) {
            const Vec2 a = points[i - 1].position, b = points[i].position;
            const Vec2 along = b - a;
            const float length = along.length();
            if (length <= 0) continue;
            const Vec2 dir = along / length;
            // Local frame of the band: x along the segment, y across it.
            const AffineTransform band{dir.x, dir.y, -dir.y, dir.x, a.x, a.y};
            DrawItem d = item(textured ? DrawItem::Kind::Picture : DrawItem::Kind::Fill, streak,
                              parentToPixels.concat(band));
            d.box = {0, -streak.getStroke() / 2, length, streak.getStroke()};
            const double age = std::min(points[i - 1].age, static_cast<double>(fade));
            d.color.a = static_cast<std::uint8_t>(d.color.a * (1 - age / fade));
            d.additive = streak.isBlendAdditive();
            if (textured) {
                d.imagePath = internPath(ref.imagePath);
                d.source = ref.source;
            }
            push(std::move(d));
        }
    }

    void drawSprite(const Sprite& sprite, const AffineTransform& toPixels) {
        DrawItem d = item(DrawItem::Kind::Picture, sprite, toPixels);
        if (const SpriteFrame* frame = sprite.getSpriteFrame()) {
            d.imagePath = internPath(frame->getTexturePath());
            d.source = frame->getRect();
        } else if (const Texture2D* texture = sprite.getTexture()) {
            d.imagePath = internPath(texture->getPath());
            d.source = {Vec2::ZERO, texture->getContentSize()};
        } else {
            return;
        }
        d.flipX = sprite.isFlippedX();
        d.flipY = sprite.isFlippedY();
        push(std::move(d));
    }

    void push(DrawItem d) {
        if (d.box.size.width <= 0 || d.box.size.height <= 0 || !snapToPixels(d)) return;
        m_out.push_back(std::move(d));
    }

    // Upright items land on whole pixels: nearest sampling shows no motion
    // finer than a pixel anyway, and an item drifting slowly then looks the
    // same (and is not drawn again) until it crosses one. Edges round the way
    // pixel centres are covered, so an item covers the same pixels as before
    // and neighbouring pieces still meet without a gap. False when the item
    // covers no pixel centre at all.
    static bool snapToPixels(DrawItem& d) {
        AffineTransform& t = d.toPixels;
        if (t.b != 0 || t.c != 0) return true;
        auto edge = [](float v) { return std::ceil(v - 0.5f); };
        const Rect& box = d.box;
        if (d.kind == DrawItem::Kind::Text) {
            // Text keeps its rendered size; only its place moves.
            const float x = t.a * box.origin.x + t.tx, y = t.d * box.origin.y + t.ty;
            t.tx += edge(x) - x;
            t.ty += edge(y) - y;
            return true;
        }
        const float x0 = edge(t.a * box.getMinX() + t.tx), x1 = edge(t.a * box.getMaxX() + t.tx);
        const float y0 = edge(t.d * box.getMinY() + t.ty), y1 = edge(t.d * box.getMaxY() + t.ty);
        if (x0 == x1 || y0 == y1) return false;
        t.a = (x1 - x0) / box.size.width;
        t.tx = x0 - t.a * box.getMinX();
        t.d = (y1 - y0) / box.size.height;
        t.ty = y0 - t.d * box.getMinY();
        return true;
    }

    std::vector<DrawItem>& m_out;
    const PictureResolver& m_resolve;
    bool m_clipped = false;
    Rect m_clip;
    Color4B m_shown;  // displayed colour and opacity of the node being drawn
};

}  // namespace

bool resolvePictureByName(const std::string& name, PictureRef& out) {
    RefPtr<SpriteFrame> frame;
    RefPtr<Texture2D> texture;
    if (!Sprite::resolvePicture(name, true, frame, texture)) return false;
    if (frame) {
        out = {frame->getTexturePath(), frame->getRect()};
    } else {
        out = {texture->getPath(), {Vec2::ZERO, texture->getContentSize()}};
    }
    return true;
}

void buildDrawList(const Node& root, const AffineTransform& rootToPixels, std::vector<DrawItem>& out,
                   const PictureResolver& resolve) {
    out.clear();
    Builder(out, resolve).visit(root, rootToPixels);
}

std::vector<DrawItem> buildDrawList(const Node& root, const AffineTransform& rootToPixels,
                                    const PictureResolver& resolve) {
    std::vector<DrawItem> items;
    buildDrawList(root, rootToPixels, items, resolve);
    return items;
}

namespace {

// Word-wise multiply-and-fold mixing: the hash of a few hundred items is
// taken every frame.
class Hasher {
public:
    void word(std::uint64_t v) {
        m_hash = (m_hash ^ v) * 0x9e3779b97f4a7c15ull;
        m_hash ^= m_hash >> 29;
    }
    void real(float f) { word(std::bit_cast<std::uint32_t>(f)); }
    void rect(const Rect& r) {
        word(std::uint64_t{std::bit_cast<std::uint32_t>(r.origin.x)} << 32 | std::bit_cast<std::uint32_t>(r.origin.y));
        word(std::uint64_t{std::bit_cast<std::uint32_t>(r.size.width)} << 32 |
             std::bit_cast<std::uint32_t>(r.size.height));
    }
    void color(const Color4B& c) { word(std::uint64_t{c.r} << 24 | std::uint64_t{c.g} << 16 | c.b << 8 | c.a); }
    void text(const std::string& s) { word(std::hash<std::string>()(s)); }
    std::uint64_t value() const { return m_hash; }

private:
    std::uint64_t m_hash = 14695981039346656037ull;
};

}  // namespace

std::uint64_t drawItemHash(const DrawItem& d) {
    Hasher h;
    h.word(static_cast<std::uint64_t>(d.kind) | std::uint64_t{d.additive} << 8 | std::uint64_t{d.clipped} << 9 |
           std::uint64_t{d.flipX} << 10 | std::uint64_t{d.flipY} << 11 | std::uint64_t{d.grey} << 12);
    const AffineTransform& t = d.toPixels;
    for (float f : {t.a, t.b, t.c, t.d, t.tx, t.ty}) h.real(f);
    h.rect(d.box);
    h.color(d.color);
    if (d.clipped) h.rect(d.clip);
    if (d.kind == DrawItem::Kind::Picture) {
        // Interned: one pointer per distinct path.
        h.word(reinterpret_cast<std::uintptr_t>(d.imagePath));
        h.rect(d.source);
    }
    if (const Label* l = d.label) {
        h.text(l->getString());
        h.text(l->getFontName());
        h.word(static_cast<std::uint64_t>(l->getLabelType()) | static_cast<std::uint64_t>(l->getHorizontalAlignment()) << 8 |
               std::uint64_t{l->isShadowEnabled()} << 16);
        h.real(l->getFontSize());
        h.color(l->getTextColor());
        h.color(l->getShadowColor());
        h.real(l->getShadowOffset().width);
        h.real(l->getShadowOffset().height);
        h.real(static_cast<float>(l->getOutlineSize()));
        h.color(l->getOutlineColor());
        h.real(l->getDimensions().width);
    }
    return h.value();
}

}  // namespace engine::sdl
