#include "engine/sdl/DrawList.h"

#include <algorithm>
#include <type_traits>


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

namespace engine::sdl {

namespace {

AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }

Color4B displayedColor(const Node& node) {
    return Color4B(node.getDisplayedColor(), node.getDisplayedOpacity());
}

class Builder {
public:
    Builder(std::vector<DrawItem>& out, const PictureResolver& resolve) : m_out(out), m_resolve(resolve) {}

    void visit(const Node& node, const AffineTransform& parentToPixels) {
        if (!node.isVisible()) return;
        const AffineTransform toPixels = parentToPixels.concat(node.getNodeToParentTransform());
        const auto& children = node.getChildren();
        std::size_t i = 0;
        for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) visit(*children[i], toPixels);
        drawSelf(node, toPixels);
        // A list view limits its children to its box (its bounds on screen).
        const bool wasClipped = m_clipped;
        const Rect outerClip = m_clip;
        if (dynamic_cast<const ListView*>(&node)) {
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
        d.color = displayedColor(node);
        d.clipped = m_clipped;
        d.clip = m_clip;
        return d;
    }

    void picture(const Node& node, const AffineTransform& toPixels, const std::string& name, float fraction = 1,
                 bool fromRight = false) {
        PictureRef ref;
        if (name.empty() || !m_resolve(name, ref)) return;
        DrawItem d = item(DrawItem::Kind::Picture, node, toPixels);
        d.imagePath = ref.imagePath;
        d.source = ref.source;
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

    void drawSelf(const Node& node, const AffineTransform& toPixels) {
        if (node.getDisplayedOpacity() == 0) return;
        if (dynamic_cast<const LayerColor*>(&node)) {
            push(item(DrawItem::Kind::Fill, node, toPixels));
        } else if (const auto* sprite = dynamic_cast<const Sprite*>(&node)) {
            drawSprite(*sprite, toPixels);
        } else if (const auto* label = dynamic_cast<const Label*>(&node)) {
            text(*label, node, toPixels);
        } else if (const auto* button = dynamic_cast<const Button*>(&node)) {
            picture(node, toPixels, button->getShownImage());
            if (const Label* title = button->getTitleRenderer()) {
                // The title is centred on the button, placed by its own anchor.
                const Size size = node.getContentSize();
                const AffineTransform titleToPixels = toPixels.concat(translation(size.width / 2, size.height / 2))
                                                          .concat(title->getNodeToParentTransform());
                text(*title, node, titleToPixels);
            }
        } else if (const auto* bar = dynamic_cast<const LoadingBar*>(&node)) {
            picture(node, toPixels, bar->getImageName(), bar->getPercent() / 100,
                    bar->getDirection() == LoadingBar::Direction::RIGHT);
        } else if (const auto* image = dynamic_cast<const ImageView*>(&node)) {
            picture(node, toPixels, image->getImageName());
        } else if (const auto* particles = dynamic_cast<const ParticleSystem*>(&node)) {
            drawParticles(*particles, toPixels);
        } else if (const auto* streak = dynamic_cast<const MotionStreak*>(&node)) {
            drawStreak(*streak, toPixels);
        }
    }

    // Each particle is its picture (or a square of its colour) centred on it.
    void drawParticles(const ParticleSystem& system, const AffineTransform& toPixels) {
        PictureRef ref;
        const ParticleConfig& config = system.getConfig();
        const bool textured = !config.texture.empty() && m_resolve(config.texture, ref);
        const std::uint8_t opacity = system.getDisplayedOpacity();
        for (const ParticleSystem::Particle& p : system.getParticles()) {
            DrawItem d = item(textured ? DrawItem::Kind::Picture : DrawItem::Kind::Fill, system, toPixels);
            d.box = {p.position - Vec2{p.size / 2, p.size / 2}, Size{p.size, p.size}};
            d.color = {p.color.r, p.color.g, p.color.b, static_cast<std::uint8_t>((p.color.a * opacity + 127) / 255)};
            d.additive = config.additive;
            if (textured) {
                d.imagePath = ref.imagePath;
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
                d.imagePath = ref.imagePath;
                d.source = ref.source;
            }
            push(std::move(d));
        }
    }

    void drawSprite(const Sprite& sprite, const AffineTransform& toPixels) {
        DrawItem d = item(DrawItem::Kind::Picture, sprite, toPixels);
        if (const SpriteFrame* frame = sprite.getSpriteFrame()) {
            d.imagePath = frame->getTexturePath();
            d.source = frame->getRect();
        } else if (const Texture2D* texture = sprite.getTexture()) {
            d.imagePath = texture->getPath();
            d.source = {Vec2::ZERO, texture->getContentSize()};
        } else {
            return;
        }
        d.flipX = sprite.isFlippedX();
        d.flipY = sprite.isFlippedY();
        push(std::move(d));
    }

    void push(DrawItem d) {
        if (d.box.size.width <= 0 || d.box.size.height <= 0) return;
        m_out.push_back(std::move(d));
    }

    std::vector<DrawItem>& m_out;
    const PictureResolver& m_resolve;
    bool m_clipped = false;
    Rect m_clip;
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

std::vector<DrawItem> buildDrawList(const Node& root, const AffineTransform& rootToPixels,
                                    const PictureResolver& resolve) {
    std::vector<DrawItem> items;
    Builder(items, resolve).visit(root, rootToPixels);
    return items;
}

namespace {

// FNV-1a over the bytes of each value.
class Hasher {
public:
    template <class T>
    void add(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
        for (std::size_t i = 0; i < sizeof(T); ++i) mix(bytes[i]);
    }
    void add(const std::string& s) {
        add(s.size());
        for (unsigned char c : s) mix(c);
    }
    void add(const Rect& r) { add(r.origin.x), add(r.origin.y), add(r.size.width), add(r.size.height); }
    void add(const Color4B& c) { add(c.r), add(c.g), add(c.b), add(c.a); }
    std::uint64_t value() const { return m_hash; }

private:
    void mix(unsigned char c) { m_hash = (m_hash ^ c) * 1099511628211ull; }
    std::uint64_t m_hash = 14695981039346656037ull;
};

}  // namespace

std::uint64_t drawItemHash(const DrawItem& d) {
    Hasher h;
    h.add(d.kind);
    const AffineTransform& t = d.toPixels;
    for (float f : {t.a, t.b, t.c, t.d, t.tx, t.ty}) h.add(f);
    h.add(d.box);
    h.add(d.color);
    h.add(d.additive);
    h.add(d.clipped);
    h.add(d.clip);
    if (d.kind == DrawItem::Kind::Picture) {
        h.add(d.imagePath);
        h.add(d.source);
        h.add(d.flipX);
        h.add(d.flipY);
    }
    if (const Label* l = d.label) {
        h.add(l->getString());
        h.add(l->getFontName());
        h.add(l->getLabelType());
        h.add(l->getFontSize());
        h.add(l->getTextColor());
        h.add(l->isShadowEnabled());
        h.add(l->getShadowColor());
        h.add(l->getShadowOffset().width);
        h.add(l->getShadowOffset().height);
        h.add(l->getOutlineSize());
        h.add(l->getOutlineColor());
        h.add(l->getHorizontalAlignment());
        h.add(l->getDimensions().width);
    }
    return h.value();
}

}  // namespace engine::sdl
