#pragma once
// A widget showing a sprite over its rectangle: stretched whole (Simple),
// or as nine slices (Sliced) whose corners keep their size while the edges
// and the middle stretch, so one frame serves dialogs of any size. A widget
// with no size takes the sprite's size in reference pixels (its texture
// pixels).
#include <memory>

#include "platform/render/sprite.h"
#include "platform/ui/widget.h"

namespace bq {

/// Widths of a sliced sprite's fixed edges, in sprite pixels.
struct UIBorder {
  float left = 0, bottom = 0, right = 0, top = 0;
  static void Describe(RecordBuilder<UIBorder>& r) {
    r.Field("left", &UIBorder::left);
    r.Field("bottom", &UIBorder::bottom);
    r.Field("right", &UIBorder::right);
    r.Field("top", &UIBorder::top);
  }
};

class UISprite : public Widget {
 public:
  enum class Type { Simple, Sliced };
  static void Describe(TypeBuilder<UISprite>& t);
  template <class T>
  static void DescribeSprite(TypeBuilder<T>& t) {
    DescribeWidget(t);
    t.Field("sprite", static_cast<std::shared_ptr<Sprite> T::*>(&T::sprite));
    // "type" names the component in data files, so the field goes by "spriteType".
    t.Field("spriteType", static_cast<Type T::*>(&T::type));
    t.Field("border", static_cast<UIBorder T::*>(&T::border));
  }
  void Draw(DrawContext& ctx, const Camera& camera) override;
  void RefreshSize() override;

  std::shared_ptr<Sprite> sprite;
  Type type = Type::Simple;
  UIBorder border;
  /// The part of the sprite a Simple sprite shows, as fractions of it
  /// (lower-left origin); the whole sprite by default. Not saved in data.
  Rect crop{0, 0, 1, 1};

  /// Sets the size to the sprite's own size in pixels.
  void MakePixelPerfect();

 private:
  void DrawSliced(DrawContext& ctx, Color c);
};

/// The engine UI layer's image element.
class Image : public UISprite {
 public:
  static void Describe(TypeBuilder<Image>& t) { DescribeSprite(t); }
};

}  // namespace bq

BQ_ENUM_NAMES(bq::UISprite::Type, {{"Simple", bq::UISprite::Type::Simple}, {"Sliced", bq::UISprite::Type::Sliced}});
