#pragma once
// One physics step of a piece that slides on its own (a moving box, a moving
// star): the body moves by its speed times the step's length, sideways or
// up and down, so the pace is the same at every frame rate.
namespace bq {
class Rigidbody2D;
}

/// Moves the body one step at `speed` (its sign gives the direction).
void SlideOneStep(bq::Rigidbody2D& body, float speed, bool vertical);
