/*
 * Dresses a head with the saved face and hair, then keeps it on the hero's animated head. Awake
 * makes the first instance the loader through the shared `com`; Start then runs Load on it and
 * CopyFromLoader on the others, which wait for the loader's resourcesLoaded. LateUpdate works
 * independently of that loading and places the entity each frame from headTransform.
 */
#include "faceroom/face_room_head_runtime.h"

#include <cmath>

#include "faceroom/face_fetch.h"
#include "faceroom/face_image/face_file.h"
#include "faceroom/face_room_hair.h"
#include "faceroom/face_textures.h"
#include "platform/engine/entity.h"
#include "platform/engine/log.h"
#include "platform/engine/preferences.h"
#include "platform/engine/resources.h"
#include "platform/render/sprite_renderer.h"

namespace {

// Angles read back from a rotation carry float noise; a hero standing at
// exactly 90 or 270 degrees counts as upright, one just past them as not.
constexpr float kAngleTolerance = 0.01f;

// Brings an angle into 0 to 360. fmod keeps the sign of its input, so -30 stays -30 there and
// needs the added turn to become 330.
float Wrap360(float degrees) {
  float a = std::fmod(degrees, 360.f);
  if (a < 0) a += 360.f;
  return a;
}

}  // namespace

void FaceRoomHeadRuntime::Describe(bq::TypeBuilder<FaceRoomHeadRuntime>& t) {
  t.Field("headTransform", &FaceRoomHeadRuntime::headTransform);
  t.Field("face", &FaceRoomHeadRuntime::face);
  t.Field("hair", &FaceRoomHeadRuntime::hair);
  t.Field("yOffset", &FaceRoomHeadRuntime::yOffset);
  t.Field("copyRotation", &FaceRoomHeadRuntime::copyRotation);
  t.Field("handleRotationFlipping", &FaceRoomHeadRuntime::handleRotationFlipping);
  t.Field("trackWorldRotation", &FaceRoomHeadRuntime::trackWorldRotation);
  t.Field("invertOffsetAtStart", &FaceRoomHeadRuntime::invertOffsetAtStart);
}

// The role is settled here because Start picks its routine by it. The offset changes sign only for
// a head that tracks a rotation.
void FaceRoomHeadRuntime::Awake() {
  if (!com) {
    com = this;
    thisIsTheStaticVersion = true;
  } else {
    thisIsTheStaticVersion = false;
  }
  if (trackWorldRotation && invertOffsetAtStart) yOffset = -yOffset;
}

// Only the loader clears `com`; a copying head that goes must leave it alone. The next head to
// awake then becomes the loader.
void FaceRoomHeadRuntime::OnDestroy() {
  if (com == this) com = nullptr;
}

void FaceRoomHeadRuntime::Start() { StartRoutine(thisIsTheStaticVersion ? Load() : CopyFromLoader()); }

// The hair is set before the wait, so it does not depend on the face arriving. `fetch` lives in
// the routine's frame, which keeps the reference in the lambda valid across the wait.
bq::Routine FaceRoomHeadRuntime::Load() {
  if (hair) {
    if (auto sprite = bq::Resources::Load<bq::Sprite>(FaceRoomHair::SavedStyle())) hair->sprite = sprite;
    hair->color = FaceRoomHair::SavedColor();
  }
  const std::string url = FaceFile::Url();
  bq::Log::Info("FACEROOM HEAD RUNTIME: Loading head texture from: " + url);
  FaceFetch fetch(url);
  co_await bq::Until([&fetch] { return fetch.isDone(); });
  if (fetch.error().empty() && fetch.image()) {
    usingCustomFace = true;
    // The decoded picture becomes a texture of its own (a copy of all its
    // pixels); the fetch and its buffer go with this routine.
    if (face) {
      face->sprite = FaceSpriteFromTexture(TextureFromFaceImage(*fetch.image()));
      ShowFaceFlipped();
    }
  } else {
    bq::Log::Info("FACEROOM HEAD RUNTIME: Couldn't find saved face texture, using default Face from Resources ...");
    usingCustomFace = false;
    if (auto texture = bq::Resources::Load<bq::Texture>(string_defaultFace))
      if (face) face->sprite = FaceSpriteFromTexture(texture);
  }
  // Set last and on both paths, since waiting heads copy the sprites as soon as they see it. A
  // missing face file must release them too.
  resourcesLoaded = true;
}

bq::Routine FaceRoomHeadRuntime::CopyFromLoader() {
  for (;;) {
    // Read again each frame, because the loader may be destroyed or replaced while this head
    // waits.
    FaceRoomHeadRuntime* loader = com.get();
    if (loader && loader->resourcesLoaded) {
      if (hair && loader->hair && loader->hair->sprite) {
        hair->sprite = loader->hair->sprite;
        hair->color = loader->hair->color;
      }
      if (face && loader->face && loader->face->sprite) face->sprite = loader->face->sprite;
      // A sprite brings no rotation or flip with it, so the copying head has to apply both itself.
      if (usingCustomFace) ShowFaceFlipped();
      co_return;
    }
    co_await bq::NextFrame();
  }
}

void FaceRoomHeadRuntime::ShowFaceFlipped() {
  if (!face) return;
  face->entity().SetLocalRotation(bq::Quat{});
  face->flipY = true;
}

bool FaceRoomHeadRuntime::IsPlayerUpsideDown() const {
  if (!trackWorldRotation) return false;
  float a = Wrap360(trackWorldRotation->localEulerAngles().z);
  // 350 becomes -10 and counts as upright; 200 becomes -160 and counts as upside down.
  if (a > 180.f) a -= 360.f;  // signed, in (-180, 180]
  return a < -90.f - kAngleTolerance || a > 90.f + kAngleTolerance;
}

void FaceRoomHeadRuntime::LateUpdate() {
  if (!headTransform) return;
  bq::Entity& self = entity();
  const bq::Vec3 head = headTransform->position();
  // The offset is along world y, so it is negated for an upside-down hero to stay on the same side
  // of the head.
  const float o = IsPlayerUpsideDown() ? -yOffset : yOffset;
  self.SetPosition({head.x, head.y + o, head.z});
  if (!copyRotation) return;
  self.SetRotation(headTransform->rotation());
  // The local angle can be read only after the head's rotation has been applied. Beyond 180 the
  // face gets a half turn back: with an unrotated parent, a head at 200 degrees leaves the face at
  // 20.
  if (handleRotationFlipping && Wrap360(self.localEulerAngles().z) > 180.f + kAngleTolerance) {
    const bq::Vec3 e = headTransform->eulerAngles();
    self.SetEulerAngles({e.x, e.y, e.z - 180.f});
  }
}
