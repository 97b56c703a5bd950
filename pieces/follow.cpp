#include "pieces/follow.h"

#include "platform/tween/tweens.h"

namespace {
// The platform's approximate vector equality: closer than 1e-5 units.
bool SamePosition(bq::Vec3 a, bq::Vec3 b) {
  bq::Vec3 d = a - b;
  return d.x * d.x + d.y * d.y + d.z * d.z < 1e-10f;
}
}  // namespace

void Follow::Describe(bq::TypeBuilder<Follow>& t) { t.Field("target", &Follow::target); }

void Follow::Start() {
  if (!target) return;
  targetLastPos = target->position();
  // Kept after it completes so that every move of the target can restart it.
  tween = bq::tween::Move(&entity(), targetLastPos, kGlideSeconds);
  tween->SetAutoKill(false);
}

// Checked once per physics step (the target moves with the steps), so the
// glide restarts at the same moment at any frame rate.
void Follow::FixedUpdate() {
  if (!target || !tween) return;
  bq::Vec3 now = target->position();
  if (SamePosition(now, targetLastPos)) return;
  tween->ChangeEndValue(now);
  tween->ChangeStartValue(entity().position());
  tween->Restart();
  targetLastPos = now;
}

void Follow::OnDestroy() {
  if (tween) tween->Kill();
}
