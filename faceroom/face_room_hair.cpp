/*
 * Keeps the hair image, the tint of the swatch icons and the current path and colour in step,
 * whichever way the choice changes. A pick touches only the current fields and the picture;
 * nothing reaches the preferences until StoreChoice writes the four keys. LoadSaved and
 * ForgetChoice both end in Show, which sets everything at once.
 */
#include "faceroom/face_room_hair.h"

#include "platform/engine/log.h"
#include "platform/engine/preferences.h"
#include "platform/engine/resources.h"
#include "platform/render/sprite.h"
#include "platform/ui/ui_sprite.h"

namespace {

// One stored choice is these four keys together. HasSavedChoice and ForgetChoice walk the same
// list, so a key added to StoreChoice must be added here too.
constexpr const char* kHairKeys[] = {FaceRoomHair::string_FaceRoomHairPath, FaceRoomHair::string_FaceRoomHairColorR,
                                     FaceRoomHair::string_FaceRoomHairColorG, FaceRoomHair::string_FaceRoomHairColorB};

}  // namespace

void FaceRoomHair::Describe(bq::TypeBuilder<FaceRoomHair>& t) {
  t.Field("hair", &FaceRoomHair::hair);
  t.Field("hairIcons", &FaceRoomHair::hairIcons);
  t.Field("currentHairPath", &FaceRoomHair::currentHairPath);
  t.Field("currentHairColor", &FaceRoomHair::currentHairColor);
}

std::string FaceRoomHair::SavedStyle() {
  return bq::Preferences::GetString(string_FaceRoomHairPath, string_defaultHairPath);
}

// Each channel falls back to the default shade separately. Alpha is not stored, so a loaded colour
// is opaque.
bq::Color FaceRoomHair::SavedColor() {
  return {bq::Preferences::GetFloat(string_FaceRoomHairColorR, kDefaultHairShade),
          bq::Preferences::GetFloat(string_FaceRoomHairColorG, kDefaultHairShade),
          bq::Preferences::GetFloat(string_FaceRoomHairColorB, kDefaultHairShade), 1};
}

bool FaceRoomHair::HasSavedChoice() {
  for (const char* key : kHairKeys)
    if (bq::Preferences::HasKey(key)) return true;
  return false;
}

// ID 3 gives "Hair/Hair3". The path is recorded only after its sprite has loaded, so StoreChoice
// cannot store a style picked here that does not exist.
void FaceRoomHair::ChooseHair(int ID) {
  if (!hair) return;
  const std::string path = string_hairPrefix + std::to_string(ID);
  auto sprite = bq::Resources::TryLoad<bq::Sprite>(path);
  if (!sprite) return;
  hair->sprite = sprite;
  currentHairPath = path;
}

void FaceRoomHair::ChooseHairColor(bq::Image* image) {
  if (!image) return;
  const bq::Color c = image->color;
  currentHairColor = c;
  if (hair) hair->color = c;
  for (auto& icon : hairIcons)
    if (icon) icon->color = c;
}

// Changes the image's alpha only: currentHairColor keeps its own, so the see-through look never
// gets into the stored choice.
void FaceRoomHair::SetSeeThrough(bool seeThrough) {
  if (hair) hair->color.a = seeThrough ? kSeeThroughHairAlpha : 1.f;
}

void FaceRoomHair::LoadSaved() {
  if (hair) Show(SavedStyle(), SavedColor());
}

void FaceRoomHair::StoreChoice() const {
  bq::Log::Warning("FACEROOM 2D: Storing the hair style and colour in the preferences: " + currentHairPath);
  bq::Preferences::SetString(string_FaceRoomHairPath, currentHairPath);
  bq::Preferences::SetFloat(string_FaceRoomHairColorR, currentHairColor.r);
  bq::Preferences::SetFloat(string_FaceRoomHairColorG, currentHairColor.g);
  bq::Preferences::SetFloat(string_FaceRoomHairColorB, currentHairColor.b);
}

void FaceRoomHair::ForgetChoice() {
  for (const char* key : kHairKeys) bq::Preferences::DeleteKey(key);
  Show(string_defaultHairPath, {kDefaultHairShade, kDefaultHairShade, kDefaultHairShade, 1});
}

// The path and colour are recorded even without a hair image; if the sprite does not load, the
// image keeps its old one but still takes the colour.
void FaceRoomHair::Show(const std::string& path, bq::Color color) {
  currentHairPath = path;
  currentHairColor = color;
  if (hair) {
    if (auto sprite = bq::Resources::Load<bq::Sprite>(path)) hair->sprite = sprite;
    hair->color = color;
  }
  for (auto& icon : hairIcons)
    if (icon) icon->color = color;
}
