/*
 * Builds entities from JSON templates and scenes and checks both what comes out and what is
 * refused. Template text goes through Parse to engine.Instantiate, and the result is looked at
 * through Pointer, a component declared here with a reference, a number, an enum, a list of
 * records and a vector to fill. A refusal is a null or false result plus an error in a LogCapture,
 * which must exist before the call it listens to. The assets root is shared state held by
 * Resources: tests set it to the fixtures, or LinkedAssetsTest sets it to a temporary folder.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/type_info.h"
#include "tests/support/engine_fixture.h"

namespace bq {
namespace {

enum class Mood { Calm, Angry };

// A plain record, not a component: it has a RecordBuilder description so that it can be an element
// of Pointer's list. Its reference is resolved like one that sits directly in a component.
struct Link {
  Ref<Entity> go;
  std::string methodName = "RunSwitch";
  static void Describe(RecordBuilder<Link>& r) {
    r.Field("go", &Link::go);
    r.Field("methodName", &Link::methodName);
  }
};

// The names given in Describe are the keys the JSON must use; another key, such as "sped", is
// refused as an unknown field. A key left out keeps the initializer written here.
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
  // Notes whether the reference was already set when Awake ran, which cannot be told afterwards
  // from target alone.
  void Awake() override { targetSeenInAwake = static_cast<bool>(target); }
  bool targetSeenInAwake = false;
};

}  // namespace
}  // namespace bq

// Stands at global scope with qualified names, so the namespaces are closed before it and opened
// again after. A text outside this list, such as "Sad", is refused when the field is read.
BQ_ENUM_NAMES(bq::Mood, {{"Calm", bq::Mood::Calm}, {"Angry", bq::Mood::Angry}});

namespace bq {
namespace {

class TemplateTest : public test::EngineTest {
 protected:
  // The type name must be registered before a template that uses it is instantiated, or the
  // component is refused as unknown.
  TemplateTest() { TypeRegistry::Get().Add<Pointer>("Pointer"); }
};

// "#b" finds an entity by its id, and "#b/Inner" goes on from there by child name. A comes before
// B, so its references point forward and can only be resolved once the later sibling exists.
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
  // The same parsed template is used twice on purpose: references tied to the template and not to
  // the copy would make the second A point into the first Pair.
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
  // The message is matched as a part of the logged text. An entity whose own name is bad cannot be
  // named, so the error gives its parent's path: 'R' for a child, and '' for the root.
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
      {R"({"name":5})", "bad.json: entity under '': field 'name': expected a string"},
      {R"({"name":"R","children":[{"name":["x"]}]})", "bad.json: entity under 'R': field 'name': expected a string"},
      {R"({"name":"R","children":[{"template":"Prefabs/Pointer","name":{"a":1}}]})", "field 'name': expected a string"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    // Counted before each case, because a fault deep in the tree, like the one in R/Box, is met
    // when parents may already have been made.
    size_t before = engine.entities().size();
    EXPECT_EQ(engine.Instantiate(*Parse(c.json, "bad.json")), nullptr) << c.json;
    EXPECT_EQ(engine.entities().size(), before) << "nothing half-built stays";
    // One mistake must give one line, not a trail of follow-up errors. It is an ASSERT because
    // Lines()[0] is read next.
    ASSERT_EQ(log.Lines().size(), 1u) << c.json;
    EXPECT_NE(log.Lines()[0].text.find(c.message), std::string::npos) << log.Lines()[0].text;
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
  }
  Frame();
}

TEST_F(TemplateTest, ClimbingAndAbsolutePathsAreRefused) {
  // "Prefabs/../../x" starts harmlessly and climbs midway, so looking at the first part of a path
  // is not enough. Drive letters and backslashes are refused on every platform.
  for (const char* path : {"../secret", "Prefabs/../../x", "/etc/passwd", "C:/x", "a\\b"}) {
    EXPECT_FALSE(Resources::IsSafePath(path)) << path;
    LogCapture log;
    EXPECT_EQ(Resources::Load<Template>(path), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "refused path")) << path;
  }
  EXPECT_TRUE(Resources::IsSafePath("Prefabs/Levels/Level_3"));
  LogCapture log;
  // A path inside a template obeys the same rule, and the error names the file that holds the
  // reference.
  auto t = Parse(R"({"name":"R","children":[{"template":"../../etc/passwd"}]})", "climb.json");
  EXPECT_EQ(engine.Instantiate(*t), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "climb.json"));
}

TEST_F(TemplateTest, NestedTemplatesTakeOverrides) {
  Resources::SetAssetsRoot(BRISQUEL_TEST_FIXTURES);
  // The id "p1" is given by the outer file to the nested copy, so "#p1/Tip" reaches into what the
  // nested file built. The override lists only speed, and the nested Pointer's other fields must
  // stay.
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
  // A Ref turns false once its entity is destroyed, so it can be tested after the scene change,
  // when the raw pointer lose may no longer be used.
  Ref<Entity> loseRef = lose;
  engine.LoadScene("Small");
  EXPECT_EQ(loads, 0);  // at the end of the frame
  Frame();
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(engine.activeScene().name, "Small");
  EXPECT_FALSE(loseRef);
  EXPECT_EQ(engine.Find("Keeper"), keep);
  ASSERT_NE(engine.Find("Thing"), nullptr);
  // A missing "gravity" would give a null value, whose size is 0, and fail here.
  EXPECT_EQ(engine.activeScene().settings().value("gravity", nlohmann::json()).size(), 2u);
  LogCapture log;
  EXPECT_FALSE(engine.LoadSceneNow("Missing"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Scenes/Missing.json"));
}

}  // namespace
}  // namespace bq

namespace bq {
namespace {

// Components of one type are told apart by their place in the list. The first Pointer override,
// speed 7, lands on the template's first Pointer and leaves its target alone; the second must end
// up as a separate component with speed 8.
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

namespace bq {
namespace {

namespace fs = std::filesystem;

// Gives depth named entities around one empty one: Nested(2) is n, inside it n, inside that {}. It
// loops instead of recursing, so a depth of 100000 is no danger to the stack here.
std::string Nested(int depth) {
  std::string json;
  for (int i = 0; i < depth; ++i) json += R"({"name":"n","children":[)";
  json += "{}";
  for (int i = 0; i < depth; ++i) json += "]}";
  return json;
}

TEST_F(TemplateTest, ChildrenNestedTooDeepAreRefusedNotAStackOverflow) {
  Entity* fine = engine.Instantiate(*Parse(Nested(60).c_str(), "deep.json"));
  EXPECT_NE(fine, nullptr);
  // 65 is one past the limit of 64; 100000 is deep enough that recursion without a limit could run
  // out of stack before reporting anything.
  for (int depth : {65, 100000}) {
    LogCapture log;
    size_t before = engine.entities().size();
    EXPECT_EQ(engine.Instantiate(*Parse(Nested(depth).c_str(), "deep.json")), nullptr) << depth;
    EXPECT_TRUE(log.Contains(LogLevel::Error, "deep.json")) << depth;
    EXPECT_TRUE(log.Contains("nested more than 64 deep")) << depth;
    EXPECT_EQ(engine.entities().size(), before);
  }
}

// An assets folder of our own for each test, with links in and out of it.
class LinkedAssetsTest : public TemplateTest {
 protected:
  // The process id and test name keep tests running at the same time out of each other's folders,
  // and remove_all clears what an earlier run may have left. "outside" is a sibling of "assets",
  // so links and ".." can reach it.
  LinkedAssetsTest() {
    root = fs::temp_directory_path() / ("bq_linked_assets_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root / "assets/Resources/Prefabs");
    fs::create_directories(root / "assets/Scenes");
    fs::create_directories(root / "outside");
    Write(root / "outside/Secret.json", R"({"name":"Secret"})");
    Write(root / "assets/Resources/Prefabs/Plain.json", R"({"name":"Plain"})");
    Resources::SetAssetsRoot(root / "assets");
  }
  ~LinkedAssetsTest() override {
    // The root outlives this fixture, so it is put back before the folder it points to is deleted.
    Resources::SetAssetsRoot(BRISQUEL_SOURCE_ASSETS);
    fs::remove_all(root);
  }
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // next call reads it. The parent folder must already exist.
  static void Write(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }
  fs::path root;
};

TEST_F(LinkedAssetsTest, LinksThatLeadOutOfTheAssetsAreRefused) {
  fs::path prefabs = root / "assets/Resources/Prefabs";
  // The targets hold valid templates, so a refusal can only come from where they lie.
  fs::create_symlink(root / "outside/Secret.json", prefabs / "Linked.json");    // the file itself
  fs::create_directory_symlink(root / "outside", prefabs / "LinkedFolder");     // a folder on the way
  fs::create_symlink(prefabs / "Plain.json", prefabs / "Alias.json");           // a link that stays inside
  for (const char* path : {"Prefabs/Linked", "Prefabs/LinkedFolder/Secret"}) {
    LogCapture log;
    EXPECT_EQ(Resources::Load<Template>(path), nullptr) << path;
    EXPECT_TRUE(log.Contains(LogLevel::Error, "refused path")) << path;
    EXPECT_FALSE(log.Contains("outside")) << "no message quotes the file outside";
    EXPECT_FALSE(Resources::Resolve(path, {".json"})) << path;
    // A fresh capture, so that the error naming level.json is looked for only among messages
    // logged from here on.
    LogCapture nested;
    auto t = Parse((std::string(R"({"name":"R","children":[{"template":")") + path + "\"}]}").c_str(), "level.json");
    EXPECT_EQ(engine.Instantiate(*t), nullptr) << path;
    EXPECT_TRUE(nested.Contains(LogLevel::Error, "level.json")) << path;
  }
  EXPECT_NE(Resources::Load<Template>("Prefabs/Plain"), nullptr);
  EXPECT_NE(Resources::Load<Template>("Prefabs/Alias"), nullptr);
  // A Resources folder that is itself a link (as some test fixtures make it) is fine.
  fs::create_directories(root / "assets2/Scenes");
  // Links are judged against where the Resources folder really is: Plain loads through the linked
  // folder, while Linked still leads out of it and stays refused.
  fs::create_directory_symlink(root / "assets/Resources", root / "assets2/Resources");
  Resources::SetAssetsRoot(root / "assets2");
  EXPECT_NE(Resources::Load<Template>("Prefabs/Plain"), nullptr);
  EXPECT_EQ(Resources::Load<Template>("Prefabs/Linked"), nullptr);
}

TEST_F(LinkedAssetsTest, ScenesMustBeObjectsInsideTheScenesFolder) {
  // These three are valid JSON of the wrong kind, so they get past the parser and must be stopped
  // by the check for an object.
  Write(root / "assets/Scenes/Array.json", "[1, 2]");
  Write(root / "assets/Scenes/Text.json", "\"Menu\"");
  Write(root / "assets/Scenes/Number.json", "7");
  Write(root / "outside/Away.json", R"({"entities": []})");
  fs::create_symlink(root / "outside/Away.json", root / "assets/Scenes/Away.json");
  // A folder with a scene's file name: it exists at the right path but cannot be read as a file.
  fs::create_directories(root / "assets/Scenes/Folder.json");
  // Seen from assets/Scenes, "../../outside/Away" reaches the real file, while "../outside/Away"
  // leads to a path that does not exist. Both must be refused for their form, not reported as
  // files that cannot be opened.
  struct Case {
    const char* name;
    const char* says;
  } cases[] = {
      {"Array", "Scenes/Array.json: a scene must be an object"},
      {"Text", "Scenes/Text.json: a scene must be an object"},
      {"Number", "Scenes/Number.json: a scene must be an object"},
      {"../outside/Away", "refused scene '../outside/Away'"},
      {"../../outside/Away", "refused scene"},
      {"Away", "refused scene 'Away'"},
      {"/etc/passwd", "refused scene"},
      {"Folder", "Scenes/Folder.json: cannot open the file"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    EXPECT_FALSE(engine.LoadSceneNow(c.name)) << c.name;
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.says)) << c.name << ": " << (log.Lines().empty() ? "" : log.Lines()[0].text);
  }
  // The counterpart to the refusals: a plain scene in the same folder loads, so the cases above
  // did not fail because of the folder itself.
  Write(root / "assets/Scenes/Fine.json", R"({"entities": [{"name": "Thing"}]})");
  EXPECT_TRUE(engine.LoadSceneNow("Fine"));
  EXPECT_TRUE(Resources::IsSafeScene("Fine"));
  EXPECT_FALSE(Resources::IsSafeScene("Away"));
}

}  // namespace
}  // namespace bq
