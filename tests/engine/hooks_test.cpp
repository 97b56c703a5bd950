/*
 * Checks the order in which the engine calls a component's hooks, and how messages, handles,
 * delayed destruction and nested transforms behave. Recorder writes "label.Hook" into one list
 * shared by its instances, and the tests compare that whole list, so a missing, extra or misplaced
 * call fails. The fixture registers Recorder by name and empties the list before each test, since
 * the list outlives a single test.
 */
#include <string>
#include <vector>

#include "platform/engine/type_info.h"
#include "tests/support/engine_fixture.h"

namespace bq {
namespace {

std::vector<std::string> g_calls;

class Recorder : public Component {
 public:
  std::string label = "r";
  // Makes the label settable from a JSON template and lets SendMessage find Ping by its name.
  static void Describe(TypeBuilder<Recorder>& t) {
    t.Field("label", &Recorder::label);
    t.Message("Ping", &Recorder::Ping);
  }
  void Awake() override { g_calls.push_back(label + ".Awake"); }
  void OnEnable() override { g_calls.push_back(label + ".OnEnable"); }
  void Start() override { g_calls.push_back(label + ".Start"); }
  void Update() override {
    // Only the first call is recorded, so the expected list does not depend on how many frames a
    // test runs. FixedUpdate and LateUpdate do the same.
    if (updates++ < 1) g_calls.push_back(label + ".Update");
  }
  void FixedUpdate() override {
    if (fixed++ < 1) g_calls.push_back(label + ".FixedUpdate");
  }
  void LateUpdate() override {
    if (lates++ < 1) g_calls.push_back(label + ".LateUpdate");
  }
  void OnDisable() override { g_calls.push_back(label + ".OnDisable"); }
  void OnDestroy() override { g_calls.push_back(label + ".OnDestroy"); }
  void Ping() { g_calls.push_back(label + ".Ping"); }
  int updates = 0, fixed = 0, lates = 0;
};

class HooksTest : public test::EngineTest {
 protected:
  HooksTest() {
    // Templates name the component as "Recorder", so it must be registered before one is
    // instantiated.
    TypeRegistry::Get().Add<Recorder>("Recorder");
    g_calls.clear();
  }
};

TEST_F(HooksTest, HooksRunInOrderThroughALifetime) {
  Entity* e = engine.CreateEntity("a");
  e->AddComponent<Recorder>();
  // Both hooks run inside AddComponent, before any frame.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  Frame(20000);  // exactly one physics step
  engine.Destroy(e);
  // The entity counts as dead at once, but its memory must last until the next frame, as this call
  // still goes through the pointer.
  EXPECT_TRUE(e->IsAlive() == false);
  Frame();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.FixedUpdate", "r.Update",
                                               "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));
  EXPECT_TRUE(engine.entities().empty());
}

TEST_F(HooksTest, InactiveEntityWakesOnlyWhenActivated) {
  auto t = Parse(R"({"name":"root","active":false,"components":[{"type":"Recorder","label":"x"}]})");
  Entity* e = engine.Instantiate(*t);
  ASSERT_NE(e, nullptr);
  Frame();
  EXPECT_TRUE(g_calls.empty());
  e->SetActive(true);
  Frame();
  // The very first call already carries the label x, so the template's fields are filled in before
  // Awake.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"x.Awake", "x.OnEnable", "x.Start", "x.FixedUpdate", "x.Update",
                                               "x.LateUpdate"}));
  g_calls.clear();
  e->SetActive(false);
  // OnDisable runs inside SetActive, without waiting for a frame.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"x.OnDisable"}));
}

TEST_F(HooksTest, NamedMessagesReachEveryReceiver) {
  Entity* e = engine.CreateEntity("a");
  e->AddComponent<Recorder>()->label = "one";
  Entity* quiet = engine.CreateEntity("b");
  // Awake and OnEnable were recorded under the default label "r" before the label was changed;
  // dropping them leaves only the messages.
  g_calls.clear();
  LogCapture log;
  EXPECT_TRUE(e->SendMessage("Ping"));
  EXPECT_FALSE(quiet->SendMessage("Ping"));
  // By default a message without a receiver returns false and logs no error; only RequireReceiver
  // adds one.
  EXPECT_FALSE(log.Contains(LogLevel::Error, "Ping"));
  EXPECT_FALSE(quiet->SendMessage("Ping", SendMessageOptions::RequireReceiver));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "SendMessage Ping has no receiver!"));
  EXPECT_EQ(g_calls, (std::vector<std::string>{"one.Ping"}));
}

TEST_F(HooksTest, HandlesReadEmptyOnceTheTargetIsDestroyed) {
  Entity* e = engine.CreateEntity("a");
  Ref<Recorder> r = e->AddComponent<Recorder>();
  Ref<Entity> re = e;
  EXPECT_TRUE(r && re);
  engine.Destroy(e);
  // Handles read empty straight after Destroy, before the frame that finishes it.
  EXPECT_FALSE(r);
  EXPECT_FALSE(re);
  Frame();
  EXPECT_FALSE(r);
}

TEST_F(HooksTest, DestroyAfterADelayUsesGameTime) {
  Entity* e = engine.CreateEntity("a");
  Ref<Entity> re = e;
  // At half speed a delay of 1 s of game time takes 2 s: after 1.9 s only 0.95 has passed, after
  // 2.1 s it is 1.05.
  engine.timeScale = 0.5f;
  engine.Destroy(e, 1.0f);
  Run(1.9);
  EXPECT_TRUE(re);
  Run(0.2);
  EXPECT_FALSE(re);
}

TEST_F(HooksTest, TransformHierarchyComposes) {
  Entity* parent = engine.CreateEntity("p");
  Entity* child = engine.CreateEntity("c", parent);
  parent->SetLocalPosition({1, 2, 0});
  parent->SetLocalEulerAngles({0, 0, 90});
  child->SetLocalPosition({1, 0, 0});
  // The quarter turn about z takes (1, 0, 0) to (0, 1, 0), and adding the parent's (1, 2, 0) gives
  // (1, 3, 0).
  Vec3 p = child->position();
  EXPECT_NEAR(p.x, 1, 1e-5);
  EXPECT_NEAR(p.y, 3, 1e-5);
  EXPECT_NEAR(child->eulerAngles().z, 90, 1e-3);
  // With true the child keeps its place in the world, so its local y becomes the world y of 3.
  child->SetParent(nullptr, true);
  EXPECT_NEAR(child->localPosition().y, 3, 1e-5);
  // A half turn about y mirrors x.
  Entity* m = engine.CreateEntity("m");
  m->SetLocalEulerAngles({0, 180, 0});
  Entity* mc = engine.CreateEntity("mc", m);
  mc->SetLocalPosition({1, 0, 0});
  EXPECT_NEAR(mc->position().x, -1, 1e-5);
  EXPECT_EQ(engine.Find("mc"), mc);
  EXPECT_EQ(m->Find("mc"), mc);
}

}  // namespace
}  // namespace bq
