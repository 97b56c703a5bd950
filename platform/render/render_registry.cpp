#include "platform/render/render_registry.h"

#include <algorithm>

namespace bq::render_registry {
namespace {
// Never destroyed: components may outlive static destruction at exit.
std::vector<Renderable*>& renderables() {
  static auto* v = new std::vector<Renderable*>();
  return *v;
}
std::vector<Camera*>& cameras() {
  static auto* v = new std::vector<Camera*>();
  return *v;
}
template <class T>
void Erase(std::vector<T*>& v, T* p) {
  // Order does not matter for renderables (drawing sorts them); cameras keep theirs.
  auto it = std::find(v.rbegin(), v.rend(), p);
  if (it != v.rend()) v.erase(std::next(it).base());
}
}  // namespace

uint64_t NextSerial() {
  static uint64_t next = 0;
  return ++next;
}
void Add(Renderable* r) { renderables().push_back(r); }
void Remove(Renderable* r) {
  auto& v = renderables();
  auto it = std::find(v.rbegin(), v.rend(), r);
  if (it == v.rend()) return;
  *it = v.back();
  v.pop_back();
}
const std::vector<Renderable*>& Renderables() { return renderables(); }
void Add(Camera* c) { cameras().push_back(c); }
void Remove(Camera* c) { Erase(cameras(), c); }
const std::vector<Camera*>& Cameras() { return cameras(); }

}  // namespace bq::render_registry
