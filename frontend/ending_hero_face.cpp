/*
 * Dresses the hero of the ending in two steps. Start launches a coroutine that sets the hair at
 * once, then waits for the saved face and falls back to the default texture if the fetch fails or
 * brings no image.
 */
#include "frontend/ending_hero_face.h"

#include <cmath>

#include "faceroom/face_fetch.h"
#include "faceroom/face_image/face_file.h"
#include "faceroom/face_room_hair.h"
#include "faceroom/face_textures.h"
#include "platform/engine/entity.h"
#include "platform/engine/log.h"
#include "platform/engine/preferences.h"
#include "platform/engine/resources.h"
#include "platform/render/sprite.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/ui_texture.h"

void EndingHeroFace::Describe(bq::TypeBuilder<EndingHeroFace>& t) {
  t.Field("face", &EndingHeroFace::face);
  t.Field("hair", &EndingHeroFace::hair);
}

void EndingHeroFace::Start() { StartRoutine(Load()); }

bq::Routine EndingHeroFace::Load() {
  if (hair) {
    if (auto sprite = bq::Resources::Load<bq::Sprite>(FaceRoomHair::SavedStyle())) hair->sprite = sprite;
    hair->color = FaceRoomHair::SavedColor();
  }
  FaceFetch fetch(FaceFile::Url());
  // The lambda may refer to the local fetch because the coroutine's frame keeps it alive across
  // the wait.
  co_await bq::Until([&fetch] { return fetch.isDone(); });
  if (!face) co_return;
  // A saved face keeps the camera's row order, so it is shown mirrored top
  // to bottom (as on the hero in play); the drawn face stands as authored.
  bq::Entity& e = face->entity();
  const bq::Vec3 s = e.localScale();
  if (fetch.error().empty() && fetch.image()) {
    face->mainTexture = TextureFromFaceImage(*fetch.image());
    // Taking the absolute value first makes the sign independent of the authored one: a y scale of
    // 1 or -1 ends as -1 here and as 1 in the other branch.
    e.SetLocalScale({s.x, -std::abs(s.y), s.z});
    showsSavedFace_ = true;
  } else {
    if (auto texture = bq::Resources::Load<bq::Texture>(string_defaultFace)) face->mainTexture = texture;
    e.SetLocalScale({s.x, std::abs(s.y), s.z});
    showsSavedFace_ = false;
  }
  loaded_ = true;
}
