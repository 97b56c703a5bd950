#include "pieces/lazer.h"

#include "pieces/box_controller.h"
#include "pieces/saw_controller.h"
#include "platform/engine/engine.h"
#include "platform/engine/time.h"
#include "platform/physics/physics2d.h"
#include "platform/render/line_renderer.h"

void Lazer::Describe(bq::TypeBuilder<Lazer>& t) {
  t.Field("direction", &Lazer::direction);
  t.Field("layerMask", &Lazer::layerMask);
  t.Field("lazerParticleEffect", &Lazer::lazerParticleEffect);
}

void Lazer::Start() {
  lr = entity().GetComponent<bq::LineRenderer>();
  started_ = true;
  Refresh();
}

// An enable that comes before Start is skipped: lr is not looked up yet, and Start refreshes by
// itself.
void Lazer::OnEnable() {
  if (started_) Refresh();
}

void Lazer::FixedUpdate() { Step(); }

void Lazer::Refresh() {
  if (!lr) return;
  lr->SetPosition(0, {0, 0, 0});
  lr->SetPosition(1, {0, 0, 0});
  Step();
}

void Lazer::Step() {
  // Without a line renderer no beam can be drawn, and a beam that does not show harms nothing.
  if (!lr) return;
  const bq::Entity* box = entity().parent() ? entity().parent() : &entity();
  switch (direction) {
    case LazerDirection::Up: cachedDirection = box->up(); break;
    case LazerDirection::Down: cachedDirection = box->up() * -1.f; break;
    case LazerDirection::Right: cachedDirection = box->right(); break;
    case LazerDirection::Left: cachedDirection = box->right() * -1.f; break;
  }
  bq::Vec3 origin = entity().position();
  hit_ = bq::Physics2D::Raycast({origin.x, origin.y}, {cachedDirection.x, cachedDirection.y}, kLength,
                                static_cast<uint32_t>(layerMask));
  bq::Vec3 end = hit_ ? bq::Vec3{hit_.point.x, hit_.point.y, 0} : origin + cachedDirection * kLength;
  lr->SetPosition(0, origin);
  lr->SetPosition(1, end);
  if (lazerParticleEffect) lazerParticleEffect->SetPosition(end);
  if (!hit_) return;

  bq::Entity* obj = hit_.entity();
  if (!obj) return;
  if (auto* saw = obj->GetComponent<SawController>()) saw->Destroy();
  // Counted from the attempt's start (its physics clock), so a retry spares
  // boxes for its first second just as the first attempt did.
  const bq::Engine& engine = entity().engine();
  if (static_cast<double>(engine.timeMicros() - engine.fixedOriginMicros()) / 1e6 > kNoDamageAfterLoad)
    if (auto* boxController = obj->GetComponent<BoxController>()) boxController->OnDamage(kDamage, kDamageTimeout);
}
