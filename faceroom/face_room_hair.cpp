// FaceRoom2D: the hair choice, saving the face and the hair, and loading
// them back when the face room opens.
#include "faceroom/face_fetch.h"
#include "faceroom/face_image/face_file.h"
#include "faceroom/face_room_2d.h"
#include "platform/engine/entity.h"
#include "platform/engine/log.h"
#include "platform/engine/preferences.h"
#include "platform/engine/resources.h"
#include "platform/render/sprite.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/ui_texture.h"

void FaceRoom2D::ChooseHair(int ID) {
  if (!hair) return;
  const std::string path = string_hairPrefix + std::to_string(ID);
  auto sprite = bq::Resources::TryLoad<bq::Sprite>(path);
  if (!sprite) return;
  hair->sprite = sprite;
  currentHairPath = path;
}

void FaceRoom2D::ChooseHairColor(bq::Image* image) {
  if (!image) return;
  const bq::Color c = image->color;
  currentHairColor = c;
  if (hair) hair->color = c;
  for (auto& icon : hairIcons)
    if (icon) icon->color = c;
}

void FaceRoom2D::SaveCaptureToDisk() {
  if (!hasTexBytes()) {
    bq::Log::Info("FACEROOM 2D: Cannot save the texture to disk because texBytes was not setup.");
    return;
  }
  bq::Log::Info("Saving Actor RenderTexture To: " + FaceFile::Path().string());
  // The bytes are encoded on a worker thread right after the capture; by the
  // time Save can be pressed they are long done, and if not, this waits for
  // the whole encoding rather than writing part of it.
  const std::string why = FaceFile::Save(faceCapture.WaitForBytes());
  if (!why.empty()) bq::Log::Warning("FACEROOM 2D: The face was not saved; the previous face stays.");
  bq::Log::Warning("FACEROOM 2D: Storing the hair style and colour in the preferences: " + currentHairPath);
  bq::Preferences::SetString(string_FaceRoomHairPath, currentHairPath);
  bq::Preferences::SetFloat(string_FaceRoomHairColorR, currentHairColor.r);
  bq::Preferences::SetFloat(string_FaceRoomHairColorG, currentHairColor.g);
  bq::Preferences::SetFloat(string_FaceRoomHairColorB, currentHairColor.b);
  bq::Preferences::Save();
}

bq::Routine FaceRoom2D::LoadHeadTexture() {
  if (target) {
    bq::Entity& e = target->entity();
    const bq::Vec3 s = e.localScale();
    e.SetLocalScale({s.x, -s.y, s.z});
  }
  if (hair) {
    currentHairPath = bq::Preferences::GetString(string_FaceRoomHairPath, string_defaultHairPath);
    if (auto sprite = bq::Resources::Load<bq::Sprite>(currentHairPath)) hair->sprite = sprite;
    const float r = bq::Preferences::GetFloat(string_FaceRoomHairColorR, kDefaultHairShade);
    const float g = bq::Preferences::GetFloat(string_FaceRoomHairColorG, kDefaultHairShade);
    const float b = bq::Preferences::GetFloat(string_FaceRoomHairColorB, kDefaultHairShade);
    hair->color = {r, g, b, 1};
    currentHairColor = {r, g, b, 1};
    for (auto& icon : hairIcons)
      if (icon) icon->color = hair->color;
  }
  const std::string url = FaceFile::Url();
  bq::Log::Info("Loading head texture from: " + url);
  FaceFetch fetch(url);
  co_await bq::Until([&fetch] { return fetch.isDone(); });
  // A camera picture or a capture made meanwhile stays in front.
  if (showingWebcam_ || hasTexBytes()) co_return;
  if (fetch.error().empty() && fetch.image()) {
    ShowInTarget(TextureFromFaceImage(*fetch.image()));
    co_return;
  }
  bq::Log::Info("FACEROOM 2D: Couldn't find saved face texture, using default Face from Resources ...");
  if (auto texture = bq::Resources::Load<bq::Texture>(string_defaultFaceAndroid)) ShowInTarget(texture);
}
