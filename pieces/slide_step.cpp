/*
 * Shifts a body along one axis and leaves its other coordinate unchanged.
 */
#include "pieces/slide_step.h"

#include "platform/engine/time.h"
#include "platform/physics/rigidbody2d.h"

void SlideOneStep(bq::Rigidbody2D& body, float speed, bool vertical) {
  bq::Vec2 p = body.position();
  // Speed 100 over a 0.02 second step gives 0.1 units.
  const float step = speed * bq::Time::deltaTime() * 0.05f;
  if (vertical)
    p.y += step;
  else
    p.x += step;
  body.MovePosition(p);
}
