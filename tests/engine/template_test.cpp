#include "platform/engine/type_info.h"
#include "tests/support/engine_fixture.h"

namespace bq {
namespace {

enum class Mood { Calm, Angry };

struct Link {
  Ref<Entity> go;
  std::string methodName = "RunSwitch";
  static void Describe(RecordBuilder<Link>& r) {
    r.Field("go", &Link::go);
    r.Field("methodName", &Link::methodName);
  }
};

class Pointer : public Component {
 public:
  Ref<Entity> target;
  float speed = 1.5f;
  Mood mood = Mood::Calm;
  std::vector<Link> links;
  Vec2 offset{};
  static void Describe(TypeBuilder<Pointer>& t) {
    t.Field("target", &Pointer::target);
    t.Field("speed", &Pointer::speed);
    t.Field("mood", &Pointer::mood);
    t.Field("links", &Pointer::links);
    t.Field("offset", &Pointer::offset);
  }
  void Awake() override { targetSeenInAwake = static_cast<bool>(target); }
  bool targetSeenInAwake = false;
};

}  // namespace
}  // namespace bq

BQ_ENUM_NAMES(bq::Mood, {{"Calm", bq::Mood::Calm}, {"Angry", bq::Mood::Angry}});

namespace bq {
namespace {

class TemplateTest : public test::EngineTest {
 protected:
  TemplateTest() { TypeRegistry::Get().Add<Pointer>("Pointer"); }
};

constexpr const char* kPair = R"({
  "name": "Pair",
  "children": [
    {"name": "A", "components": [{"type": "Pointer", "target": "#b", "mood": "Angry",
                                  "links": [{"go": "#b/Inner"}], "offset": [1, 2]}]},
    {"name": "B", "id": "b", "position": [3, 4], "children": [{"name": "Inner"}]}
  ]})";

TEST_F(TemplateTest, InnerReferencesPointInsideEachCopy) {
  auto t = Parse(kPair);
  Entity* first = engine.Instantiate(*t);
  Entity* second = engine.Instantiate(*t);
  ASSERT_TRUE(first && second);
  auto* p1 = first->Find("A")->GetComponent<Pointer>();
  auto* p2 = second->Find("A")->GetComponent<Pointer>();
  EXPECT_EQ(p1->target.get(), first->Find("B"));
  EXPECT_EQ(p2->target.get(), second->Find("B"));
  EXPECT_EQ(p2->links.at(0).go.get(), second->Find("B/Inner"));
  EXPECT_EQ(p1->links.at(0).methodName, "RunSwitch");
  EXPECT_TRUE(p1->targetSeenInAwake);
  EXPECT_EQ(p1->mood, Mood::Angry);
  EXPECT_EQ(p1->speed, 1.5f);  // the default stays when the file is silent
  EXPECT_EQ(p1->offset, Vec2(1, 2));
  EXPECT_EQ(first->Find("B")->position(), Vec3(3, 4, 0));
}

TEST_F(TemplateTest, MalformedTemplatesAreRefusedWithOneNamedError) {
  struct Case {
    const char* json;
    const char* message;
  } cases[] = {
      {R"({"name":"R","children":[{"name":"Box","components":[{"type":"Pointer","speed":"fast"}]}]})",
       "bad.json: entity 'R/Box': component 'Pointer' field 'speed': expected a number"},
      {R"({"name":"R","components":[{"type":"Nope"}]})", "bad.json: entity 'R' field 'type': unknown component type 'Nope'"},
      {R"({"name":"R","components":[{"type":"Pointer","sped":2}]})",
       "bad.json: entity 'R': component 'Pointer' field 'sped': unknown field"},
      {R"({"name":"R","components":[{"type":"Pointer","target":"#missing"}]})",
       "bad.json: entity 'R': component 'Pointer' field 'target': reference '#missing' does not resolve"},
      {R"({"name":"R","components":[{"type":"Pointer","mood":"Sad"}]})", "field 'mood': unknown value 'Sad'"},
      {R"({"name":"R","colour":"red"})", "bad.json: entity 'R' field 'colour': unknown field"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    size_t before = engine.entities().size();
    EXPECT_EQ(engine.Instantiate(*Parse(c.json, "bad.json")), nullptr) << c.json;
    EXPECT_EQ(engine.entities().size(), before) << "nothing half-built stays";
    ASSERT_EQ(log.Lines().size(), 1u) << c.json;
    EXPECT_NE(log.Lines()[0].text.find(c.message), std::string::npos) << log.Lines()[0].text;
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
  }
  Frame();
}

TEST_F(TemplateTest, ClimbingAndAbsolutePathsAreRefused) {
  for (const char* path : {"../secret", "Prefabs/../../x", "/etc/passwd", "C:/x", "a\\b"}) {
    EXPECT_FALSE(Resources::IsSafePath(path)) << path;
    LogCapture log;
    EXPECT_EQ(Resources::Load<Template>(path), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "refused path")) << path;
  }
  EXPECT_TRUE(Resources::IsSafePath("Prefabs/Levels/Level_3"));
  LogCapture log;
  auto t = Parse(R"({"name":"R","children":[{"template":"../../etc/passwd"}]})", "climb.json");
  EXPECT_EQ(engine.Instantiate(*t), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "climb.json"));
}

TEST_F(TemplateTest, NestedTemplatesTakeOverrides) {
  Resources::SetAssetsRoot(BRISQUEL_TEST_FIXTURES);
  auto t = Parse(R"({"name":"Level","children":[
      {"template":"Prefabs/Pointer","id":"p1","name":"First","position":[2,0],
       "components":[{"type":"Pointer","speed":9}]},
      {"name":"Watcher","components":[{"type":"Pointer","target":"#p1/Tip"}]}]})");
  Entity* level = engine.Instantiate(*t);
  ASSERT_NE(level, nullptr);
  Entity* first = level->Find("First");
  ASSERT_NE(first, nullptr);
  auto* p = first->GetComponent<Pointer>();
  EXPECT_EQ(p->speed, 9.f);
  EXPECT_EQ(p->target.get(), first->Find("Tip"));  // the nested file's own reference
  EXPECT_EQ(level->Find("Watcher")->GetComponent<Pointer>()->target.get(), first->Find("Tip"));
  EXPECT_EQ(first->position(), Vec3(2, 0, 0));
}

TEST_F(TemplateTest, ScenesLoadByNameKeepingPersistentEntities) {
  Resources::SetAssetsRoot(BRISQUEL_TEST_FIXTURES);
  int loads = 0;
  engine.AddSceneLoaded([&](Scene& s) { loads += s.name == "Small" ? 1 : 0; });
  Entity* keep = engine.CreateEntity("Keeper");
  keep->DontDestroyOnLoad();
  Entity* lose = engine.CreateEntity("Loser");
  Ref<Entity> loseRef = lose;
  engine.LoadScene("Small");
  EXPECT_EQ(loads, 0);  // at the end of the frame
  Frame();
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(engine.activeScene().name, "Small");
  EXPECT_FALSE(loseRef);
  EXPECT_EQ(engine.Find("Keeper"), keep);
  ASSERT_NE(engine.Find("Thing"), nullptr);
  EXPECT_EQ(engine.activeScene().settings.value("gravity", nlohmann::json()).size(), 2u);
  LogCapture log;
  EXPECT_FALSE(engine.LoadSceneNow("Missing"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Scenes/Missing.json"));
}

}  // namespace
}  // namespace bq

namespace bq {
namespace {

TEST_F(TemplateTest, TwoComponentsOfOneTypeStayTwoAndOverridesMatchByOrder) {
  Resources::SetAssetsRoot(BRISQUEL_TEST_FIXTURES);
  auto t = Parse(R"({"name":"R","children":[
      {"name":"Two","components":[{"type":"Pointer","speed":1},{"type":"Pointer","speed":2}]},
      {"template":"Prefabs/Pointer","name":"Adjusted","components":[{"type":"Pointer","speed":7},{"type":"Pointer","speed":8}]}]})");
  Entity* r = engine.Instantiate(*t);
  ASSERT_NE(r, nullptr);
  auto two = r->Find("Two")->GetComponents<Pointer>();
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(two[0]->speed, 1.f);
  EXPECT_EQ(two[1]->speed, 2.f);
  auto adjusted = r->Find("Adjusted")->GetComponents<Pointer>();
  ASSERT_EQ(adjusted.size(), 2u);
  EXPECT_EQ(adjusted[0]->speed, 7.f);
  EXPECT_EQ(adjusted[0]->target.get(), r->Find("Adjusted/Tip"));  // the template's own field stays
  EXPECT_EQ(adjusted[1]->speed, 8.f);
}

}  // namespace
}  // namespace bq
