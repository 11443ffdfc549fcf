#include "engine/sdl/DrawList.h"

#include <type_traits>


#include "engine/Button.h"
#include "engine/ImageView.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/sdl/Viewport.h"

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
        for (; i < children.size(); ++i) visit(*children[i], toPixels);
    }

private:
    DrawItem item(DrawItem::Kind kind, const Node& node, const AffineTransform& toPixels) const {
        DrawItem d;
        d.kind = kind;
        d.node = &node;
        d.toPixels = toPixels;
        d.box = {Vec2::ZERO, node.getContentSize()};
        d.color = displayedColor(node);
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

std::uint64_t drawListSignature(const std::vector<DrawItem>& items, const Viewport& viewport) {
    Hasher h;
    h.add(viewport.scale);
    h.add(viewport.pixels);
    h.add(items.size());
    for (const DrawItem& d : items) {
        h.add(d.kind);
        const AffineTransform& t = d.toPixels;
        for (float f : {t.a, t.b, t.c, t.d, t.tx, t.ty}) h.add(f);
        h.add(d.box);
        h.add(d.color);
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
    }
    return h.value();
}

}  // namespace engine::sdl
