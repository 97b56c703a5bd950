#pragma once
// The hair on the face room's hero: the style and colour the player picks,
// the swatches that show the colour, the see-through look while the camera
// runs, and the choice kept in the preferences (read back by every head that
// wears the player's face).
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/type_info.h"

namespace bq {
class Image;
}

class FaceRoomHair : public bq::Component {
 public:
  bq::Ref<bq::Image> hair;
  /// The hairstyle buttons' icons, tinted with the chosen colour.
  std::vector<bq::Ref<bq::Image>> hairIcons;
  std::string currentHairPath = string_defaultHairPath;
  bq::Color currentHairColor{kDefaultHairShade, kDefaultHairShade, kDefaultHairShade, 1};

  static constexpr const char* string_defaultHairPath = "Hair/Hair1";
  static constexpr const char* string_hairPrefix = "Hair/Hair";
  static constexpr const char* string_FaceRoomHairPath = "FaceRoomHairPath";
  static constexpr const char* string_FaceRoomHairColorR = "FaceRoomHairColorR";
  static constexpr const char* string_FaceRoomHairColorG = "FaceRoomHairColorG";
  static constexpr const char* string_FaceRoomHairColorB = "FaceRoomHairColorB";
  static constexpr float kDefaultHairShade = 0.15f;
  /// The hair's opacity while the camera runs (the forehead shows through).
  static constexpr float kSeeThroughHairAlpha = 0.35f;

  /// The saved hairstyle (a sprite path) and colour, or the defaults.
  static std::string SavedStyle();
  static bq::Color SavedColor();
  /// Whether the preferences hold a hair choice.
  static bool HasSavedChoice();

  static void Describe(bq::TypeBuilder<FaceRoomHair>& t);
  /// Hairstyle `ID` (sprite "Hair/Hair<ID>"); an unknown style changes nothing.
  void ChooseHair(int ID);
  /// The colour of `image` (a swatch) for the hair and the icons.
  void ChooseHairColor(bq::Image* image);
  void SetSeeThrough(bool seeThrough);
  /// Shows the saved choice.
  void LoadSaved();
  /// Stores the current choice in the preferences (the caller saves them).
  void StoreChoice() const;
  /// Deletes the stored choice and shows the default hair.
  void ForgetChoice();

 private:
  void Show(const std::string& path, bq::Color color);
};
