#pragma once
// A line (or wrapped lines) of text. The widget's size follows the text,
// measured at `fontSize` reference pixels; the glyphs are rasterized at the
// pixel size the label is shown at (rounded to a step of a power of 1.25),
// so text is crisp on any screen, and again whenever the text, the style or
// the shown size changes. The colour tints white glyphs; an outline or a
// shadow draws tinted copies beneath them.
#include <memory>
#include <string>

#include "platform/render/texture.h"
#include "platform/ui/text_render.h"
#include "platform/ui/widget.h"

namespace bq {

class UILabel : public Widget {
 public:
  enum class Effect { None, Shadow, Outline };

  static void Describe(TypeBuilder<UILabel>& t);
  template <class T>
  static void DescribeLabel(TypeBuilder<T>& t);
  void Draw(DrawContext& ctx, const Camera& camera) override;
  void RefreshSize() override;

  std::string text;
  std::string fontName = "Quicksand-Bold";
  int fontSize = 40;  ///< reference pixels
  TextAlignment alignment = TextAlignment::Center;
  Effect effect = Effect::None;
  Color effectColor = Color::Black();
  Vec2 effectDistance{2, -2};
  float maxWidth = 0;  ///< wrap width in reference pixels; 0 never wraps
  float spacingY = 0;  ///< extra space between lines, reference pixels

  /// Rasterizes for `pixelsPerUnit` screen pixels per reference pixel
  /// (Draw does this itself; tests and warm-up call it directly).
  void Rasterize(float pixelsPerUnit);
  /// The current glyph image and the scale it was made at.
  Texture* rasterTexture() const { return raster_.get(); }
  float rasterScale() const { return rasterScale_; }

 private:
  // What the measured size and the glyph image were made from.
  struct Layout {
    std::string text, fontName;
    int fontSize = 0;
    float maxWidth = 0, spacingY = 0;
    TextAlignment alignment = TextAlignment::Center;
    bool operator==(const Layout&) const = default;
  };
  TextStyle StyleAt(float scale) const;
  bool LayoutChanged() const;
  Layout measured_;
  bool hasMeasured_ = false;
  bool rastered_ = false;
  int rasterStep_ = 0;
  Layout rasterLayout_;
  std::shared_ptr<Texture> raster_;
  float rasterScale_ = 0;
};

/// The engine UI layer's text element.
class Text : public UILabel {
 public:
  static void Describe(TypeBuilder<Text>& t);
};

}  // namespace bq

BQ_ENUM_NAMES(bq::TextAlignment, {{"Left", bq::TextAlignment::Left},
                                  {"Center", bq::TextAlignment::Center},
                                  {"Right", bq::TextAlignment::Right}});
BQ_ENUM_NAMES(bq::UILabel::Effect, {{"None", bq::UILabel::Effect::None},
                                    {"Shadow", bq::UILabel::Effect::Shadow},
                                    {"Outline", bq::UILabel::Effect::Outline}});

namespace bq {
template <class T>
void UILabel::DescribeLabel(TypeBuilder<T>& t) {
  DescribeWidget(t);
  t.Field("text", static_cast<std::string T::*>(&T::text));
  t.Field("fontName", static_cast<std::string T::*>(&T::fontName));
  t.Field("fontSize", static_cast<int T::*>(&T::fontSize));
  t.Field("alignment", static_cast<TextAlignment T::*>(&T::alignment));
  t.Field("effect", static_cast<Effect T::*>(&T::effect));
  t.Field("effectColor", static_cast<Color T::*>(&T::effectColor));
  t.Field("effectDistance", static_cast<Vec2 T::*>(&T::effectDistance));
  t.Field("maxWidth", static_cast<float T::*>(&T::maxWidth));
  t.Field("spacingY", static_cast<float T::*>(&T::spacingY));
}
}  // namespace bq
