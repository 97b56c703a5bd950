#include "platform/ui/ui_outline.h"

namespace bq {

void UIOutline::Describe(TypeBuilder<UIOutline>& t) { DescribeOutline(t); }

}  // namespace bq
