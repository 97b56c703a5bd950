#pragma once
// The hero of the ending picture wears the player's face and hair, as he
// does in every level: the face saved in the face room (or his own drawn
// face when there is none) over the picture's head, and the stored
// hairstyle in the stored colour over that. Placed on the ending's hero
// head, with its face and hair as two child widgets.
#include "platform/engine/component.h"
#include "platform/engine/type_info.h"

namespace bq {
class UISprite;
class UITexture;
}  // namespace bq

class EndingHeroFace : public bq::Component {
 public:
  bq::Ref<bq::UITexture> face;
  bq::Ref<bq::UISprite> hair;

  static constexpr const char* string_defaultFace = "Default/DefaultFace";

  static void Describe(bq::TypeBuilder<EndingHeroFace>& t);
  void Start() override;

  /// Whether the face shown is the player's saved face.
  bool showsSavedFace() const { return showsSavedFace_; }
  bool loaded() const { return loaded_; }

 private:
  bq::Routine Load();
  bool showsSavedFace_ = false;
  bool loaded_ = false;
};
