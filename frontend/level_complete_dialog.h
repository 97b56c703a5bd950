#pragma once
// The dialog that comes up when a level is won. It slides in, reveals the
// stars earned one by one (a sound, a sparkle and a short shake of the
// interface camera each), then offers sharing: a share button that slides
// up under it, or an ask-to-share dialog over it, as the social controller
// decides. Its buttons go on to the next level, replay the level or return
// to the menu. Touch UI stays off from the slide-in until the share step
// has finished.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/type_info.h"

namespace bq {
class Renderable;
class UILabel;
}  // namespace bq

class LevelCompleteDialog : public bq::Component {
 public:
  using Action = std::function<void()>;

  // Authored.
  /// The star images in order; entries 0, 1 and 2 are used.
  std::vector<bq::Ref<bq::Entity>> stars;
  bq::Ref<bq::UILabel> title;
  bq::Ref<bq::Entity> shareButton;
  bq::Ref<bq::Entity> askShareDialog;
  bq::Ref<bq::Entity> blackPanelForAskShareDialog;

  static constexpr const char* string_snd_showStar = "snd_showStar";
  static constexpr const char* string_snd_levelComplete = "snd_levelComplete";
  static constexpr const char* string_snd_showHideDialog = "snd_showHideDialog";
  static constexpr const char* string_snd_showAskShare = "snd_showAskShare";
  static constexpr const char* string_Effect_Star = "Effect_Star";

  static void Describe(bq::TypeBuilder<LevelCompleteDialog>& t);

  /// Resets the title, the stars and the share button each time it is shown.
  void OnEnable() override;

  void Show();
  void Close();
  void NextLevelButton_OnClick();
  void ReplayButton_OnClick();
  void MenuButton_OnClick();
  void ShareButtonNew_OnClick();
  void CloseAskShareDialogButton_OnClick();

  // Steps of the reveal.
  void SetStar(Action onComplete);
  void ShowShareButton(Action onComplete);
  void ShowAskShareDialog(Action onComplete);

 private:
  void RevealStar(int i);
  void PutOverDialog(bq::Entity& sparkle, const bq::Renderable& star);
  /// Reveals stars i .. k-1 a pause apart, then the share step after its pause.
  void RevealFrom(int i, int k, Action onComplete);
  void ShareStep(Action onComplete);
  void StartShare();
  /// Closes the dialog while the screen darkens, then runs `then`.
  void CloseWithFade(Action then);
  /// Slides the ask-to-share dialog away and hides its backdrop, then runs `then`.
  void CloseAskShareDialog(Action then);

  float timePerStar = 0.5f;
  float timeToShowShareButton = 0.5f;
  float firstYShareButton = -600;
  float secondYShareButton = -387;
  float timeSlideShare = 0.2f;
  float starVolume = 0.4f;
  float starEffectLifetime = 2;
  int sparkleDepth = 500;  ///< over the star images, within the dialog's panel
};
