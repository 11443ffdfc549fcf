#include "engine/sdl/FrameRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Node.h"

namespace engine::sdl {

namespace {

std::uint8_t mul(std::uint8_t a, std::uint8_t b) { return static_cast<std::uint8_t>((a * b + 127) / 255); }

Color4B modulate(Color4B a, Color4B b) { return {mul(a.r, b.r), mul(a.g, b.g), mul(a.b, b.b), mul(a.a, b.a)}; }

Rect scaled(const Rect& r, float s) { return {r.origin * s, r.size * s}; }

bool isDrawable(const SDL_Surface* s) {
    return s && (s->format->format == SDL_PIXELFORMAT_ARGB8888 || s->format->format == SDL_PIXELFORMAT_RGB888);
}

}  // namespace

FrameRenderer::FrameRenderer(FontMap fonts) : m_texts(std::move(fonts)) {}

bool FrameRenderer::drawFrame(SDL_Surface* surface, const Node& root, const Viewport& viewport, bool force) {
    const std::vector<DrawItem> items = buildDrawList(root, viewport.designToPixels());
    const std::uint64_t signature = drawListSignature(items, viewport);
    if (!force && m_frame > 0 && signature == m_lastSignature) return false;
    if (!isDrawable(surface) || SDL_LockSurface(surface) != 0) return false;
    m_lastSignature = signature;
    ++m_frame;
    m_pixelsPerUnit = viewport.scale;

    PixelTarget target;
    target.pixels = static_cast<std::uint32_t*>(surface->pixels);
    target.width = surface->w;
    target.height = surface->h;
    target.pitch = surface->pitch / 4;
    clearTarget(target, {0, 0, 0, 255});
    const Rect& picture = viewport.pixels;
    target.setClip(static_cast<int>(std::lround(picture.getMinX())), static_cast<int>(std::lround(picture.getMinY())),
                   static_cast<int>(std::lround(picture.getMaxX())), static_cast<int>(std::lround(picture.getMaxY())));
    for (const DrawItem& item : items) draw(target, item);
    SDL_UnlockSurface(surface);

    m_itemsLastFrame = items.size();
    m_images.releaseIdle(m_frame);
    m_texts.releaseIdle(m_frame);
    return true;
}

void FrameRenderer::draw(PixelTarget& frame, const DrawItem& item) {
    PixelTarget target = frame;
    if (item.clipped)
        target.setClip(std::max(frame.clipX0, static_cast<int>(std::lround(item.clip.getMinX()))),
                       std::max(frame.clipY0, static_cast<int>(std::lround(item.clip.getMinY()))),
                       std::min(frame.clipX1, static_cast<int>(std::lround(item.clip.getMaxX()))),
                       std::min(frame.clipY1, static_cast<int>(std::lround(item.clip.getMaxY()))));
    const Blend blend = item.additive ? Blend::Add : Blend::Over;
    switch (item.kind) {
    case DrawItem::Kind::Fill: fillBox(target, item.toPixels, item.box, item.color, blend); break;
    case DrawItem::Kind::Picture: {
        // Pictures are kept at the window's scale at most; larger ones are shrunk once.
        const float scale = std::min(1.0f, m_pixelsPerUnit);
        if (const Bitmap* bitmap = m_images.get(item.imagePath, scale, m_frame))
            drawBitmap(target, *bitmap, scaled(item.source, bitmap->scale), item.toPixels, item.box, item.color,
                       item.flipX, item.flipY, blend);
        break;
    }
    case DrawItem::Kind::Text: drawText(target, item); break;
    }
}

void FrameRenderer::drawText(PixelTarget& target, const DrawItem& item) {
    const Label& label = *item.label;
    const TextImage* text = m_texts.get(label, m_pixelsPerUnit, m_frame);
    if (!text) return;
    // The text keeps its rendered size and sits in the label's box by its
    // alignment, centred vertically, so anchors place it as laid out.
    const float w = static_cast<float>(text->fill.width) / m_pixelsPerUnit;
    const float h = static_cast<float>(text->fill.height) / m_pixelsPerUnit;
    const Size box = item.box.size;
    float x = (box.width - w) / 2;
    if (label.getHorizontalAlignment() == Label::HAlign::LEFT) x = 0;
    if (label.getHorizontalAlignment() == Label::HAlign::RIGHT) x = box.width - w;
    const Rect textBox{x, (box.height - h) / 2, w, h};
    const Rect whole{0, 0, static_cast<float>(text->fill.width), static_cast<float>(text->fill.height)};
    const std::uint8_t opacity = item.color.a;

    if (label.isShadowEnabled()) {
        const Size offset = label.getShadowOffset();
        Color4B shadow = label.getShadowColor();
        shadow.a = mul(shadow.a, opacity);
        drawBitmap(target, text->fill, whole, item.toPixels, {textBox.origin + Vec2{offset.width, offset.height}, textBox.size},
                   shadow);
    }
    if (!text->outline.empty()) {
        const float grow = static_cast<float>(text->outlinePixels) / m_pixelsPerUnit;
        const Size size{static_cast<float>(text->outline.width) / m_pixelsPerUnit,
                        static_cast<float>(text->outline.height) / m_pixelsPerUnit};
        Color4B outline = TextCache::outlineColor(label);
        outline.a = mul(outline.a, opacity);
        drawBitmap(target, text->outline,
                   {0, 0, static_cast<float>(text->outline.width), static_cast<float>(text->outline.height)},
                   item.toPixels, {textBox.origin - Vec2{grow, grow}, size}, outline);
    }
    drawBitmap(target, text->fill, whole, item.toPixels, textBox, modulate(label.getTextColor(), item.color));
}

Status savePng(SDL_Surface* surface, const std::string& path) {
    if (IMG_SavePNG(surface, path.c_str()) != 0) return fail(path + ": " + IMG_GetError());
    return success();
}

Result<FontMap> loadFontMap() {
    const std::string name = "fonts/fontmap.txt";
    const std::string path = FileUtils::getInstance().fullPathForFilename(name);
    if (path.empty()) return fail(name + ": not found under the asset folders");
    auto text = FileUtils::getInstance().getStringFromFile(path);
    if (!text) return fail(text.error());
    return FontMap::parse(*text, path, std::filesystem::path(path).parent_path().string());
}

}  // namespace engine::sdl
