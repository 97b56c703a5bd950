#pragma once
// An axis-aligned rectangle: a sprite's area of its texture in pixels, a
// camera's viewport in normalized screen coordinates, a pixel area of the
// screen. x and y are its lower-left corner (y grows upwards).
#include "platform/engine/math.h"
#include "platform/engine/type_info.h"

namespace bq {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vec2 min() const { return {x, y}; }
  constexpr Vec2 max() const { return {x + width, y + height}; }
  constexpr Vec2 size() const { return {width, height}; }
  constexpr Vec2 center() const { return {x + width / 2, y + height / 2}; }
  constexpr bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
  constexpr bool operator==(const Rect&) const = default;

  /// Data files write a rect as { "x": 0, "y": 0, "width": 1, "height": 1 }.
  static void Describe(RecordBuilder<Rect>& r) {
    r.Field("x", &Rect::x);
    r.Field("y", &Rect::y);
    r.Field("width", &Rect::width);
    r.Field("height", &Rect::height);
  }
};

}  // namespace bq
