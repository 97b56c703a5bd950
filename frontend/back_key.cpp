#include "frontend/back_key.h"

#include <memory>
#include <span>
#include <string_view>

#include "platform/engine/engine.h"
#include "platform/input/navigation.h"
#include "platform/render/input.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/widget.h"

namespace {

// Back leaves the topmost screen first: settings, the pause panel, a
// dialog or panel; in play it pauses.
constexpr std::string_view kLevel[] = {"Settings Back Button",         "Pause Resume Button",
                                       "Ask Share Close Button",       "Menu Button",
                                       "Not Enough Stars Menu Button", "Try Again Menu Button",
                                       "Pause Button"};
constexpr std::string_view kMenu[] = {"Settings Back Button", "Button Back"};
constexpr std::string_view kRetry[] = {"Pause Retry Button", "Try Again Retry Button", "Retry Button"};
constexpr std::string_view kNextPage[] = {"Button Next"};
constexpr std::string_view kPreviousPage[] = {"Button Previous"};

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
  using bq::Navigation;
  using bq::NavAction;
  const std::string& scene = engine_.activeScene().name;
  if (scene == "Level") {
    // Start pauses and resumes; back goes back (and pauses a level in play).
    if (Navigation::Take(NavAction::Back) || Navigation::Take(NavAction::Pause)) PressFirstShown(engine_, kLevel);
    if (Navigation::Take(NavAction::Retry)) PressFirstShown(engine_, kRetry);
  } else if (scene == "Menu") {
    if (Navigation::Take(NavAction::Back)) PressFirstShown(engine_, kMenu);
    // Pages turn with Page Up/Down, and with the arrows when the focus has
    // no button further that way.
    if (Navigation::Take(NavAction::PageNext) || Navigation::Take(NavAction::Right)) PressFirstShown(engine_, kNextPage);
    if (Navigation::Take(NavAction::PagePrevious) || Navigation::Take(NavAction::Left))
      PressFirstShown(engine_, kPreviousPage);
  } else if (scene == "Ending") {
    if (Navigation::Take(NavAction::Back) || Navigation::Take(NavAction::Press)) engine_.LoadScene("Menu");
  }
}
