/*
 * Checks that unusable collider and body values are caught at both places they can come from.
 * Values in prefab JSON are refused while loading: Instantiate returns null and logs the file, the
 * entity path and the field. Values set from code cannot be refused that way, so the next step
 * logs an error and keeps the collider out of the simulation until its shape is valid again.
 */
#include "tests/physics/physics_fixture.h"

namespace bq::test {
namespace {

class ValidationTest : public PhysicsTest {};

struct BadCase {
  const char* component;
  const char* field;
};

TEST_F(ValidationTest, BadShapesAreRefusedAtLoadNamingFileEntityAndField) {
  // The polygon rows differ in what is wrong: nine points, three points on one line, only two
  // points, a dent at (1, 0.2), and a point given twice.
  const BadCase cases[] = {
      {R"({"type":"BoxCollider2D","size":[0,1]})", "size"},
      {R"({"type":"BoxCollider2D","size":[1,-2]})", "size"},
      {R"({"type":"CircleCollider2D","radius":0})", "radius"},
      {R"({"type":"CircleCollider2D","radius":-1})", "radius"},
      {R"({"type":"PolygonCollider2D","points":[[0,0],[1,0],[1,1],[0,1],[0,2],[1,2],[2,2],[2,0],[3,0]]})", "points"},
      {R"({"type":"PolygonCollider2D","points":[[0,0],[1,1],[2,2]]})", "points"},
      {R"({"type":"PolygonCollider2D","points":[[0,0],[1,0]]})", "points"},
      {R"({"type":"PolygonCollider2D","points":[[0,0],[2,0],[1,0.2],[1,2]]})", "points"},
      {R"({"type":"PolygonCollider2D","points":[[0,0],[1,0],[1,0],[0,1]]})", "points"},
      {R"({"type":"EdgeCollider2D","points":[[0,0]]})", "points"},
      {R"({"type":"BoxCollider2D","friction":-1})", "friction"},
      {R"({"type":"Rigidbody2D","mass":0})", "mass"},
      {R"({"type":"AreaEffector2D","drag":-1})", "drag"},
  };
  for (const BadCase& bc : cases) {
    // The bad component sits on a child, so the message has to give the path 'Level/Crate', and
    // the failure has to take the parent down as well.
    std::string json = std::string(R"({"name":"Level","children":[{"name":"Crate","components":[)") + bc.component + "]}]}";
    LogCapture log;
    EXPECT_EQ(engine.Instantiate(*Parse(json.c_str(), "Prefabs/Bad.json")), nullptr) << bc.component;
    // Ends at the opening quote of the component name, because that name differs from row to row.
    std::string expected = std::string("Prefabs/Bad.json: entity 'Level/Crate': component '");
    ASSERT_FALSE(log.Lines().empty()) << bc.component;
    const std::string& line = log.Lines().back().text;
    EXPECT_NE(line.find(expected), std::string::npos) << line;
    EXPECT_NE(line.find(std::string("field '") + bc.field + "'"), std::string::npos) << line;
  }
  // Refused prefabs leave nothing behind, not even the valid parent entity.
  EXPECT_TRUE(engine.entities().empty());
}

TEST_F(ValidationTest, GoodShapesLoad) {
  auto t = Parse(R"({"name":"Piece","layer":"Gameplay","components":[
      {"type":"Rigidbody2D","bodyType":"Kinematic","gravityScale":0.8,"collisionDetection":"Continuous"},
      {"type":"PolygonCollider2D","points":[[0,0],[0.1,0],[0.05,0.1]],"isTrigger":true},
      {"type":"EdgeCollider2D","points":[[-1,0],[0,0.2],[1,0]]},
      {"type":"CircleCollider2D","radius":0.08,"offset":[0,0.1]}]})");
  Entity* e = engine.Instantiate(*t);
  ASSERT_NE(e, nullptr);
  auto* rb = e->GetComponent<Rigidbody2D>();
  EXPECT_TRUE(rb->isKinematic());
  EXPECT_EQ(rb->gravityScale, 0.8f);
  Steps(1);
  EXPECT_TRUE(e->GetComponent<PolygonCollider2D>()->IsInSimulation());
  EXPECT_TRUE(e->GetComponent<EdgeCollider2D>()->IsInSimulation());
  // The circle's offset puts its centre on this point. The triangle and the edge line both miss
  // it, so the answer can only be the circle, found through the layer named in the JSON.
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0.1f}, layers::Mask(layers::Gameplay)), e->GetComponent<CircleCollider2D>());
}

TEST_F(ValidationTest, ShapesBrokenInCodeAreLeftOutWithAnError) {
  Entity* e = Plain("Crate", {0, 0});
  auto* c = Box(e, {1, 1});
  LogCapture log;
  c->size = {0, 1};
  Steps(2);
  EXPECT_FALSE(c->IsInSimulation());
  // Two steps ran with the bad size, but the error is logged once and not on each step.
  EXPECT_EQ(log.Count("PHYSICS: entity 'Crate': BoxCollider2D: size must be positive"), 1);
  // Now the size is valid and the scale is what flattens the box, so the check has to look at the
  // scaled shape and not only at the field.
  e->SetLocalScale({0, 1, 1});
  c->size = {1, 1};
  Steps(1);
  EXPECT_FALSE(c->IsInSimulation());
  EXPECT_TRUE(log.Contains("the shape has no area"));
  e->SetLocalScale({1, 1, 1});
  Steps(1);
  // Being left out is not final: with a usable scale the collider joins at the next step.
  EXPECT_TRUE(c->IsInSimulation());
}

}  // namespace
}  // namespace bq::test
