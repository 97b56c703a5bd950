/*
 * Sizes a label from its text, turns the text into a texture at about its on-screen scale, and
 * draws it. Draw calls Rasterize, which calls RefreshSize first, so the cached image is compared
 * with the current layout. Measuring uses scale 1, which keeps the label's size independent of the
 * screen.
 */
#include "platform/ui/ui_label.h"

#include <cmath>

#include "platform/engine/entity.h"
#include "platform/render/draw_context.h"

namespace bq {

void UILabel::Describe(TypeBuilder<UILabel>& t) { DescribeLabel(t); }
void Text::Describe(TypeBuilder<Text>& t) { DescribeLabel(t); }

TextStyle UILabel::StyleAt(float scale) const {
  TextStyle s;
  s.font = fontName;
  s.pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * scale)));
  // Zero means no wrapping, so a small positive width that rounds to 0 is raised to 1.
  s.maxWidth = maxWidth > 0 ? std::max(1, static_cast<int>(std::lround(maxWidth * scale))) : 0;
  s.extraLineSpacing = static_cast<int>(std::lround(spacingY * scale));
  s.alignment = alignment;
  return s;
}

// Colour and effect are left out: they are applied when drawing and need no new layout.
bool UILabel::LayoutChanged() const {
  return !hasMeasured_ || text != measured_.text || fontName != measured_.fontName || fontSize != measured_.fontSize ||
         maxWidth != measured_.maxWidth || spacingY != measured_.spacingY || alignment != measured_.alignment;
}

void UILabel::RefreshSize() {
  if (!LayoutChanged()) return;  // checked every frame: compares, never allocates
  measured_ = {text, fontName, fontSize, maxWidth, spacingY, alignment};
  hasMeasured_ = true;
  Vec2 s = TextRender::Measure(text, StyleAt(1));
  width = s.x;
  height = s.y;
}

void UILabel::Rasterize(float pixelsPerUnit) {
  RefreshSize();
  int step = Texture::ScaleStep(pixelsPerUnit);
  float scale = Texture::StepScale(step);
  // Scales that share a step reuse the image, so a smooth zoom does not render the text anew each
  // frame.
  if (rastered_ && step == rasterStep_ && rasterLayout_ == measured_) return;
  rastered_ = true;
  rasterStep_ = step;
  rasterLayout_ = measured_;
  rasterScale_ = scale;
  TextImage img = TextRender::Render(text, StyleAt(scale));
  // An empty result is cached as null too, and is not tried again until the layout or step
  // changes.
  raster_ = img.width > 0 ? Texture::FromPixels(img.width, img.height, std::move(img.rgba)) : nullptr;
}

void UILabel::Draw(DrawContext& ctx, const Camera&) {
  if (text.empty()) return;
  Color c = finalColor();
  if (c.a <= 0.001f) return;
  // Screen pixels per reference pixel at this label's scale.
  float ppu = ctx.pixelsPerUnit() * std::fabs(entity().lossyScale().y);
  if (ppu * static_cast<float>(fontSize) < 1) return;  // too small to see (a pop-in starting at zero)
  Rasterize(ppu);
  if (!raster_) return;
  Rect lr = localRect();
  // Back to reference units: an image 300 pixels wide made at scale 1.5 covers 200 units.
  float rw = static_cast<float>(raster_->width()) / rasterScale_;
  float rh = static_cast<float>(raster_->height()) / rasterScale_;
  float fx = alignment == TextAlignment::Left ? 0.f : alignment == TextAlignment::Right ? 1.f : 0.5f;
  // Shares out the spare width: with 20 units left over, the text shifts by 0, 10 or 20 for left,
  // centre or right.
  Rect quad{lr.x + (lr.width - rw) * fx, lr.y + (lr.height - rh) * 0.5f, rw, rh};
  Rect uv{0, 0, 1, 1};
  if (effect != Effect::None) {
    Color ec = effectColor;
    // The effect fades with the label, and is drawn first so that the text covers it.
    ec.a *= c.a;
    DrawOffsetCopies(ctx, raster_.get(), uv, quad, ec, effectDistance, effect == Effect::Outline);
  }
  DrawGraphic(ctx, raster_.get(), uv, quad, c);
}

}  // namespace bq
