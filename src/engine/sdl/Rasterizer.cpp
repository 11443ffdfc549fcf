#include "engine/sdl/Rasterizer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::sdl {

namespace {

// x * f / 255 for the four bytes of a pixel at once (two at a time per mask).
inline std::uint32_t scaleAll(std::uint32_t p, std::uint32_t f) {
    std::uint32_t rb = (p & 0x00FF00FFu) * f + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    std::uint32_t ag = ((p >> 8) & 0x00FF00FFu) * f + 0x00800080u;
    ag = (ag + ((ag >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
    return rb | ag;
}

inline std::uint32_t over(std::uint32_t src, std::uint32_t dst) {
    const std::uint32_t a = src >> 24;
    if (a == 255) return src;
    if (a == 0) return dst;
    return src + scaleAll(dst, 255 - a);
}

// Per-byte sum, saturating at 255.
inline std::uint32_t addSaturated(std::uint32_t src, std::uint32_t dst) {
    std::uint32_t rb = (src & 0x00FF00FFu) + (dst & 0x00FF00FFu);
    rb = (rb | (((rb >> 8) & 0x00010001u) * 0xFFu)) & 0x00FF00FFu;
    std::uint32_t ag = ((src >> 8) & 0x00FF00FFu) + ((dst >> 8) & 0x00FF00FFu);
    ag = (ag | (((ag >> 8) & 0x00010001u) * 0xFFu)) & 0x00FF00FFu;
    return rb | (ag << 8);
}

// Copy is "over" for an opaque, untinted picture.
enum class Paint { Over, Add, Copy };

template <Paint P>
inline std::uint32_t blend(std::uint32_t src, std::uint32_t dst) {
    if constexpr (P == Paint::Add) return addSaturated(src, dst);
    if constexpr (P == Paint::Copy) return src;
    return over(src, dst);
}

inline std::uint32_t mul255(std::uint32_t a, std::uint32_t b) {
    const std::uint32_t t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

// A premultiplied colour: opacity scales every channel.
std::uint32_t premultiplied(Color4B c) {
    return (std::uint32_t{c.a} << 24) | (mul255(c.r, c.a) << 16) | (mul255(c.g, c.a) << 8) | mul255(c.b, c.a);
}

// Per-pixel tint of a premultiplied texel: rgb by colour x opacity, alpha by
// opacity. The kind is a template argument so the pixel loops carry no test.
enum class TintKind { None, Opacity, Colour };

struct Tint {
    std::uint32_t r, g, b, a;

    explicit Tint(Color4B c) : r(mul255(c.r, c.a)), g(mul255(c.g, c.a)), b(mul255(c.b, c.a)), a(c.a) {}

    static TintKind kindOf(Color4B c) {
        if (c.r == 255 && c.g == 255 && c.b == 255) return c.a == 255 ? TintKind::None : TintKind::Opacity;
        return TintKind::Colour;
    }

    template <TintKind K>
    std::uint32_t apply(std::uint32_t p) const {
        if constexpr (K == TintKind::None) return p;
        if constexpr (K == TintKind::Opacity) return scaleAll(p, a);
        return (mul255(p >> 24, a) << 24) | (mul255((p >> 16) & 255, r) << 16) | (mul255((p >> 8) & 255, g) << 8) |
               mul255(p & 255, b);
    }
};

// Maps target pixel centres to the unit square of the box: s along the
// width, t along the height, both affine in x and y.
struct UnitMap {
    float sx, sy, s0;
    float tx, ty, t0;
};

bool unitMapFor(const AffineTransform& toPixels, const Rect& box, UnitMap& out) {
    const AffineTransform inv = toPixels.inverse();
    const float det = toPixels.a * toPixels.d - toPixels.b * toPixels.c;
    if (det == 0 || box.size.width <= 0 || box.size.height <= 0) return false;
    const float w = box.size.width, h = box.size.height;
    // local = inv(p); s = (local.x - box.x) / w; t = (local.y - box.y) / h.
    out = {inv.a / w, inv.c / w, (inv.tx - box.origin.x) / w, inv.b / h, inv.d / h, (inv.ty - box.origin.y) / h};
    return true;
}

// The pixels x0 <= x < x1 of a row whose centres have 0 <= k x + m < 1.
void narrowSpan(float k, float m, float& lo, float& hi) {
    if (k == 0) {
        if (m < 0 || m >= 1) hi = lo;
        return;
    }
    float a = (0 - m) / k, b = (1 - m) / k;
    if (a > b) std::swap(a, b);
    lo = std::max(lo, a);
    hi = std::min(hi, b);
}

// Calls row(y, x0, x1, start) for every row of the quad: the pixels
// x0 <= x < x1 inside the clip, and the row's first covered pixel `start`
// regardless of the clip. Sampling steps from `start`, so a pixel gets the
// same value whatever clip it is drawn through (partial redraws and the
// retained layer depend on that).
template <class RowFn>
void forEachSpan(const PixelTarget& target, const AffineTransform& toPixels, const Rect& box, const UnitMap& m,
                 RowFn&& row) {
    const Rect bounds = toPixels.applyToRect(box);
    const int y0 = std::max(target.clipY0, static_cast<int>(std::floor(bounds.getMinY())));
    const int y1 = std::min(target.clipY1, static_cast<int>(std::ceil(bounds.getMaxY())));
    for (int y = y0; y < y1; ++y) {
        const float yc = static_cast<float>(y) + 0.5f;
        float lo = -std::numeric_limits<float>::infinity();
        float hi = std::numeric_limits<float>::infinity();
        narrowSpan(m.sx, m.sy * yc + m.s0, lo, hi);
        narrowSpan(m.tx, m.ty * yc + m.t0, lo, hi);
        if (!(lo < hi)) continue;
        // Pixel x is covered when its centre x + 0.5 lies in [lo, hi).
        // Kept in int range for quads reaching far off the target.
        const float first = std::max(std::ceil(lo - 0.5f), -1e7f), end = std::min(std::ceil(hi - 0.5f), 1e7f);
        const int x0 = static_cast<int>(std::max(static_cast<float>(target.clipX0), first));
        const int x1 = static_cast<int>(std::min(static_cast<float>(target.clipX1), end));
        if (x0 < x1) row(y, x0, x1, static_cast<int>(first));
    }
}

// Pixels = c + pixels x keep / 255, the translucent fill of a dimming layer
// over a stretch of the window; four pixels at a time where SSE2 is there,
// with the scalar rounding exactly.
void coverRow(std::uint32_t* row, int count, std::uint32_t c, std::uint32_t keep) {
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i factor = _mm_set1_epi16(static_cast<short>(keep));
    const __m128i half = _mm_set1_epi16(128);
    const __m128i colour = _mm_set1_epi32(static_cast<int>(c));
    auto scaled = [&](__m128i channels) {
        const __m128i t = _mm_add_epi16(_mm_mullo_epi16(channels, factor), half);
        return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
    };
    for (; x + 4 <= count; x += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
        const __m128i kept = _mm_packus_epi16(scaled(_mm_unpacklo_epi8(p, zero)), scaled(_mm_unpackhi_epi8(p, zero)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), _mm_add_epi32(colour, kept));
    }
#endif
    for (; x < count; ++x) row[x] = c + scaleAll(row[x], keep);
}

}  // namespace

SourcePixels sourcePixels(const Bitmap& bitmap, const Rect& source) {
    SourcePixels p;
    p.x0 = std::clamp(static_cast<int>(std::lround(source.getMinX())), 0, bitmap.width - 1);
    p.y0 = std::clamp(static_cast<int>(std::lround(source.getMinY())), 0, bitmap.height - 1);
    p.x1 = std::clamp(static_cast<int>(std::lround(source.getMaxX())), p.x0 + 1, bitmap.width);
    p.y1 = std::clamp(static_cast<int>(std::lround(source.getMaxY())), p.y0 + 1, bitmap.height);
    return p;
}

void PixelTarget::setClip(int x0, int y0, int x1, int y1) {
    clipX0 = std::clamp(x0, 0, width);
    clipY0 = std::clamp(y0, 0, height);
    clipX1 = std::clamp(x1, clipX0, width);
    clipY1 = std::clamp(y1, clipY0, height);
}

void clearRegion(PixelTarget& target, Color4B color) {
    const std::uint32_t p = premultiplied({color.r, color.g, color.b, 255});
    for (int y = target.clipY0; y < target.clipY1; ++y)
        std::fill(target.pixels + y * target.pitch + target.clipX0, target.pixels + y * target.pitch + target.clipX1, p);
}

void fillBox(PixelTarget& target, const AffineTransform& toPixels, const Rect& box, Color4B color, Blend mode) {
    if (color.a == 0) return;
    UnitMap m;
    if (!unitMapFor(toPixels, box, m)) return;
    const std::uint32_t c = premultiplied(color);
    forEachSpan(target, toPixels, box, m, [&](int y, int x0, int x1, int) {
        std::uint32_t* row = target.pixels + y * target.pitch;
        if (mode == Blend::Add) {
            for (int x = x0; x < x1; ++x) row[x] = addSaturated(c, row[x]);
            return;
        }
        if (color.a == 255) {
            std::fill(row + x0, row + x1, c);
            return;
        }
        coverRow(row + x0, x1 - x0, c, 255 - color.a);
    });
}

namespace {

struct Sampler {
    const std::uint32_t* texels;
    int pitch;
    int sx0, sy0, sx1, sy1;
};

// One row of a picture: (fu, fv) is the texel under the first pixel centre
// in 16.16 fixed point, stepped by (du, dv) a pixel.
template <TintKind K, Paint P>
void paintRow(std::uint32_t* row, int x0, int x1, const Sampler& s, const Tint& tint, std::int64_t fu,
              std::int64_t fv, std::int64_t du, std::int64_t dv) {
    if (dv == 0) {
        // Upright: the whole row samples one picture row.
        const std::uint32_t* src = s.texels + std::clamp(static_cast<int>(fv >> 16), s.sy0, s.sy1 - 1) * s.pitch;
        // u moves one way along the row: when both ends sample inside the
        // source, no pixel needs clamping.
        const std::int64_t last = fu + du * (x1 - 1 - x0);
        if (x0 < x1 && std::min(fu, last) >= std::int64_t{s.sx0} << 16 && std::max(fu, last) < std::int64_t{s.sx1} << 16) {
            for (int x = x0; x < x1; ++x, fu += du) {
                const std::uint32_t p = src[fu >> 16];
                if (P == Paint::Copy || p >> 24) row[x] = blend<P>(tint.apply<K>(p), row[x]);
            }
            return;
        }
        for (int x = x0; x < x1; ++x, fu += du) {
            const std::uint32_t p = src[std::clamp(static_cast<int>(fu >> 16), s.sx0, s.sx1 - 1)];
            if (P == Paint::Copy || p >> 24) row[x] = blend<P>(tint.apply<K>(p), row[x]);
        }
        return;
    }
    for (int x = x0; x < x1; ++x, fu += du, fv += dv) {
        const int u = std::clamp(static_cast<int>(fu >> 16), s.sx0, s.sx1 - 1);
        const int v = std::clamp(static_cast<int>(fv >> 16), s.sy0, s.sy1 - 1);
        const std::uint32_t p = s.texels[v * s.pitch + u];
        if (P == Paint::Copy || p >> 24) row[x] = blend<P>(tint.apply<K>(p), row[x]);
    }
}

}  // namespace

void drawBitmap(PixelTarget& target, const Bitmap& bitmap, const Rect& source, const AffineTransform& toPixels,
                const Rect& box, Color4B color, bool flipX, bool flipY, Blend mode) {
    if (color.a == 0 || bitmap.empty()) return;
    UnitMap m;
    if (!unitMapFor(toPixels, box, m)) return;
    // The source in bitmap pixels, clamped to the bitmap.
    const SourcePixels part = sourcePixels(bitmap, source);
    const Sampler sampler{bitmap.pixels.data(), bitmap.width, part.x0, part.y0, part.x1, part.y1};
    const float sw = static_cast<float>(sampler.sx1 - sampler.sx0), sh = static_cast<float>(sampler.sy1 - sampler.sy0);
    // u = sx0 + s' sw with s' = s (or 1 - s flipped); v = sy0 + (1 - t) sh
    // since the picture's top row is at the box's top (t = 1).
    const float us = flipX ? -sw : sw, u0 = static_cast<float>(sampler.sx0) + (flipX ? sw : 0);
    const float vt = flipY ? sh : -sh, v0 = static_cast<float>(sampler.sy0) + (flipY ? 0 : sh);
    constexpr float kFix = 65536.0f;
    const Tint tint(color);
    const TintKind kind = Tint::kindOf(color);
    const auto du = static_cast<std::int64_t>(us * m.sx * kFix);
    const auto dv = static_cast<std::int64_t>(vt * m.tx * kFix);

    forEachSpan(target, toPixels, box, m, [&](int y, int x0, int x1, int start) {
        const float yc = static_cast<float>(y) + 0.5f, xc = static_cast<float>(start) + 0.5f;
        const float s = m.sx * xc + m.sy * yc + m.s0, t = m.tx * xc + m.ty * yc + m.t0;
        const auto skipped = static_cast<std::int64_t>(x0 - start);
        const auto fu = static_cast<std::int64_t>((u0 + us * s) * kFix) + du * skipped;
        const auto fv = static_cast<std::int64_t>((v0 + vt * t) * kFix) + dv * skipped;
        std::uint32_t* row = target.pixels + y * target.pitch;
        if (mode == Blend::Add) {
            paintRow<TintKind::Colour, Paint::Add>(row, x0, x1, sampler, tint, fu, fv, du, dv);
            return;
        }
        switch (kind) {
        case TintKind::None:
            if (bitmap.opaque) paintRow<TintKind::None, Paint::Copy>(row, x0, x1, sampler, tint, fu, fv, du, dv);
            else paintRow<TintKind::None, Paint::Over>(row, x0, x1, sampler, tint, fu, fv, du, dv);
            break;
        case TintKind::Opacity:
            paintRow<TintKind::Opacity, Paint::Over>(row, x0, x1, sampler, tint, fu, fv, du, dv);
            break;
        case TintKind::Colour:
            paintRow<TintKind::Colour, Paint::Over>(row, x0, x1, sampler, tint, fu, fv, du, dv);
            break;
        }
    });
}

}  // namespace engine::sdl
