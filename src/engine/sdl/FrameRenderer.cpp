/*
 * Turns the node tree into draw items each frame, finds the rectangles that differ from the last
 * frame, and repaints those into the surface. drawFrame() builds the list, describe() gives the
 * items hashes and pixel bounds, and comparing these with m_previous yields m_regions. A region
 * then starts either from the retained picture or from black, and the items touching it are drawn
 * in list order. m_items and m_previous share indices, so both must describe the same frame before
 * composing or drawing begins. Measuring, masking and drawing text all go through layoutText(),
 * which keeps bounds and glyphs in agreement.
 */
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

// Multiplies two channels as fractions of 255; the added 127 rounds to nearest. Full strength
// changes nothing: 128 * 255 + 127 = 32767, and divided by 255 that is 128 again.
std::uint8_t mul(std::uint8_t a, std::uint8_t b) { return static_cast<std::uint8_t>((a * b + 127) / 255); }

Color4B modulate(Color4B a, Color4B b) { return {mul(a.r, b.r), mul(a.g, b.g), mul(a.b, b.b), mul(a.a, b.a)}; }

// Scales origin and size alike, which carries a rectangle in image pixels over to a bitmap stored
// at scale `s`.
Rect scaled(const Rect& r, float s) { return {r.origin * s, r.size * s}; }

// Both accepted formats use four bytes a pixel, which drawFrame() relies on when it treats the
// pixels as 32-bit words and divides the pitch by 4. A null surface is refused too.
bool isDrawable(const SDL_Surface* s) {
    return s && (s->format->format == SDL_PIXELFORMAT_ARGB8888 || s->format->format == SDL_PIXELFORMAT_RGB888);
}

}  // namespace

FrameRenderer::FrameRenderer(FontMap fonts) : m_texts(std::move(fonts)) {}

// Yields exactly one entry per item, in the same order, since callers look bounds up by item
// index. Needs m_pixelsPerUnit set for this frame, because text not yet in m_textBoxes is laid out
// here.
std::vector<DrawnItem> FrameRenderer::describe(const std::vector<DrawItem>& items) {
    std::vector<DrawnItem> drawn;
    drawn.reserve(items.size());
    // Collects only the boxes used this time and replaces m_textBoxes at the end, so entries for
    // changed or vanished labels drop out by themselves.
    std::unordered_map<std::uint64_t, Rect> textBoxes;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const DrawItem& item = items[i];
        DrawnItem d;
        d.node = item.node;
        // Numbers consecutive items of one node, so that they can be told apart: a picture
        // followed by a title of the same node get parts 0 and 1. The count starts again at 0 when
        // the node changes.
        d.part = i > 0 && items[i - 1].node == item.node ? drawn.back().part + 1 : 0;
        d.hash = drawItemHash(item);
        Rect local = item.box;
        if (item.kind == DrawItem::Kind::Text) {
            // Laying text out means finding its rendered picture; an
            // unchanged label keeps last frame's box.
            if (auto known = m_textBoxes.find(d.hash); known != m_textBoxes.end()) {
                local = known->second;
            } else {
                const TextLayout layout = layoutText(item);
                local = layout.fill;
                // Grows the box to hold shadow and outline as well. A fill at (10, 5) sized 40 x
                // 20 with its shadow at (12, 3) gives origin (10, 3) and size 42 x 22. Absent
                // parts have zero width and are skipped, as their rectangle at the origin would
                // stretch the box for nothing.
                for (const Rect& r : {layout.shadow, layout.outline})
                    if (r.size.width > 0) {
                        const float x0 = std::min(local.getMinX(), r.getMinX());
                        const float y0 = std::min(local.getMinY(), r.getMinY());
                        local = {x0, y0, std::max(local.getMaxX(), r.getMaxX()) - x0,
                                 std::max(local.getMaxY(), r.getMaxY()) - y0};
                    }
            }
            textBoxes.emplace(d.hash, local);
        }
        Rect b = item.toPixels.applyToRect(local);
        // Pixels outside the clip cannot change, so the bounds shrink to the overlap and a
        // scrolled-off part causes no redraw.
        if (item.clipped) b = {Vec2{std::max(b.getMinX(), item.clip.getMinX()), std::max(b.getMinY(), item.clip.getMinY())},
                               Size{std::min(b.getMaxX(), item.clip.getMaxX()) - std::max(b.getMinX(), item.clip.getMinX()),
                                    std::min(b.getMaxY(), item.clip.getMaxY()) - std::max(b.getMinY(), item.clip.getMinY())}};
        // One pixel of margin covers rounding at the edges.
        d.bounds = {static_cast<int>(std::floor(b.getMinX())) - 1, static_cast<int>(std::floor(b.getMinY())) - 1,
                    static_cast<int>(std::ceil(b.getMaxX())) + 1, static_cast<int>(std::ceil(b.getMaxY())) + 1};
        drawn.push_back(d);
    }
    m_textBoxes = std::move(textBoxes);
    return drawn;
}

// Steps depend on their order: the scale is set before layout, the old and new descriptions are
// compared before m_previous is replaced, and the retained picture is composed after that, because
// composing reads the new bounds. A return of false leaves the surface's pixels and the frame
// count alone.
bool FrameRenderer::drawFrame(SDL_Surface* surface, const Node& root, const Viewport& viewport, bool force) {
    if (!isDrawable(surface)) return false;
    if (viewport.scale != m_pixelsPerUnit) m_textBoxes.clear();  // laid out at the old scale
    m_pixelsPerUnit = viewport.scale;
    buildDrawList(root, viewport.designToPixels(), m_items,
                  [this](const std::string& name, PictureRef& out) { return m_pictureNames.resolve(name, out); });
    const std::vector<DrawItem>& items = m_items;
    std::vector<DrawnItem> drawn = describe(items);
    const PixelRect screen{0, 0, surface->w, surface->h};
    // Comparing items is not enough when the target is new, resized or its viewport has moved;
    // then the whole screen is one region. The retained picture was composed for the old viewport,
    // so it is dropped when that changes.
    const bool full = force || m_frame == 0 || !(screen == m_previousScreen) || !(viewport.pixels == m_previousPicture);
    if (!(viewport.pixels == m_previousPicture)) m_layer.drop();
    m_regions = full ? std::vector<PixelRect>{screen} : changedRegions(m_previous, drawn, screen);
    m_previous = std::move(drawn);
    m_previousPicture = viewport.pixels;
    const Rect& p = viewport.pixels;
    // The viewport on whole pixels, with x1 and y1 exclusive. Items are confined to it, which
    // keeps the letterbox bars black.
    const PixelRect picture{static_cast<int>(std::lround(p.getMinX())), static_cast<int>(std::lround(p.getMinY())),
                            static_cast<int>(std::lround(p.getMaxX())), static_cast<int>(std::lround(p.getMaxY()))};
    const RetainedLayer::Plan plan = m_layer.plan(m_previous, screen, m_regions);
    // Build composes the whole screen, Use mends only the listed rectangles. Both happen before
    // the early return below, so the retained picture is kept up to date even when no region needs
    // drawing.
    if (plan == RetainedLayer::Plan::Build) composeRetained(items, screen, picture, {screen});
    if (plan == RetainedLayer::Plan::Use && !m_layer.repairs().empty())
        composeRetained(items, screen, picture, m_layer.repairs());
    if (m_regions.empty()) return false;
    // m_previous already holds this frame, so after a failed lock a plain comparison would find
    // nothing left to draw. Clearing m_previousScreen forces the full path next time.
    if (SDL_LockSurface(surface) != 0) {
        m_previousScreen = {};  // nothing was drawn: the next frame draws everything
        return false;
    }
    m_previousScreen = screen;
    ++m_frame;

    PixelTarget target;
    target.pixels = static_cast<std::uint32_t*>(surface->pixels);
    target.width = surface->w;
    target.height = surface->h;
    // SDL gives the pitch in bytes, the rasteriser steps in 32-bit pixels; rows may be longer than
    // the width.
    target.pitch = surface->pitch / 4;
    m_itemDrawsLastFrame = 0;
    m_usedRetained = false;
    for (const PixelRect& region : m_regions) {
        const PixelRect inside = region.clippedTo(picture);
        // m_previous now describes this frame's items.
        const bool fromRetained = plan != RetainedLayer::Plan::Off && m_layer.covers(m_previous, inside);
        if (fromRetained) {
            // Copies the region row by row, bars included, since the retained picture is black
            // there too. Its rows are screen.x1 pixels long, while the surface's rows follow its
            // own pitch.
            for (int y = region.y0; y < region.y1; ++y)
                std::copy(m_retained.begin() + y * screen.x1 + region.x0, m_retained.begin() + y * screen.x1 + region.x1,
                          target.pixels + y * target.pitch + region.x0);
            m_usedRetained = true;
        } else {
            if (plan != RetainedLayer::Plan::Off) m_layer.noteFallback();
            target.setClip(region.x0, region.y0, region.x1, region.y1);
            clearRegion(target, {0, 0, 0, 255});
        }
        if (inside.empty()) continue;
        // Narrows the clip from the region to its part inside the viewport, so items reaching past
        // the edge do not paint over the bars.
        target.setClip(inside.x0, inside.y0, inside.x1, inside.y1);
        // List order is back to front. Retained items are skipped after a copy because their
        // pixels are already there, and a translucent one would otherwise be blended twice.
        for (std::size_t i = 0; i < items.size(); ++i)
            if (!(fromRetained && m_layer.retained(i)) && m_previous[i].bounds.intersects(inside)) {
                draw(target, items[i]);
                ++m_itemDrawsLastFrame;
            }
    }
    SDL_UnlockSurface(surface);

    m_itemsLastFrame = items.size();
    // Unused pictures and texts are looked for now and then, not every frame.
    if (m_frame % (TextCache::kIdleFramesBeforeRelease / 3) == 0) {
        // Pictures and texts of retained items are not drawn while the
        // picture holds them; keep them loaded for when it is mended or dropped.
        for (std::size_t i = 0; plan != RetainedLayer::Plan::Off && i < items.size(); ++i) {
            if (!m_layer.retained(i)) continue;
            if (items[i].kind == DrawItem::Kind::Picture)
                m_images.get(*items[i].imagePath, std::min(1.0f, m_pixelsPerUnit), m_frame);
            if (items[i].kind == DrawItem::Kind::Text) m_texts.get(*items[i].label, m_pixelsPerUnit, m_frame);
        }
        // Has to follow the loop above, whose requests mark the retained items' pictures and texts
        // with the current frame.
        m_images.releaseIdle(m_frame);
        m_texts.releaseIdle(m_frame);
        m_pictureNames.forget();
    }
    return true;
}

// Expects m_previous and the layer's plan to describe `items` already. Pixels outside `where` are
// kept unless the buffer has to change size, and the rectangles are cleared to opaque black first
// so that old content does not show through.
void FrameRenderer::composeRetained(const std::vector<DrawItem>& items, const PixelRect& screen,
                                    const PixelRect& picture, const std::vector<PixelRect>& where) {
    if (m_retained.size() != static_cast<std::size_t>(screen.area()))
        m_retained.assign(static_cast<std::size_t>(screen.area()), 0);
    PixelTarget target;
    target.pixels = m_retained.data();
    target.width = target.pitch = screen.x1;
    target.height = screen.y1;
    for (const PixelRect& rect : where) {
        target.setClip(rect.x0, rect.y0, rect.x1, rect.y1);
        clearRegion(target, {0, 0, 0, 255});
        const PixelRect inside = rect.clippedTo(picture);
        if (inside.empty()) continue;
        target.setClip(inside.x0, inside.y0, inside.x1, inside.y1);
        for (std::size_t i = 0; i < items.size(); ++i)
            if (m_layer.retained(i) && m_previous[i].bounds.intersects(inside)) draw(target, items[i]);
    }
}

// Works on a copy of the target, so one item's clip does not carry over to the next. The item's
// clip can only narrow the caller's: a region spanning x 0 to 100 and a clip from 50.4 to 150
// leave 50 to 100.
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
        const Bitmap* bitmap = m_images.get(*item.imagePath, scale, m_frame);
        if (!bitmap) break;
        // The item gives its source in pixels of the full image, the bitmap may be smaller: at
        // scale 0.5 a part 100 pixels wide becomes 50.
        Rect source = scaled(item.source, bitmap->scale);
        // A frame of a larger picture (an atlas) is drawn from a copy of its own.
        // So is a dimmed widget's picture, in grey.
        if (const SourcePixels part = sourcePixels(*bitmap, source);
            item.grey || !(part == SourcePixels{0, 0, bitmap->width, bitmap->height})) {
            bitmap = m_images.piece(*item.imagePath, scale, *bitmap, part, m_frame, item.grey);
            // The piece holds nothing but the wanted part, so the source now starts at its corner
            // and spans all of it.
            source = {0, 0, static_cast<float>(bitmap->width), static_cast<float>(bitmap->height)};
        }
        drawBitmap(target, *bitmap, source, item.toPixels, item.box, item.color, item.flipX, item.flipY, blend);
        break;
    }
    case DrawItem::Kind::Text: drawText(target, item); break;
    }
}

// Converts rendered pixel sizes back to local units by dividing by m_pixelsPerUnit. Without a
// rendered text the pointer stays null and the rectangles stay empty, so callers check `text`
// before using its bitmaps.
FrameRenderer::TextLayout FrameRenderer::layoutText(const DrawItem& item) {
    const Label& label = *item.label;
    TextLayout layout;
    layout.text = m_texts.get(label, m_pixelsPerUnit, m_frame);
    if (!layout.text) return layout;
    // The text keeps its rendered size and sits in the label's box by its
    // alignment, centred vertically, so anchors place it as laid out.
    const Bitmap& fill = layout.text->fill;
    const float w = static_cast<float>(fill.width) / m_pixelsPerUnit;
    const float h = static_cast<float>(fill.height) / m_pixelsPerUnit;
    const Size box = item.box.size;
    // A 120 x 30 bitmap at 2 pixels per unit measures 60 x 15; in a 100 x 40 box it sits at x 20
    // centred, 0 left or 40 right, and at y 12.5. Text wider than the box gets a negative x when
    // centred and sticks out equally on both sides.
    float x = (box.width - w) / 2;
    if (label.getHorizontalAlignment() == Label::HAlign::LEFT) x = 0;
    if (label.getHorizontalAlignment() == Label::HAlign::RIGHT) x = box.width - w;
    layout.fill = {x, (box.height - h) / 2, w, h};
    if (label.isShadowEnabled()) {
        const Size offset = label.getShadowOffset();
        // The shadow reuses the fill bitmap, hence the same size; only its origin moves, in local
        // units with y up.
        layout.shadow = {layout.fill.origin + Vec2{offset.width, offset.height}, layout.fill.size};
    }
    if (const Bitmap& outline = layout.text->outline; !outline.empty()) {
        // The outline picture reaches outlinePixels beyond the glyphs, so its origin moves back by
        // that much: 4 pixels at 2 per unit shift it by 2 units, keeping the fill centred within
        // it.
        const float grow = static_cast<float>(layout.text->outlinePixels) / m_pixelsPerUnit;
        layout.outline = {layout.fill.origin - Vec2{grow, grow},
                          Size{static_cast<float>(outline.width) / m_pixelsPerUnit,
                               static_cast<float>(outline.height) / m_pixelsPerUnit}};
    }
    return layout;
}

Rect FrameRenderer::textPixels(const DrawItem& item) { return item.toPixels.applyToRect(layoutText(item).fill); }

// Draws the glyphs into a scratch buffer and keeps only the alpha. Without rendered glyphs both
// box and coverage are empty, so check the coverage before indexing it.
FrameRenderer::TextMask FrameRenderer::textMask(const DrawItem& item) {
    TextMask mask;
    const TextLayout layout = layoutText(item);
    if (!layout.text || layout.text->fill.empty()) return mask;
    const Rect r = item.toPixels.applyToRect(layout.fill);
    mask.box = {static_cast<int>(std::floor(r.getMinX())), static_cast<int>(std::floor(r.getMinY())),
                static_cast<int>(std::ceil(r.getMaxX())), static_cast<int>(std::ceil(r.getMaxY()))};
    if (mask.box.empty()) return mask;
    // The glyphs drawn in opaque white over nothing, with the box's corner at the origin.
    const int w = mask.box.x1 - mask.box.x0, h = mask.box.y1 - mask.box.y0;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h, 0);
    PixelTarget target;
    target.pixels = pixels.data();
    target.width = target.pitch = w;
    target.height = h;
    target.setClip(0, 0, w, h);
    // Moves the target position so that the buffer need only be as large as the box: with box.x0
    // at 300, a glyph pixel at x 305 lands in column 5.
    const AffineTransform shifted = AffineTransform{1, 0, 0, 1, static_cast<float>(-mask.box.x0),
                                                    static_cast<float>(-mask.box.y0)}
                                        .concat(item.toPixels);
    const Bitmap& fill = layout.text->fill;
    drawBitmap(target, fill, {0, 0, static_cast<float>(fill.width), static_cast<float>(fill.height)}, shifted,
               layout.fill, Color4B{255, 255, 255, 255});
    mask.coverage.resize(pixels.size());
    // The buffer began fully transparent and the glyphs are opaque white, so the top byte, alpha
    // in ARGB, is the coverage itself.
    for (std::size_t i = 0; i < pixels.size(); ++i) mask.coverage[i] = static_cast<std::uint8_t>(pixels[i] >> 24);
    return mask;
}

// Paints shadow, outline, then fill, so the glyphs end up on top. The item's opacity fades all
// three, but its colour tints only the fill; shadow and outline keep the label's own colours.
void FrameRenderer::drawText(PixelTarget& target, const DrawItem& item) {
    const Label& label = *item.label;
    const TextLayout layout = layoutText(item);
    if (!layout.text) return;
    auto whole = [](const Bitmap& b) { return Rect{0, 0, static_cast<float>(b.width), static_cast<float>(b.height)}; };
    const std::uint8_t opacity = item.color.a;
    if (label.isShadowEnabled()) {
        Color4B shadow = label.getShadowColor();
        shadow.a = mul(shadow.a, opacity);
        drawBitmap(target, layout.text->fill, whole(layout.text->fill), item.toPixels, layout.shadow, shadow);
    }
    if (!layout.text->outline.empty()) {
        Color4B outline = TextCache::outlineColor(label);
        outline.a = mul(outline.a, opacity);
        drawBitmap(target, layout.text->outline, whole(layout.text->outline), item.toPixels, layout.outline, outline);
    }
    drawBitmap(target, layout.text->fill, whole(layout.text->fill), item.toPixels, layout.fill,
               modulate(label.getTextColor(), item.color));
}

Status savePng(SDL_Surface* surface, const std::string& path) {
    if (IMG_SavePNG(surface, path.c_str()) != 0) return fail(path + ": " + IMG_GetError());
    return success();
}

// The full path is passed on as the source name for parse errors, and its folder as the base for
// relative font candidates. A missing or unreadable map is returned as an error, not as an empty
// map.
Result<FontMap> loadFontMap() {
    const std::string name = "fonts/fontmap.txt";
    const std::string path = FileUtils::getInstance().fullPathForFilename(name);
    if (path.empty()) return fail(name + ": not found under the asset folders");
    auto text = FileUtils::getInstance().getStringFromFile(path);
    if (!text) return fail(text.error());
    return FontMap::parse(*text, path, std::filesystem::path(path).parent_path().string());
}

}  // namespace engine::sdl
