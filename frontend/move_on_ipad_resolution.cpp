#include "frontend/move_on_ipad_resolution.h"

#include "platform/engine/entity.h"
#include "platform/render/screen.h"

void MoveOnIPadResolution::Start() {
  // The aspect and its bounds in single precision, both bounds excluded: 4:3
  // (1.3333) moves, a screen of exactly 1.4 (1400 x 1000) does not. In double
  // precision 1.4f falls just below 1.4 and would move.
  float r = static_cast<float>(bq::Screen::width()) / static_cast<float>(bq::Screen::height());
  if (r > 1.3f && r < 1.4f) entity().SetLocalPosition(newLocalPosition);
}
