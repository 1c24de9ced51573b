/*
 * Supplies plain value types whose operators return new values, apart from the compound
 * assignments, which change the left side. Rotations turn about z only, so two numbers are enough
 * for one, and angles go in and come out in degrees while the trigonometry runs in radians. The
 * free interpolation functions clamp their parameter; the rotation's own does not.
 */
#pragma once
// Small value types of the engine: 2D/3D vectors, a rotation about the view axis, colours.
#include <algorithm>
#include <cmath>

namespace engine {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDegToRad = kPi / 180.0f;
constexpr float kRadToDeg = 180.0f / kPi;

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr bool operator==(const Vec2&) const = default;
  float length() const { return std::sqrt(x * x + y * y); }
  constexpr float dot(Vec2 o) const { return x * o.x + y * o.y; }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Not explicit, so a Vec2 can be passed where a Vec3 is expected and lands at z 0.
  constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  constexpr bool operator==(const Vec3&) const = default;
  constexpr Vec2 xy() const { return {x, y}; }
  float length() const { return std::sqrt(x * x + y * y + z * z); }
  static constexpr Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
};

// A rotation about the view (z) axis, stored as a unit quaternion (0, 0, z, w) so that
// values read and written by game code keep the usual engine meaning.
struct Quat {
  float z = 0, w = 1;
  static Quat fromDegrees(float deg) {
    // A unit quaternion holds the sine and cosine of half the angle: 90 degrees gives h of 45
    // degrees and about (0.707, 0.707).
    float h = deg * kDegToRad * 0.5f;
    return {std::sin(h), std::cos(h)};
  }
  static constexpr Quat identity() { return {0, 1}; }
  float degrees() const { return 2.0f * std::atan2(z, w) * kRadToDeg; }
  // Angle in [0, 360), as editors and dumps show it.
  float eulerZ() const {
    // The doubled arctangent can lie anywhere from -360 to 360, so it is wrapped: -90 becomes 270.
    float d = std::fmod(degrees(), 360.0f);
    return d < 0 ? d + 360.0f : d;
  }
  // Adds the two angles, by the sine and cosine sum formulas on the halves.
  Quat operator*(Quat o) const { return {w * o.z + z * o.w, w * o.w - z * o.z}; }
  Vec2 rotate(Vec2 v) const {
    float a = 2.0f * std::atan2(z, w);
    float c = std::cos(a), s = std::sin(a);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
  }
  // Compares components, not rotations: (0, 1) and (0, -1) both turn nothing, yet are unequal.
  bool operator==(const Quat&) const = default;
  // Normalised interpolation from a to b, the shorter way round.
  static Quat nlerp(Quat a, Quat b, float t) {
    // Negating both parts keeps the rotation but picks the nearer path. From 0 to 270 degrees, b
    // (0.707, -0.707) has a negative dot product with (0, 1) and becomes (-0.707, 0.707), so
    // halfway is -45 degrees rather than 135.
    if (a.z * b.z + a.w * b.w < 0) b = {-b.z, -b.w};
    const float z = a.z + (b.z - a.z) * t, w = a.w + (b.w - a.w) * t;
    const float len = std::sqrt(z * z + w * w);
    // Blending shortens the pair, so it is scaled back to unit length; a zero length cannot be
    // divided by and yields b.
    return len > 0 ? Quat{z / len, w / len} : b;
  }
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
};

inline float clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }
// With t outside 0 to 1 the result stays at an end: lerp(10, 20, 1.5) is 20.
inline float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
inline Vec2 lerp(Vec2 a, Vec2 b, float t) { t = clamp01(t); return a + (b - a) * t; }
inline Vec3 lerp(Vec3 a, Vec3 b, float t) { t = clamp01(t); return a + (b - a) * t; }
inline Color lerp(Color a, Color b, float t) {
  t = clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
inline float distance(Vec3 a, Vec3 b) { return (a - b).length(); }

}  // namespace engine
