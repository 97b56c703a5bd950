#include "frontend/social_controller.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/game_master.h"
#include "core/level_session.h"
#include "core/profile_controller.h"
#include "core/run_long.h"
#include "platform/engine/log.h"
#include "platform/render/camera.h"
#include "platform/render/png_io.h"
#include "platform/render/window.h"
#include "platform/services/native_share.h"

void SocialController::Describe(bq::TypeBuilder<SocialController>& t) {
  t.Field("automaticallyShowShareDialog", &SocialController::automaticallyShowShareDialog);
  t.Field("askShareWhen", &SocialController::askShareWhen);
  t.Field("timesLevelCompleteToAskShare", &SocialController::timesLevelCompleteToAskShare);
  t.Field("listCompleteLevelToAskShare", &SocialController::listCompleteLevelToAskShare);
  t.Field("listLevelCompleteGet3StarToAskShare", &SocialController::listLevelCompleteGet3StarToAskShare);
  t.Message("ShareNow", &SocialController::ShareNow);
}

void SocialController::Awake() { RegisterRunLong(*this, GameMaster::Social); }

namespace {

bool Contains(const std::vector<int>& list, int level) {
  return std::find(list.begin(), list.end(), level) != list.end();
}

int CurrentLevel() { return GameMaster::Profile ? GameMaster::Profile->currentLevel : 0; }

bool GotThreeStars() { return GameMaster::Session && GameMaster::Session->Stars() == 3; }

}  // namespace

bool SocialController::CheckShowAskShareDialog() const {
  if (!automaticallyShowShareDialog) return false;
  switch (askShareWhen) {
    case AskShareWhen::LevelCompleteAndGet3Star:
      return GotThreeStars();
    case AskShareWhen::LevelCompleteAndGet3StarAtLevel:
      return Contains(listLevelCompleteGet3StarToAskShare, CurrentLevel()) && GotThreeStars();
    case AskShareWhen::TimesCompleteLevel:
      // A period below 1 would divide by zero; it asks after every win instead.
      return GameMaster::timesLevelComplete % std::max(1, timesLevelCompleteToAskShare) == 0;
    case AskShareWhen::CompleteAtLevel:
      return Contains(listCompleteLevelToAskShare, CurrentLevel());
    case AskShareWhen::CompleteAllLevel:
      return true;
  }
  return false;
}

std::string SocialController::GetSharingText() const {
  std::string link = GameMaster::instance ? GameMaster::instance->linkGameInStore : std::string();
  return string_sharingTextStart + std::to_string(CurrentLevel()) + "!\n" + link;
}

void SocialController::ShareNow() { StartRoutine(ShareScreenshot()); }

bq::Routine SocialController::ShareScreenshot() {
  // The frame is drawn by now: the picture shows the finished screen.
  co_await bq::EndOfFrame();
  std::string text = GetSharingText();
  bq::Window* window = bq::Window::Current();
  if (!window) {
    bq::Log::Warning("SOCIAL CONTROLLER: no screen to take a picture of; nothing shared");
    co_return;
  }
  // The text invites others to capture their own face, so the picture shows
  // the level and the freed hero wearing the player's face, not the dialog
  // over his head: the cameras that draw only the interface are left out
  // for the one frame the picture is taken from.
  std::vector<bq::Ref<bq::Camera>> hidden;
  for (bq::Camera* camera : bq::Camera::allCameras()) {
    if (camera->cullingMask != kInterfaceOnlyMask || camera == bq::Camera::main()) continue;
    camera->SetEnabled(false);
    hidden.emplace_back(camera);
  }
  // A second share started meanwhile finds them hidden already and takes
  // the same frame.
  static int sharesWaiting = 0;
  if (!hidden.empty() || sharesWaiting > 0) {
    ++sharesWaiting;
    co_await bq::NextFrame();
    co_await bq::EndOfFrame();
    --sharesWaiting;
  }
  std::vector<uint8_t> png =
      bq::EncodePng(window->ReadPixels(), window->drawableWidth(), window->drawableHeight());
  for (auto& camera : hidden)
    if (camera) camera->SetEnabled(true);
  bq::NativeShare::Share(png, text);
}
