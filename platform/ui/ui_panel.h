#pragma once
// A group of widgets that fades and sorts together: its alpha multiplies
// into every widget under it (whole screens and the black overlay fade
// through it), and its depth orders it against other panels.
#include "platform/engine/component.h"
#include "platform/engine/type_info.h"

namespace bq {

class UIPanel : public Component {
 public:
  static void Describe(TypeBuilder<UIPanel>& t);

  float alpha() const { return alpha_; }
  void SetAlpha(float a) { alpha_ = a; }
  int depth = 0;  ///< panels with a higher depth draw over lower ones

  /// Alpha after the panels and widgets above this panel's entity.
  float finalAlpha() const;

 private:
  float alpha_ = 1;
};

}  // namespace bq
