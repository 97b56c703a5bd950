#pragma once
// Decides when the level-complete dialog asks the player to share, and
// shares: a picture of the level without the interface over it (the freed
// hero wearing the player's face), taken at the end of a frame,
// handed to the platform's share service with a ready-made text naming the
// level just beaten and the game's store link. One instance for the run,
// reached as GameMaster::Social; a copy that comes with a reloaded menu
// scene destroys itself.
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/type_info.h"

class SocialController : public bq::Component {
 public:
  enum class AskShareWhen {
    LevelCompleteAndGet3Star = 0,
    LevelCompleteAndGet3StarAtLevel = 1,
    TimesCompleteLevel = 2,
    CompleteAtLevel = 3,
    CompleteAllLevel = 4,
  };

  // Authored.
  /// Master switch: off, the dialog neither asks to share nor shows its share button.
  bool automaticallyShowShareDialog = true;
  AskShareWhen askShareWhen = AskShareWhen::LevelCompleteAndGet3Star;
  /// Period of TimesCompleteLevel (wins since launch); at least 1.
  int timesLevelCompleteToAskShare = 3;
  std::vector<int> listCompleteLevelToAskShare;
  std::vector<int> listLevelCompleteGet3StarToAskShare;

  static constexpr const char* string_sharingTextStart =
      "Capture your own face & #Brisquel in this great #puzzlegame! I just beat level ";

  /// The culling mask of a camera that draws the interface only (the "UI" layer).
  static constexpr int kInterfaceOnlyMask = 1 << 5;

  static void Describe(bq::TypeBuilder<SocialController>& t);

  void Awake() override;

  /// Whether to ask the player to share now, at the end of the star reveal.
  bool CheckShowAskShareDialog() const;
  /// Waits for the end of the frame, then shares a picture of the screen
  /// drawn without the interface (the level and the freed hero).
  bq::Routine ShareScreenshot();
  /// Starts ShareScreenshot on this component.
  void ShareNow();
  std::string GetSharingText() const;
};

BQ_ENUM_NAMES(SocialController::AskShareWhen,
              {{"LevelCompleteAndGet3Star", SocialController::AskShareWhen::LevelCompleteAndGet3Star},
               {"LevelCompleteAndGet3StarAtLevel", SocialController::AskShareWhen::LevelCompleteAndGet3StarAtLevel},
               {"TimesCompleteLevel", SocialController::AskShareWhen::TimesCompleteLevel},
               {"CompleteAtLevel", SocialController::AskShareWhen::CompleteAtLevel},
               {"CompleteAllLevel", SocialController::AskShareWhen::CompleteAllLevel}});
