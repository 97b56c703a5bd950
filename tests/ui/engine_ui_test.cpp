// The engine UI layer's element names, as the face room uses them.
#include <string>

#include "platform/engine/template.h"
#include "platform/render/texture.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_outline.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/ui_texture.h"
#include "tests/ui/ui_fixture.h"

namespace bq::test {
namespace {

// Exercises interface elements end to end: loading from template data, clicking, hovering,
// rotating and two-finger touch. Elements come either from a parsed template or from the fixture's
// Make, and simulated input reaches them through pixel positions that ScreenOf works out from
// world points. Input is injected first and acted on in the following Frame or Run, so the tests
// that use it build, run a frame, inject, run again and only then check.
class EngineUITest : public UITest {};

TEST_F(EngineUITest, AFaceRoomScreenLoadsWithItsElements) {
  auto tmpl = Parse(R"({
    "name": "captureModeUI", "layer": "UI",
    "components": [ { "type": "Widget", "width": 1000, "height": 900,
                      "anchor": { "target": "Parent", "position": [0, -500] } } ],
    "children": [
      { "name": "Frame", "layer": "UI",
        "components": [ { "type": "Image", "sprite": "Textures/UI/panel_dialog", "width": 900, "height": 800 },
                        { "type": "Outline", "effectColor": [0, 0, 0, 1], "effectDistance": [2, -2] } ] },
      { "name": "target", "layer": "UI", "components": [ { "type": "RawImage", "width": 640, "height": 480 } ] },
      { "name": "captureButton", "layer": "UI", "position": [0, -350],
        "components": [ { "type": "Image", "sprite": "Textures/UI/btn_play", "width": 300, "height": 120 },
                        { "type": "Button", "interactable": false } ],
        "children": [ { "name": "Text", "layer": "UI",
                        "components": [ { "type": "Text", "text": "Please Wait - 3", "fontSize": 36 } ] } ] } ]
  })");
  Entity* screen = engine.Instantiate(*tmpl, rootEntity);
  ASSERT_NE(screen, nullptr);
  // No frame has run yet, so Instantiate itself has to apply the anchor: an offset of [0, -500]
  // from the parent's centre becomes local (0, -500, 0).
  EXPECT_EQ(screen->localPosition(), (Vec3{0, -500, 0}));
  // The data declares a Widget, and the lookup under the name RectTransform has to find it as
  // well.
  RectTransform* rect = screen->GetComponent<RectTransform>();
  ASSERT_NE(rect, nullptr);
  EXPECT_EQ(rect->anchoredPosition(), (Vec2{0, -500}));
  EXPECT_NE(screen->Find("Frame")->GetComponent<Image>()->sprite, nullptr);
  EXPECT_NE(screen->Find("Frame")->GetComponent<Outline>(), nullptr);
  EXPECT_NE(screen->Find("target")->GetComponent<RawImage>(), nullptr);
  EXPECT_EQ(screen->Find("captureButton/Text")->GetComponent<Text>()->text, "Please Wait - 3");
  EXPECT_FALSE(screen->Find("captureButton")->GetComponent<Button>()->interactable);
}

TEST_F(EngineUITest, AButtonClicksOnlyWhileInteractable) {
  Image* img = Make<Image>("captureButton", nullptr, {0, 0}, {300, 120});
  Button* b = img->entity().AddComponent<Button>();
  int clicks = 0;
  b->AddOnClick([&] { ++clicks; });
  b->interactable = false;
  Frame();
  Tap({0, 0});
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(b->state(), UIButton::State::Disabled);
  // No frame runs between setting the flag and the next touch, so the press has to go by the
  // current flag and not by the Disabled state left from the first tap.
  b->interactable = true;
  Tap({0, 0});
  EXPECT_EQ(clicks, 1);
}

TEST_F(EngineUITest, TheRotatedFaceRoomTakesTheLandscapeSize) {
  Widget* rotator = Make<Widget>("Rotator", nullptr, {0, 0}, {768, 1024});
  rotator->entity().SetLocalEulerAngles({0, 0, 90});
  // The size is given in the rotator's own axes, so width and height swap while the quarter turn
  // makes it stand upright in the world.
  rotator->SetSize({1024, 768});
  Widget* child = Make<Widget>("Corner", &rotator->entity(), {0, 0}, {10, 10});
  child->anchor.target = UIAnchor::Target::Parent;
  child->anchor.preset = UIAnchor::Preset::TopRight;
  Frame();
  // The top right corner of a 1024 x 768 rectangle centred on its origin is (512, 384). A turn of
  // 90 degrees takes (x, y) to (-y, x), hence (-384, 512) in the world.
  EXPECT_EQ(child->entity().localPosition(), (Vec3{512, 384, 0}));
  Vec3 world = child->entity().position();
  EXPECT_NEAR(world.x, -384, 1e-3);
  EXPECT_NEAR(world.y, 512, 1e-3);
}

TEST_F(EngineUITest, HoverTintsAButtonUnderTheMouse) {
  UITexture* t = Make<UITexture>("Rate", nullptr, {0, 0}, {200, 200});
  UIButton* b = t->entity().AddComponent<UIButton>();
  b->hoverColor = {0.9f, 0.9f, 1, 1};
  Frame();
  // The button covers -100 to 100 on both axes, so (500, 400) misses it and (10, 10) further down
  // hits it.
  Input::InjectMouseMove(ScreenOf({500, 400}));
  Run(0.2);
  EXPECT_EQ(b->state(), UIButton::State::Normal);
  Input::InjectMouseMove(ScreenOf({10, 10}));
  Run(0.3);
  EXPECT_EQ(b->state(), UIButton::State::Hover);
  // The tint is compared exactly, so any fade towards the hover colour must have ended within the
  // 0.3 seconds run above.
  EXPECT_EQ(t->tint(), b->hoverColor);
  EXPECT_NEAR(t->entity().localScale().x, b->hoverScale, 1e-5);
}

TEST_F(EngineUITest, TwoFingersPressTwoButtonsAtOnce) {
  int left = 0, right = 0;
  UIButton* a = Make<Widget>("Left", nullptr, {-400, 0}, {200, 200})->entity().AddComponent<UIButton>();
  UIButton* c = Make<Widget>("Right", nullptr, {400, 0}, {200, 200})->entity().AddComponent<UIButton>();
  a->AddOnClick([&] { ++left; });
  c->AddOnClick([&] { ++right; });
  Frame();
  Input::InjectTouchDown(1, ScreenOf({-400, 0}));
  Input::InjectTouchDown(2, ScreenOf({400, 0}));
  Frame();
  EXPECT_EQ(a->state(), UIButton::State::Pressed);
  EXPECT_EQ(c->state(), UIButton::State::Pressed);
  // The fingers lift in the opposite order to their landing, so each release has to be matched to
  // its button by finger id. Finger 1 ends at (0, 0), between the buttons, which span -500 to -300
  // and 300 to 500.
  Input::InjectTouchUp(2, ScreenOf({400, 0}));
  Input::InjectTouchUp(1, ScreenOf({0, 0}));  // slides off before lifting
  Frame();
  Frame();
  EXPECT_EQ(left, 0);
  EXPECT_EQ(right, 1);
}

}  // namespace
}  // namespace bq::test
