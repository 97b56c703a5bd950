#pragma once
// The line at the top of the face room, which says where the picture stays
// and, for a while, what became of a dropped file; and the "Forget my face"
// button beside it, shown while there is something to forget.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/type_info.h"

namespace bq {
class Entity;
class Text;
}  // namespace bq

class FaceRoomNote : public bq::Component {
 public:
  bq::Ref<bq::Text> noteText;
  bq::Ref<bq::Entity> forgetFaceButton;

  static constexpr const char* string_privacyNote = "Your picture stays on this computer.";
  static constexpr const char* string_notAPicture = "Only PNG pictures can be used.";
  /// How long a note about a dropped file stays before the privacy line returns.
  static constexpr float kNoteSeconds = 4.0f;

  static void Describe(bq::TypeBuilder<FaceRoomNote>& t);
  /// Shows the privacy line.
  void ShowPrivacyNote();
  /// Shows `note` for kNoteSeconds, then the privacy line again.
  void ShowNote(const std::string& note);
  /// Shows the forget button where a face file or a hair choice is stored.
  void RefreshForgetButton();

 private:
  bq::Routine RestoreNoteLater();
  bq::RoutineHandle restoreNote_;
};
