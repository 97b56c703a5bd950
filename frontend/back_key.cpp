#include "frontend/back_key.h"

#include <memory>
#include <span>
#include <string_view>

#include "platform/engine/engine.h"
#include "platform/render/input.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/widget.h"

namespace {

constexpr std::string_view kLevel[] = {"Ask Share Close Button", "Menu Button", "Not Enough Stars Menu Button",
                                       "Try Again Menu Button", "Exit Button"};
constexpr std::string_view kMenu[] = {"Button Back"};

bool PressFirstShown(bq::Engine& engine, std::span<const std::string_view> names) {
  for (std::string_view name : names) {
    bq::Entity* e = engine.Find(name);
    auto* button = e ? e->GetComponent<bq::UIButton>() : nullptr;
    if (!button || !button->IsInteractive()) continue;
    auto* widget = e->GetComponent<bq::Widget>();
    if (widget && widget->finalAlpha() <= 0.01f) continue;
    button->Click();
    return true;
  }
  return false;
}

}  // namespace

BackKeySystem& BackKeySystem::Install(bq::Engine& engine) {
  return *engine.AddSystem(std::make_unique<BackKeySystem>(engine));
}

void BackKeySystem::PreUpdate() {
  if (!bq::Input::GetKeyDown(bq::Key::Escape)) return;
  const std::string& scene = engine_.activeScene().name;
  if (scene == "Level") {
    PressFirstShown(engine_, kLevel);
  } else if (scene == "Menu") {
    PressFirstShown(engine_, kMenu);
  } else if (scene == "Ending") {
    engine_.LoadScene("Menu");
  }
}
