/*
 * Gives the physics tests a scene they can build in a few calls and a text log they can count in.
 * Body and Plain create entities with and without a rigidbody, Box and Circle give them colliders,
 * and Record attaches an EventRecorder that writes into the fixture's events. Steps then drives
 * the engine, and Count compares whole log lines.
 */
#pragma once
// A headless engine with the physics system installed, helpers that build
// bodies in code, and a component that records the notifications it gets.
#include <string>
#include <vector>

#include "platform/physics/physics.h"
#include "tests/support/engine_fixture.h"

namespace bq::test {

/// Writes "<entity>.<Hook>:<other entity>" for each notification into a shared log.
class EventRecorder : public Component {
 public:
  // Not owned. Record points it at the fixture's events, so all recorders of a test write into one
  // list in delivery order. While it is null, Note skips the logging.
  std::vector<std::string>* log = nullptr;
  std::function<void(const std::string& hook, Collider2D& other)> onEvent;

  void OnCollisionEnter2D(const Collision2D& c) override { Note("CollisionEnter", *c.collider); }
  void OnCollisionExit2D(const Collision2D& c) override { Note("CollisionExit", *c.collider); }
  void OnTriggerEnter2D(Collider2D& o) override { Note("TriggerEnter", o); }
  void OnTriggerStay2D(Collider2D& o) override { Note("TriggerStay", o); }
  void OnTriggerExit2D(Collider2D& o) override { Note("TriggerExit", o); }
  int Count(const std::string& text) const {
    int n = 0;
    for (auto& line : *log) n += line == text;
    return n;
  }

 private:
  // Logs first and calls onEvent second, so a notification is on record even when the handler
  // destroys or deactivates one of the two entities.
  void Note(const std::string& hook, Collider2D& other) {
    if (log) log->push_back(entity().name + "." + hook + ":" + other.entity().name);
    if (onEvent) onEvent(hook, other);
  }
};

class PhysicsTest : public EngineTest {
 protected:
  PhysicsTest() : physics(PhysicsSystem::Install(engine)) { RegisterPhysicsTypes(); }

  /// Exactly `n` physics steps (one 20 ms frame each).
  void Steps(int n) {
    // Each frame is exactly one fixed step long, so no remainder builds up and n frames give n
    // steps.
    for (int i = 0; i < n; ++i) Frame(Time::kFixedStepMicros);
  }
  Entity* Body(const std::string& name, Vec2 at, RigidbodyType2D type, Entity* parent = nullptr) {
    Entity* e = engine.CreateEntity(name, parent);
    e->SetPosition(at);
    e->AddComponent<Rigidbody2D>()->SetBodyType(type);
    return e;
  }
  Entity* Plain(const std::string& name, Vec2 at, Entity* parent = nullptr) {
    Entity* e = engine.CreateEntity(name, parent);
    e->SetPosition(at);
    return e;
  }
  BoxCollider2D* Box(Entity* e, Vec2 size, bool trigger = false) {
    auto* c = e->AddComponent<BoxCollider2D>();
    c->size = size;
    c->isTrigger = trigger;
    return c;
  }
  CircleCollider2D* Circle(Entity* e, float radius, bool trigger = false) {
    auto* c = e->AddComponent<CircleCollider2D>();
    c->radius = radius;
    c->isTrigger = trigger;
    return c;
  }
  EventRecorder* Record(Entity* e) {
    auto* r = e->AddComponent<EventRecorder>();
    r->log = &events;
    return r;
  }
  // Matches the whole line, so "Ball.CollisionEnter:Ground" does not count an entry for "Ground2".
  int Count(const std::string& text) const {
    int n = 0;
    for (auto& line : events) n += line == text;
    return n;
  }

  PhysicsSystem& physics;
  std::vector<std::string> events;
};

}  // namespace bq::test
