/*
 * Turns a node tree into SDL draw calls by way of a flat draw list. drawFrame numbers the frame,
 * builds the list and hands its items to draw, which sends colour boxes to fill and both pictures
 * and label text to quad. The frame number and the pixels-per-unit scale must be set before items
 * are drawn, because the cache lookups take the one and drawText sizes text by the other. Boxes
 * stay in y-up units until cornersOf turns them into y-down pixels.
 */
#include "engine/sdl/SdlRenderer.h"

#include <SDL_image.h>

#include <cmath>
#include <filesystem>

#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Node.h"

namespace engine::sdl {

namespace {

constexpr float kEpsilon = 1e-4f;

// Multiplies two channels as fractions of 255; the added 127 rounds to nearest. 255 leaves the
// other value unchanged: (255 * 100 + 127) / 255 is 100. The product is an int, so it does not
// overflow a byte.
std::uint8_t mul(std::uint8_t a, std::uint8_t b) { return static_cast<std::uint8_t>((a * b + 127) / 255); }

Color4B modulate(Color4B a, Color4B b) { return {mul(a.r, b.r), mul(a.g, b.g), mul(a.b, b.b), mul(a.a, b.a)}; }

SDL_Rect sourceRect(const Rect& r) {
    return {static_cast<int>(std::lround(r.origin.x)), static_cast<int>(std::lround(r.origin.y)),
            static_cast<int>(std::lround(r.size.width)), static_cast<int>(std::lround(r.size.height))};
}

struct Corners {
    Vec2 origin;  // the box's bottom-left corner in pixels
    Vec2 ex;      // the box's width edge in pixels
    Vec2 ey;      // the box's height edge in pixels
};

// Transforms three corners and subtracts, so ex and ey carry scale, rotation, mirroring and skew
// together. The fourth corner is origin + ex + ey. For an upright box ey has a negative y, because
// pixels run downwards.
Corners cornersOf(const AffineTransform& t, const Rect& box) {
    const Vec2 o = t.apply(box.origin);
    return {o, t.apply({box.getMaxX(), box.getMinY()}) - o, t.apply({box.getMinX(), box.getMaxY()}) - o};
}

SDL_Vertex vertex(Vec2 p, Color4B c, float u, float v) {
    return {{p.x, p.y}, {c.r, c.g, c.b, c.a}, {u, v}};
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, FontMap fonts)
    : m_renderer(renderer), m_images(renderer), m_texts(renderer, std::move(fonts)) {
    // Fills take their blend mode from the renderer, and SDL's default is no blending: a
    // translucent fill would overwrite what lies beneath it.
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::drawFrame(const Node& root, const Viewport& viewport) {
    ++m_frame;
    m_pixelsPerUnit = viewport.scale;
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
    const SDL_Rect clip = sourceRect(viewport.pixels);
    SDL_RenderSetClipRect(m_renderer, &clip);
    const std::vector<DrawItem> items = buildDrawList(root, viewport.designToPixels());
    for (const DrawItem& item : items) draw(item);
    m_itemsLastFrame = items.size();
    // Comes after drawing, when whatever this frame uses has been requested with the current frame
    // number.
    m_images.releaseIdle(m_frame);
    m_texts.releaseIdle(m_frame);
}

void SdlRenderer::draw(const DrawItem& item) {
    switch (item.kind) {
    case DrawItem::Kind::Fill: fill(item.toPixels, item.box, item.color); break;
    case DrawItem::Kind::Picture:
        if (SDL_Texture* texture = m_images.get(item.imagePath, m_frame))
            quad(texture, item.toPixels, item.box, sourceRect(item.source), item.color, item.flipX, item.flipY);
        break;
    case DrawItem::Kind::Text: drawText(item); break;
    }
}

void SdlRenderer::drawText(const DrawItem& item) {
    const Label& label = *item.label;
    const TextImage* text = m_texts.get(label, m_pixelsPerUnit, m_frame);
    if (!text) return;
    // The text keeps its rendered size and sits in the label's box by its
    // alignment, centred vertically, so anchors place it as laid out.
    const float w = static_cast<float>(text->width) / m_pixelsPerUnit;
    const float h = static_cast<float>(text->height) / m_pixelsPerUnit;
    const Size box = item.box.size;
    // Centred unless the alignment says otherwise: a 120-unit text in a 200-unit box gets x = 40,
    // or 0 when left and 80 when right. Centred or right-aligned text wider than its box gets a
    // negative x and sticks out.
    float x = (box.width - w) / 2;
    if (label.getHorizontalAlignment() == Label::HAlign::LEFT) x = 0;
    if (label.getHorizontalAlignment() == Label::HAlign::RIGHT) x = box.width - w;
    const Rect textBox{x, (box.height - h) / 2, w, h};
    const SDL_Rect whole{0, 0, text->width, text->height};
    const Color4B color = modulate(label.getTextColor(), item.color);
    const std::uint8_t opacity = item.color.a;

    // Shadow, outline and fill are drawn in this order so that later layers cover earlier ones.
    // Shadow and outline take just the opacity from the item; its tint reaches the fill alone,
    // through modulate.
    if (label.isShadowEnabled()) {
        const Size offset = label.getShadowOffset();
        Color4B shadow = label.getShadowColor();
        shadow.a = mul(shadow.a, opacity);
        const Rect shadowBox{textBox.origin + Vec2{offset.width, offset.height}, textBox.size};
        quad(text->fill, item.toPixels, shadowBox, whole, shadow, false, false);
    }
    if (text->outline) {
        // Moves the box's corner out by the outline's width in units, so that the glyphs of both
        // layers coincide: 3 pixels at 1.5 pixels per unit give 2.
        const float grow = static_cast<float>(text->outlinePixels) / m_pixelsPerUnit;
        int ow = 0, oh = 0;
        SDL_QueryTexture(text->outline, nullptr, nullptr, &ow, &oh);
        const Rect outlineBox{textBox.origin - Vec2{grow, grow}, Size{ow / m_pixelsPerUnit, oh / m_pixelsPerUnit}};
        Color4B outline = TextCache::outlineColor(label);
        outline.a = mul(outline.a, opacity);
        quad(text->outline, item.toPixels, outlineBox, {0, 0, ow, oh}, outline, false, false);
    }
    quad(text->fill, item.toPixels, textBox, whole, color, false, false);
}

// Most nodes are upright or only rotated; those go through the renderer's
// copy paths (fast in software). Skewed ones are drawn as two triangles.
void SdlRenderer::quad(SDL_Texture* texture, const AffineTransform& toPixels, const Rect& box,
                       const SDL_Rect& source, Color4B color, bool flipX, bool flipY) {
    if (color.a == 0) return;
    const Corners c = cornersOf(toPixels, box);
    const float w = c.ex.length();
    const float h = c.ey.length();
    if (w < kEpsilon || h < kEpsilon) return;
    // The modulation is stored on the texture, which later draws may share, so it is set anew
    // here; otherwise the previous item's tint would linger.
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);

    // Dot product over w * h is the cosine of the angle between the edges, so this test for a
    // right angle does not depend on the box's size.
    if (std::fabs(c.ex.dot(c.ey)) <= kEpsilon * w * h) {
        // Upright on screen means the box's height edge points up (y down).
        const bool mirrored = c.ex.x * c.ey.y - c.ex.y * c.ey.x > 0;
        int flip = SDL_FLIP_NONE;
        if (flipX) flip ^= SDL_FLIP_HORIZONTAL;
        // A mirrored box is drawn as a vertical flip plus the angle of ex. With a horizontal scale
        // of -1, ex points left, so the angle is 180 degrees and the two together give a
        // left-right mirror. A requested flipY and a mirrored box cancel out.
        if (flipY != mirrored) flip ^= SDL_FLIP_VERTICAL;
        const Vec2 centre = c.origin + (c.ex + c.ey) * 0.5f;
        const SDL_FRect dst{centre.x - w / 2, centre.y - h / 2, w, h};
        const double angle = std::atan2(c.ex.y, c.ex.x) * 180.0 / M_PI;
        if (std::fabs(angle) < 1e-3 && flip == SDL_FLIP_NONE) {
            SDL_RenderCopyF(m_renderer, texture, &source, &dst);
        } else {
            SDL_RenderCopyExF(m_renderer, texture, &source, &dst, angle, nullptr, static_cast<SDL_RendererFlip>(flip));
        }
        return;
    }

    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    // Texture coordinates are fractions of the whole texture. v grows downwards, so the box's
    // origin, its bottom-left corner, gets vBottom.
    float u0 = static_cast<float>(source.x) / tw, u1 = static_cast<float>(source.x + source.w) / tw;
    float vTop = static_cast<float>(source.y) / th, vBottom = static_cast<float>(source.y + source.h) / th;
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(vTop, vBottom);
    // Geometry colours multiply the texture's own modulation, so use white.
    const Color4B white = Color4B::WHITE;
    const SDL_Vertex v[4] = {vertex(c.origin, white, u0, vBottom), vertex(c.origin + c.ex, white, u1, vBottom),
                             vertex(c.origin + c.ey, white, u0, vTop), vertex(c.origin + c.ex + c.ey, white, u1, vTop)};
    const int indices[6] = {0, 1, 2, 2, 1, 3};
    SDL_RenderGeometry(m_renderer, texture, v, 4, indices, 6);
}

void SdlRenderer::fill(const AffineTransform& toPixels, const Rect& box, Color4B color) {
    if (color.a == 0) return;
    const Corners c = cornersOf(toPixels, box);
    // Edges along the axes allow a plain rectangle. They may run in a negative direction, hence
    // the minimum corner and absolute sizes: origin (10, 100), ex (50, 0) and ey (0, -20) become x
    // 10, y 80, 50 by 20. A quarter turn fails this test and is drawn as triangles.
    if (std::fabs(c.ex.y) < kEpsilon && std::fabs(c.ey.x) < kEpsilon) {
        const Vec2 far = c.origin + c.ex + c.ey;
        const SDL_FRect rect{std::fmin(c.origin.x, far.x), std::fmin(c.origin.y, far.y), std::fabs(c.ex.x),
                             std::fabs(c.ey.y)};
        SDL_SetRenderDrawColor(m_renderer, color.r, color.g, color.b, color.a);
        SDL_RenderFillRectF(m_renderer, &rect);
        return;
    }
    const SDL_Vertex v[4] = {vertex(c.origin, color, 0, 0), vertex(c.origin + c.ex, color, 0, 0),
                             vertex(c.origin + c.ey, color, 0, 0), vertex(c.origin + c.ex + c.ey, color, 0, 0)};
    const int indices[6] = {0, 1, 2, 2, 1, 3};
    SDL_RenderGeometry(m_renderer, nullptr, v, 4, indices, 6);
}

// For a window's renderer, call this after drawFrame and before presenting, since SDL does not
// promise to keep the drawn picture once it is presented. It leaves the clip rectangle off;
// drawFrame sets its own again.
Status SdlRenderer::savePng(const std::string& path) const {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(m_renderer, &w, &h) != 0) return fail(path + ": " + SDL_GetError());
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return fail(path + ": " + SDL_GetError());
    Status result = success();
    SDL_Rect all{0, 0, w, h};
    SDL_RenderSetClipRect(m_renderer, nullptr);
    if (SDL_RenderReadPixels(m_renderer, &all, surface->format->format, surface->pixels, surface->pitch) != 0) {
        result = fail(path + ": cannot read the picture: " + SDL_GetError());
    } else if (IMG_SavePNG(surface, path.c_str()) != 0) {
        result = fail(path + ": " + IMG_GetError());
    }
    SDL_FreeSurface(surface);
    return result;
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
