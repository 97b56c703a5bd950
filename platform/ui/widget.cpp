/*
 * Gives widgets their geometry, inherited colour, draw order and the shared drawing of graphics
 * with outlines. The local rectangle follows from size and pivot, and anchoring sets size and
 * position from a target rectangle brought into the parent's space. Alpha and tint are gathered by
 * walking up the parents each time they are asked for, so nothing has to be pushed down when a
 * parent fades. Drawing ends in DrawGraphicMesh, which puts outline copies beneath the graphic
 * itself.
 */
#include "platform/ui/widget.h"

#include <cmath>

#include "platform/engine/entity.h"
#include "platform/render/draw_context.h"
#include "platform/render/screen.h"
#include "platform/ui/ui_outline.h"
#include "platform/ui/ui_panel.h"
#include "platform/ui/ui_root.h"

namespace bq {

Widget::Widget() { sortingLayerName = "UI"; }
Widget::~Widget() = default;

void Widget::Describe(TypeBuilder<Widget>& t) { DescribeWidget(t); }

// Follows the order of UISystem::Refresh, so a new widget is laid out before the next frame's
// refresh.
void Widget::Awake() {
  RefreshSize();
  ApplyAnchor();
  sortingOrder = ComputeSortingOrder();
}

void Widget::Draw(DrawContext&, const Camera&) {}

// The entity's origin is the pivot: 200 x 100 with pivot (0.5, 0.5) gives {-100, -50, 200, 100}.
Rect Widget::localRect() const { return {-pivot.x * width, -pivot.y * height, width, height}; }

float Widget::finalAlpha() const {
  float a = color.a * tint_.a;
  const Entity* e = &entity();
  // A panel on the widget's own entity counts too; the widget's own colour is already in `a`, so
  // the loop starts at the parent.
  if (auto* p = e->GetComponent<UIPanel>(); p && p->enabled()) a *= p->alpha();
  for (e = e->parent(); e; e = e->parent()) {
    if (auto* w = e->GetComponent<Widget>(); w && w->enabled()) a *= w->color.a * w->tint_.a;
    if (auto* p = e->GetComponent<UIPanel>(); p && p->enabled()) a *= p->alpha();
  }
  return a;
}

Color Widget::finalColor() const {
  Color c{color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, 1};
  // Only the tint's red, green and blue pass down from parents, not their `color`. Alpha differs:
  // finalAlpha multiplies in both.
  for (const Entity* e = entity().parent(); e; e = e->parent())
    if (auto* w = e->GetComponent<Widget>(); w && w->enabled()) {
      c.r *= w->tint_.r;
      c.g *= w->tint_.g;
      c.b *= w->tint_.b;
    }
  c.a = finalAlpha();
  return c;
}

UIPanel* Widget::panel() const {
  for (const Entity* e = &entity(); e; e = e->parent())
    if (auto* p = e->GetComponent<UIPanel>(); p && p->enabled()) return p;
  return nullptr;
}

int Widget::ComputeSortingOrder() const {
  const UIPanel* p = panel();
  return SortingOrderFor(p ? p->depth : 0, depth);
}

Vec2 Widget::anchoredPosition() const {
  if (anchor.target == UIAnchor::Target::None) return entity().localPosition().xy();
  return anchor.position;
}

void Widget::SetAnchoredPosition(Vec2 p) {
  // Without an anchor the local position itself is the anchored position, and z is kept.
  if (anchor.target == UIAnchor::Target::None) {
    Vec3 lp = entity().localPosition();
    entity().SetLocalPosition({p.x, p.y, lp.z});
    return;
  }
  anchor.position = p;
  ApplyAnchor();
}

bool Widget::TargetRect(Rect& out) const {
  // The target's rectangle, in the space of the entity that owns it.
  const Entity* parent = entity().parent();
  const Entity* owner = nullptr;
  Rect r;
  if (anchor.target == UIAnchor::Target::Parent) {
    // Takes the nearest ancestor with a rectangle, skipping entities that have none. Where a
    // widget and a root share an entity, the widget's rectangle wins.
    for (const Entity* e = parent; e && !owner; e = e->parent()) {
      if (auto* w = e->GetComponent<Widget>()) {
        owner = e;
        r = w->localRect();
      } else if (auto* root = e->GetComponent<UIRoot>()) {
        owner = e;
        r = root->screenRect();
      }
    }
  }
  if (!owner) {  // the screen, or a parent chain without a rectangle
    if (UIRoot* root = UIRoot::Of(entity())) {
      owner = &root->entity();
      r = root->screenRect();
    } else {  // no root: a 1080-high reference centred on the world origin
      float w = Screen::height() > 0 ? 1080.f * static_cast<float>(Screen::width()) / static_cast<float>(Screen::height())
                                     : 1920.f;
      r = {-w / 2, -540, w, 1080};
    }
  }
  // Into the parent's space (the anchored widget's transform lives there).
  Vec3 a{r.x, r.y, 0}, b{r.xMax(), r.yMax(), 0};
  // With no owner the corners are already in world space, so only the step into the parent's space
  // is left. If the owner is the parent, neither step is needed.
  if (owner != parent) {
    if (owner) {
      a = owner->TransformPoint(a);
      b = owner->TransformPoint(b);
    }
    if (parent) {
      a = parent->InverseTransformPoint(a);
      b = parent->InverseTransformPoint(b);
    }
  }
  // A negative scale can swap the corners, so the minimum and the absolute difference keep the
  // size positive.
  out = {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
  return true;
}

void Widget::ApplyAnchor() {
  if (anchor.target == UIAnchor::Target::None || !entityPtr()) return;
  Rect r;
  if (!TargetRect(r)) return;
  Vec2 mn = anchor.EffectiveMin(), mx = anchor.EffectiveMax();
  // Only an axis whose two anchor points differ is stretched: anchors 0 and 1 over a width of 1920
  // with a sizeDelta of -40 give 1880. Otherwise the size stays as set.
  if (mn.x != mx.x) width = r.width * (mx.x - mn.x) + anchor.sizeDelta.x;
  if (mn.y != mx.y) height = r.height * (mx.y - mn.y) + anchor.sizeDelta.y;
  // The reference point: the pivot's place between the two anchor points.
  float refX = r.x + r.width * (mn.x + (mx.x - mn.x) * pivot.x);
  // For a rectangle from -540 that is 1080 high, anchors 0 and 1 with pivot 0.5 put the reference
  // at 0, the middle.
  float refY = r.y + r.height * (mn.y + (mx.y - mn.y) * pivot.y);
  Vec3 lp = entity().localPosition();
  Vec3 want{refX + anchor.position.x, refY + anchor.position.y, lp.z};
  // The transform is written only when the position really changes.
  if (!(want == lp)) entity().SetLocalPosition(want);
}

bool Widget::ContainsWorldPoint(Vec3 world) const {
  // Testing in local space handles rotated and scaled widgets alike; the edges count as inside and
  // z is ignored.
  Vec3 local = entity().InverseTransformPoint(world);
  Rect r = localRect();
  return local.x >= r.x && local.x <= r.xMax() && local.y >= r.y && local.y <= r.yMax();
}

void Widget::DrawOffsetCopies(DrawContext& ctx, Texture* texture, Rect uv, Rect local, Color effectColor,
                              Vec2 distance, bool fourWay) {
  Mat4 m = DrawMatrix();
  auto copy = [&](float dx, float dy) {
    // The shift is added before the matrix applies, so it scales and turns with the widget.
    ctx.DrawQuad(texture, uv, m, {local.x + dx, local.y + dy, local.width, local.height}, effectColor);
  };
  if (!fourWay) {
    copy(distance.x, distance.y);
    return;
  }
  copy(distance.x, distance.y);
  copy(-distance.x, distance.y);
  copy(distance.x, -distance.y);
  copy(-distance.x, -distance.y);
}

void Widget::DrawGraphic(DrawContext& ctx, Texture* texture, Rect uv, Rect local, Color c) {
  if (c.a <= 0.001f) return;
  // Corners run from the lower left through lower right and upper right to upper left. The uvs
  // must keep this order, and kQuadIndices refers to these positions.
  Vec2 pos[4] = {{local.x, local.y}, {local.xMax(), local.y}, {local.xMax(), local.yMax()}, {local.x, local.yMax()}};
  Vec2 uvs[4] = {{uv.x, uv.y}, {uv.xMax(), uv.y}, {uv.xMax(), uv.yMax()}, {uv.x, uv.yMax()}};
  DrawGraphicMesh(ctx, texture, pos, uvs, DrawContext::kQuadIndices, c);
}

void Widget::DrawGraphicMesh(DrawContext& ctx, Texture* texture, std::span<const Vec2> local,
                             std::span<const Vec2> uvs, std::span<const int> indices, Color c) {
  // Each position needs its own uv, so lists of unequal length draw nothing.
  if (c.a <= 0.001f || local.size() != uvs.size()) return;
  Mat4 m = DrawMatrix();
  // One buffer serves every copy; emit overwrites all of it before each draw.
  std::vector<DrawVertex> verts(local.size());
  auto emit = [&](Vec2 offset, Color color) {
    for (size_t i = 0; i < local.size(); ++i)
      verts[i] = {m.MultiplyPoint({local[i].x + offset.x, local[i].y + offset.y, 0}), uvs[i], color};
    ctx.DrawTriangles(texture, verts, indices);
  };
  std::vector<Vec2> offsets;
  // Every enabled outline on the entity adds its copies in component order, so several stack.
  for (auto& comp : entity().components()) {
    auto* o = dynamic_cast<UIOutline*>(comp.get());
    if (!o || !o->IsAlive() || !o->enabled()) continue;
    Color ec = o->effectColor;
    // An effect alpha of 0.5 on a graphic at 0.4 draws at 0.2, so the outline fades along with it.
    if (o->useGraphicAlpha) ec.a *= c.a;
    offsets.clear();
    o->Offsets(offsets);
    for (Vec2 off : offsets) emit(off, ec);
  }
  // The graphic goes last so that it covers the copies.
  emit({0, 0}, c);
}

}  // namespace bq
