/*
 * Checks how widgets get their alpha, size, position and draw order from the panels, parents and
 * screen above them. Anchor fields written directly are resolved by the next Frame, while the
 * alpha setters and SetAnchoredPosition are read back with no frame between. Distances are in
 * interface units, of which 1080 always fit the screen's height, so at 1920 x 1080 the edges lie
 * at x = -960 and 960 and y = -540 and 540.
 */
#include "platform/engine/template.h"
#include "platform/ui/ui_panel.h"
#include "platform/ui/ui_tools.h"
#include "tests/ui/ui_fixture.h"

namespace bq::test {
namespace {

class LayoutTest : public UITest {};

TEST_F(LayoutTest, AlphaMultipliesThroughPanelsAndParentWidgets) {
  Entity* screen = engine.CreateEntity("Screen", rootEntity);
  UIPanel* panel = screen->AddComponent<UIPanel>();
  Widget* item = Make<Widget>("Item", screen, {0, 0}, {100, 100});
  Widget* label = Make<Widget>("Label", &item->entity(), {0, 0}, {50, 20});
  // The chain is Screen panel, Item, Label, Inner panel, Star, so panels and plain widgets
  // alternate on the way down to the star.
  Entity* inner = engine.CreateEntity("Inner", &label->entity());
  UIPanel* innerPanel = inner->AddComponent<UIPanel>();
  Widget* star = Make<Widget>("Star", inner, {0, 0}, {10, 10});
  // The label's result is panel * item * label, and the star's multiplies that by innerPanel and
  // star. In the fifth row the label gets 0.5 and the star 0.5 * 0.5 * 0.5 = 0.125; nothing below
  // the label may change the label.
  struct Case {
    float panel, item, label, innerPanel, star;
    float labelFinal, starFinal;
  } cases[] = {
      {1, 1, 1, 1, 1, 1, 1},
      {0.5f, 1, 1, 1, 1, 0.5f, 0.5f},
      {0.5f, 0.5f, 1, 1, 1, 0.25f, 0.25f},
      {1, 0, 1, 1, 1, 0, 0},  // a locked level's root hides the whole item
      {1, 1, 0.5f, 0.5f, 0.5f, 0.5f, 0.125f},
      {0.8f, 1, 1, 1, 0.5f, 0.8f, 0.4f},
  };
  for (const Case& c : cases) {
    panel->SetAlpha(c.panel);
    item->SetAlpha(c.item);
    label->SetAlpha(c.label);
    innerPanel->SetAlpha(c.innerPanel);
    star->SetAlpha(c.star);
    EXPECT_NEAR(label->finalAlpha(), c.labelFinal, 1e-6);
    EXPECT_NEAR(star->finalAlpha(), c.starFinal, 1e-6);
    EXPECT_NEAR(star->finalColor().a, c.starFinal, 1e-6);
  }
  // The values of the last case still hold: the outer panel's 0.8 is the only factor below 1 above
  // the inner panel.
  EXPECT_NEAR(innerPanel->finalAlpha(), 0.8f, 1e-6);
  // A switched-off panel no longer fades what is under it.
  panel->SetEnabled(false);
  EXPECT_NEAR(label->finalAlpha(), 1.f, 1e-6);
}

TEST_F(LayoutTest, TheRootShowsA1080HighReferenceAtAnyAspect) {
  // The visible width is 1080 * w / h: 1024 x 768 gives 1440, and the square screen gives 1080.
  // Pixel count alone changes nothing, as the two 16:9 rows show.
  struct Case {
    int w, h;
    float visibleWidth;
  } cases[] = {{1024, 768, 1440}, {1920, 1080, 1920}, {2560, 1440, 1920}, {2160, 1080, 2160}, {800, 800, 1080}};
  for (const Case& c : cases) {
    Screen::SetSize(c.w, c.h);
    Frame();
    EXPECT_NEAR(root->visibleWidth(), c.visibleWidth, 0.01f) << c.w << "x" << c.h;
    // An orthographicSize of 540 shows 1080 world units from top to bottom, one for each interface
    // unit, so the root needs no scaling.
    EXPECT_EQ(rootEntity->localScale(), (Vec3{1, 1, 1}));
  }
  camera->orthographicSize = 5;  // a camera in world units: the root scales the content down
  Frame();
  // With a size of 5 the camera shows 10 world units, and the 1080 interface units have to fit
  // into them.
  EXPECT_NEAR(rootEntity->localScale().x, 10.f / 1080.f, 1e-7);
}

TEST_F(LayoutTest, ScreenAnchorsFollowTheAspect) {
  Widget* backButton = Make<Widget>("Back", nullptr, {0, 0}, {120, 120});
  backButton->anchor.target = UIAnchor::Target::Screen;
  backButton->anchor.preset = UIAnchor::Preset::TopLeft;
  backButton->anchor.position = {80, -70};
  Widget* header = Make<Widget>("Header", nullptr, {0, 0}, {0, 160});
  // With the pivot at the middle of the top edge, the header's position is that edge, and its 160
  // units of height hang below it.
  header->pivot = {0.5f, 1};
  header->anchor.target = UIAnchor::Target::Screen;
  // Differing x values in min and max stretch the header across the screen, and sizeDelta then
  // takes 40 off: a visible width of 1440 leaves 1400. The y values are equal, so the height is
  // not stretched.
  header->anchor.min = {0, 1};
  header->anchor.max = {1, 1};
  header->anchor.sizeDelta = {-40, 0};
  Widget* sound = Make<Widget>("Sound", &header->entity(), {0, 0}, {100, 100});
  sound->anchor.target = UIAnchor::Target::Parent;
  sound->anchor.preset = UIAnchor::Preset::Right;
  sound->anchor.position = {-90, 0};
  struct Case {
    int w, h;
    float left, right;
  } cases[] = {{1024, 768, -720, 720}, {1920, 1080, -960, 960}, {2160, 1080, -1080, 1080}};
  for (const Case& c : cases) {
    Screen::SetSize(c.w, c.h);
    // A single frame has to settle both levels, since Sound's place depends on the width the
    // header receives in that same frame.
    Frame();
    EXPECT_EQ(backButton->entity().localPosition(), (Vec3{c.left + 80, 540 - 70, 0})) << c.w;
    EXPECT_EQ(header->entity().localPosition(), (Vec3{0, 540, 0})) << c.w;
    EXPECT_FLOAT_EQ(header->width, (c.right - c.left) - 40) << c.w;
    // The header's rectangle runs from its top edge down; its right end.
    EXPECT_EQ(sound->entity().localPosition(), (Vec3{(c.right - c.left - 40) / 2 - 90, -80, 0})) << c.w;
    // At 1024 x 768 the header's right end is 720 - 20 = 700, so Sound sits at x = 610. Its y is
    // 540 - 80 = 460, half the header's height below the top.
    EXPECT_EQ(sound->entity().position(), (Vec3{c.right - 20 - 90, 540 - 80, 0})) << c.w;
  }
}

TEST_F(LayoutTest, StretchedWidgetsFillTheirParent) {
  Widget* dialog = Make<Widget>("Dialog", nullptr, {100, 50}, {800, 600});
  Widget* fill = Make<Widget>("Fill", &dialog->entity(), {0, 0}, {0, 0});
  fill->anchor.target = UIAnchor::Target::Parent;
  fill->anchor.preset = UIAnchor::Preset::Stretch;
  // With Stretch, sizeDelta is added to the parent's size: 800 - 20 = 780 and 600 - 20 = 580.
  fill->anchor.sizeDelta = {-20, -20};
  Frame();
  EXPECT_FLOAT_EQ(fill->width, 780);
  EXPECT_FLOAT_EQ(fill->height, 580);
  EXPECT_EQ(fill->entity().localPosition(), (Vec3{0, 0, 0}));
  dialog->pivot = {0, 0};  // the parent's rectangle now starts at its origin
  Frame();
  // The parent now runs from (0, 0) to (800, 600) in its own space, so its centre, where the child
  // stays, is (400, 300).
  EXPECT_EQ(fill->entity().localPosition(), (Vec3{400, 300, 0}));
}

TEST_F(LayoutTest, AnchoredPositionIsWhatSlidesMove) {
  // A face room screen: anchored to the centre of its parent, hidden below.
  Widget* parentUI = Make<Widget>("parentUI", nullptr, {0, 0}, {1080, 1920});
  Widget* screen = Make<Widget>("captureYourFaceUI", &parentUI->entity(), {0, 0}, {1000, 800});
  screen->anchor.target = UIAnchor::Target::Parent;
  // SetAnchoredPosition moves the entity at once; code that slides a screen need not wait for a
  // layout pass to read the new place.
  screen->SetAnchoredPosition({0, -500});
  EXPECT_EQ(screen->anchoredPosition(), (Vec2{0, -500}));
  EXPECT_EQ(screen->entity().localPosition(), (Vec3{0, -500, 0}));
  screen->SetAnchoredPosition({0, -620});
  EXPECT_EQ(screen->entity().localPosition().y, -620);
  // Without an anchor the anchored position is the local position.
  parentUI->SetAnchoredPosition({0, -1280});
  EXPECT_EQ(parentUI->entity().localPosition(), (Vec3{0, -1280, 0}));
  EXPECT_EQ(parentUI->anchoredPosition(), (Vec2{0, -1280}));
  // The child keeps its own offset while its parent slides, so the two add up to -1900.
  EXPECT_EQ(screen->entity().position().y, -1280 - 620);
}

TEST_F(LayoutTest, AnchorsLoadFromData) {
  auto tmpl = Parse(R"({
    "name": "Corner", "layer": "UI",
    "components": [ { "type": "Widget", "width": 50, "height": 50,
                      "anchor": { "target": "Screen", "preset": "BottomRight", "position": [-25, 25] } } ]
  })");
  Entity* e = engine.Instantiate(*tmpl, rootEntity);
  ASSERT_NE(e, nullptr);
  Frame();
  // The anchor point is the corner (960, -540), and the offset moves the widget inwards to (935,
  // -515).
  EXPECT_EQ(e->localPosition(), (Vec3{960 - 25, -540 + 25, 0}));
}

TEST_F(LayoutTest, AddChildPlacesATemplateUnderItsParentOnItsLayer) {
  auto tmpl = Parse(R"({
    "name": "LevelItem", "position": [300, 200], "scale": [3, 3],
    "components": [ { "type": "Widget", "width": 150, "height": 110 } ],
    "children": [ { "name": "Label", "components": [ { "type": "Widget" } ] } ]
  })");
  Entity* list = engine.CreateEntity("ListLevelItemPanel", rootEntity);
  list->layer = layers::UI;
  // The template's own position and scale, [300, 200] and [3, 3], are there to be overridden:
  // AddChild resets both. It also hands the parent's layer down to the grandchild, as neither
  // entity in the data names one.
  Entity* item = ui::AddChild(*list, *tmpl);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->parent(), list);
  EXPECT_EQ(item->localPosition(), (Vec3{0, 0, 0}));
  EXPECT_EQ(item->localScale(), (Vec3{1, 1, 1}));
  EXPECT_EQ(item->layer, layers::UI);
  EXPECT_EQ(item->Find("Label")->layer, layers::UI);
  EXPECT_NE(item->GetComponent<Widget>(), nullptr);
}

TEST_F(LayoutTest, DrawOrderComesFromPanelDepthThenWidgetDepth) {
  Entity* dialog = engine.CreateEntity("Dialog", rootEntity);
  dialog->AddComponent<UIPanel>()->depth = 3;
  Widget* w = Make<Widget>("Frame", dialog, {0, 0}, {10, 10});
  w->depth = 7;
  Widget* loose = Make<Widget>("Loose", nullptr, {0, 0}, {10, 10});
  loose->depth = 2;
  Frame();
  // One step of panel depth counts for a thousand: 3 * 1000 + 7. Loose has no panel above it, so
  // its own depth is the whole order.
  EXPECT_EQ(w->sortingOrder, 3007);
  EXPECT_EQ(loose->sortingOrder, 2);
  EXPECT_EQ(w->sortingLayerName, "UI");
}

}  // namespace
}  // namespace bq::test
