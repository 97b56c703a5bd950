#pragma once
// The player's face and hair on the hero's head. The entity carries a face
// and a hair sprite renderer; the first head created (while no other loads)
// reads the saved face file and the hair settings, the others copy its
// result. After every frame's updates the entity follows the hero's animated
// head, keeping the face from turning upside down.
#include "platform/engine/component.h"
#include "platform/engine/type_info.h"

namespace bq {
class Entity;
class SpriteRenderer;
}  // namespace bq

class FaceRoomHeadRuntime : public bq::Component {
 public:
  /// The loading instance.
  static inline bq::Ref<FaceRoomHeadRuntime> com;
  /// Whether the last loading instance showed the saved face.
  static inline bool usingCustomFace = false;

  bq::Ref<bq::Entity> headTransform;
  bq::Ref<bq::SpriteRenderer> face;
  bq::Ref<bq::SpriteRenderer> hair;
  float yOffset = 0;
  bool copyRotation = true;
  bool handleRotationFlipping = true;
  bq::Ref<bq::Entity> trackWorldRotation;
  bool invertOffsetAtStart = false;

  static constexpr const char* string_defaultFace = "Default/DefaultFace";

  static void Describe(bq::TypeBuilder<FaceRoomHeadRuntime>& t);
  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

  /// Whether the tracked rotation turns the hero upside down: its angle about
  /// the view axis lies strictly between 90 and 270 degrees.
  bool IsPlayerUpsideDown() const;
  bool isLoadingInstance() const { return thisIsTheStaticVersion; }
  bool loaded() const { return resourcesLoaded; }

 private:
  bq::Routine StartUp();
  bq::Routine Load();
  bq::Routine CopyFromLoader();
  void ShowFaceFlipped();

  bool thisIsTheStaticVersion = false;
  bool resourcesLoaded = false;
};
