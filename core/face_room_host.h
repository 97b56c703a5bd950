#pragma once
// The screen the face room opens over (the main menu): the face room tells
// it when it has slid in, when it starts to close and when it has gone, and
// the host hides, shows and finally destroys it.
#include "platform/engine/component.h"

class FaceRoomHost : public bq::Component {
 public:
  /// The menu that opened the face room, while it lives.
  static inline bq::Ref<FaceRoomHost> current;
  /// The face room covers the screen: the host hides what lies under it.
  virtual void FaceRoomShown() = 0;
  virtual void FaceRoomAboutToClose() = 0;
  /// The face room has gone; `faceRoom` is its root, for the host to destroy.
  virtual void FaceRoomClosed(bq::Entity* faceRoom) = 0;
};
