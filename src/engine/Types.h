/*
 * Does plane geometry and colour values with small structs that are copied freely and work largely
 * in constant expressions. Rect is built from a Vec2 origin and a Size, and AffineTransform maps
 * Vec2 points and, through applyToRect(), whole rectangles by way of their corners. Equality is
 * member by member and exact, with no tolerance for float rounding. The named constants are
 * declared inside each struct and defined after it, because a struct is still incomplete within
 * its own body.
 */
#pragma once
// Plain value types shared by the whole engine layer: points, sizes,
// rectangles, colours and 2D affine transforms. Coordinates are design units
// with the origin at the bottom left and y pointing up.
#include <cmath>
#include <cstdint>

namespace engine {

struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    constexpr bool operator==(const Vec2&) const = default;

    // hypot avoids the overflow that squaring very large components could cause.
    float length() const { return std::hypot(x, y); }
    float distance(Vec2 o) const { return (*this - o).length(); }
    constexpr float dot(Vec2 o) const { return x * o.x + y * o.y; }
    // A zero-length vector stays zero instead of being divided by zero; (3, 4) has length 5 and
    // becomes (0.6, 0.8).
    Vec2 getNormalized() const {
        float l = length();
        return l > 0 ? Vec2{x / l, y / l} : Vec2{};
    }
    // t is not clamped: values outside 0 to 1 extrapolate along the line, so from (0, 0) to (10,
    // 0) a t of 1.5 gives (15, 0).
    static Vec2 lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }

    static const Vec2 ZERO;
    static const Vec2 ANCHOR_MIDDLE;
    static const Vec2 ANCHOR_BOTTOM_LEFT;
};
inline constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }
inline const Vec2 Vec2::ZERO{0, 0};
inline const Vec2 Vec2::ANCHOR_MIDDLE{0.5f, 0.5f};
inline const Vec2 Vec2::ANCHOR_BOTTOM_LEFT{0, 0};

struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr Size operator/(float s) const { return {width / s, height / s}; }
    constexpr bool operator==(const Size&) const = default;

    static const Size ZERO;
};
inline const Size Size::ZERO{0, 0};

// The size is stored as given. Once a negative width puts getMaxX() below getMinX(),
// containsPoint() finds no point inside.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}
    constexpr bool operator==(const Rect&) const = default;

    constexpr float getMinX() const { return origin.x; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMidX() const { return origin.x + size.width / 2; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMaxY() const { return origin.y + size.height; }
    constexpr float getMidY() const { return origin.y + size.height / 2; }

    // Edges count as inside, so a touch on a border hits.
    constexpr bool containsPoint(Vec2 p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    // Looks for a gap on either axis and negates the answer. The strict comparisons let rectangles
    // that merely share an edge intersect: x ranges 0 to 10 and 10 to 20 count as meeting if the y
    // ranges meet too.
    constexpr bool intersectsRect(const Rect& r) const {
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }

    static const Rect ZERO;
};
inline const Rect Rect::ZERO{0, 0, 0, 0};

// A default-constructed colour is white, not black.
struct Color3B {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;

    constexpr Color3B() = default;
    constexpr Color3B(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_) : r(r_), g(g_), b(b_) {}
    constexpr bool operator==(const Color3B&) const = default;

    static const Color3B WHITE;
    static const Color3B BLACK;
    static const Color3B RED;
    static const Color3B GREEN;
    static const Color3B BLUE;
    static const Color3B YELLOW;
    static const Color3B GRAY;
};
inline const Color3B Color3B::WHITE{255, 255, 255};
inline const Color3B Color3B::BLACK{0, 0, 0};
inline const Color3B Color3B::RED{255, 0, 0};
inline const Color3B Color3B::GREEN{0, 255, 0};
inline const Color3B Color3B::BLUE{0, 0, 255};
inline const Color3B Color3B::YELLOW{255, 255, 0};
inline const Color3B Color3B::GRAY{166, 166, 166};

struct Color4B {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    constexpr Color4B() = default;
    constexpr Color4B(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_)
        : r(r_), g(g_), b(b_), a(a_) {}
    // Left implicit, so a Color3B can be given where a Color4B is expected and comes out fully
    // opaque.
    constexpr Color4B(Color3B c, std::uint8_t a_ = 255) : r(c.r), g(c.g), b(c.b), a(a_) {}
    constexpr bool operator==(const Color4B&) const = default;

    static const Color4B WHITE;
    static const Color4B BLACK;
};
inline const Color4B Color4B::WHITE{255, 255, 255, 255};
inline const Color4B Color4B::BLACK{0, 0, 0, 255};

// Maps (x, y) to (a x + c y + tx, b x + d y + ty).
struct AffineTransform {
    // The defaults form the identity, which is why {} in inverse() leaves points unchanged.
    float a = 1, b = 0, c = 0, d = 1;
    float tx = 0, ty = 0;

    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this after other: apply(other.apply(p)).
    constexpr AffineTransform concat(const AffineTransform& o) const {
        // The offset of o is carried through this transform before tx and ty are added, so order
        // matters. Scaling by 2 concat moving by (3, 0) gives tx = 2 * 3 = 6; with the two
        // swapped, tx stays 3.
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    // A degenerate transform (a zero scale) inverts to the identity, which
    // keeps touch tests on collapsed nodes harmless.
    AffineTransform inverse() const {
        float det = a * d - b * c;
        if (det == 0) return {};
        float inv = 1.0f / det;
        // The offset is the inverted 2x2 part applied to (-tx, -ty). With a = d = 2 and tx = 6,
        // det is 4 and inv 0.25, so the result has a = 0.5 and tx = -12 * 0.25 = -3, which takes 6
        // back to 0.
        return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
    }
    Rect applyToRect(const Rect& r) const;

    static const AffineTransform IDENTITY;
};
inline const AffineTransform AffineTransform::IDENTITY{};

// Returns the axis-aligned box around the four mapped corners, since under rotation or mirroring
// any corner may be the extreme one. The box can be larger than the shape: a 2 by 2 square turned
// by 45 degrees gives one about 2.83 on a side.
inline Rect AffineTransform::applyToRect(const Rect& r) const {
    Vec2 p[4] = {apply({r.getMinX(), r.getMinY()}), apply({r.getMaxX(), r.getMinY()}),
                 apply({r.getMinX(), r.getMaxY()}), apply({r.getMaxX(), r.getMaxY()})};
    // Starting from a real corner rather than zero keeps the box from stretching to the origin.
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::fmin(minX, q.x);
        maxX = std::fmax(maxX, q.x);
        minY = std::fmin(minY, q.y);
        maxY = std::fmax(maxY, q.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace engine
