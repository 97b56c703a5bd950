// Hair choice, saving the face and the hair, and loading them back.
#include <gtest/gtest.h>

#include <fstream>

#include "faceroom/face_image/face_file.h"
#include "platform/render/sprite.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/ui_texture.h"
#include "tests/faceroom/face_room_fixture.h"

namespace bq::test {
namespace {

using FaceRoomHair = FaceRoomTest;

// HairSprite(3) loads "Hair/Hair3", the same path form that currentHairPath and the stored key
// use. The tests compare sprite pointers, so they rely on Resources::Load handing back the same
// object for the same path.
std::shared_ptr<Sprite> HairSprite(int n) { return Resources::Load<Sprite>("Hair/Hair" + std::to_string(n)); }

// Nothing is stored beforehand, so this pins down the defaults: hairstyle 1 in the dark shade
// 0.15, on the preview and on the hair icons alike.
TEST_F(FaceRoomHair, FirstRunShowsTheFallbackFaceAndTheDefaultHair) {
  LogCapture log;
  FaceRoom2D* room = OpenAndSettle();
  EXPECT_TRUE(log.Contains("Loading head texture from: file://" + (dataDir / "FaceRoom.png").string()));
  EXPECT_TRUE(log.Contains("FACEROOM 2D: Couldn't find saved face texture, using default Face from Resources ..."));
  EXPECT_EQ(room->camera()->target->mainTexture, Resources::Load<Texture>("Default/DefaultFaceAndroid"));
  EXPECT_EQ(room->hair()->hair->sprite, HairSprite(1));
  EXPECT_EQ(room->hair()->hair->color, (Color{0.15f, 0.15f, 0.15f, 1}));
  EXPECT_EQ(room->hair()->currentHairPath, "Hair/Hair1");
  for (auto& icon : room->hair()->hairIcons) EXPECT_EQ(icon->color, (Color{0.15f, 0.15f, 0.15f, 1}));
  EXPECT_LT(room->camera()->target->entity().localScale().y, 0);  // the preview is mirrored
}

// Drives the choices through the same calls the buttons use, then checks the file and the
// preferences that one save leaves behind.
TEST_F(FaceRoomHair, SavesHairstyle3AndARedSwatch) {
  FaceRoom2D* room = EnterCapture();
  ASSERT_TRUE(CaptureNow(room));
  room->hair()->ChooseHair(3);
  EXPECT_EQ(room->hair()->hair->sprite, HairSprite(3));
  // ChooseHairColor reads its colour from an Image, so a bare entity with a red one can stand in
  // for a swatch of the template.
  Entity* swatch = engine.CreateEntity("Red");
  auto* image = swatch->AddComponent<Image>();
  image->color = {1, 0, 0, 1};
  room->hair()->ChooseHairColor(image);
  EXPECT_EQ(room->hair()->hair->color, (Color{1, 0, 0, 1}));
  for (auto& icon : room->hair()->hairIcons) EXPECT_EQ(icon->color, (Color{1, 0, 0, 1}));

  LogCapture log;
  room->SaveCaptureToDisk();
  EXPECT_TRUE(log.Contains("Saving Actor RenderTexture To: " + (dataDir / "FaceRoom.png").string()));
  // Decoding the file again and comparing it with the capture held in memory proves that no pixel
  // changes between capture and disk.
  auto saved = FaceImage::LoadPng(dataDir / "FaceRoom.png");
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->width, 1280);
  EXPECT_EQ(saved->height, 960);
  EXPECT_EQ(saved->pixels, room->camera()->faceCapture.face().pixels);
  EXPECT_EQ(Preferences::GetString("FaceRoomHairPath"), "Hair/Hair3");
  // The fallback of -1 lies outside the colour range, so a missing key cannot pass for a stored 0
  // in green or blue.
  EXPECT_EQ(Preferences::GetFloat("FaceRoomHairColorR", -1), 1.f);
  EXPECT_EQ(Preferences::GetFloat("FaceRoomHairColorG", -1), 0.f);
  EXPECT_EQ(Preferences::GetFloat("FaceRoomHairColorB", -1), 0.f);
  // Alpha is not stored; a colour that is read back gets an alpha of 1.
  EXPECT_FALSE(Preferences::HasKey("FaceRoomHairColorA"));
}

// Hair is stored together with a face or not at all: hairstyle 2 is chosen here, but without a
// captured picture neither the file nor the hair keys appear. The room must still fade out, or the
// player would be stuck in it.
TEST_F(FaceRoomHair, SavingWithoutACaptureWritesNothingAndStillLeaves) {
  LogCapture log;
  FaceRoom2D* room = OpenAndSettle();
  room->hair()->ChooseHair(2);
  room->Save_ConfirmFaceRoom();
  EXPECT_TRUE(log.Contains("FACEROOM 2D: Cannot save the texture to disk because texBytes was not setup."));
  EXPECT_FALSE(std::filesystem::exists(dataDir / "FaceRoom.png"));
  EXPECT_FALSE(Preferences::HasKey("FaceRoomHairPath"));
  EXPECT_FALSE(Preferences::HasKey("FaceRoomHairColorR"));
  ASSERT_TRUE(RunUntil([&] { return log.Contains("FaceRoom Faded out!"); }, 2));
}

TEST_F(FaceRoomHair, ReopeningAndSavingWithoutNewChoicesWritesBackTheStoredOnes) {
  Preferences::SetString("FaceRoomHairPath", "Hair/Hair5");
  Preferences::SetFloat("FaceRoomHairColorR", 0.2f);
  Preferences::SetFloat("FaceRoomHairColorG", 0.4f);
  Preferences::SetFloat("FaceRoomHairColorB", 0.6f);
  // The keys have to be set before the room opens, because it takes its starting hair from them.
  FaceRoom2D* room = EnterCapture();
  EXPECT_EQ(room->hair()->hair->sprite, HairSprite(5));
  EXPECT_EQ(room->hair()->hair->color, (Color{0.2f, 0.4f, 0.6f, 1}));
  ASSERT_TRUE(CaptureNow(room));
  // Emptying the store after the room has read it means that whatever is found below was written
  // by the save, from the values the room holds, and is not left over from the setup.
  Preferences::DeleteAll();
  room->SaveCaptureToDisk();
  EXPECT_EQ(Preferences::GetString("FaceRoomHairPath"), "Hair/Hair5");
  EXPECT_FLOAT_EQ(Preferences::GetFloat("FaceRoomHairColorR"), 0.2f);
  EXPECT_FLOAT_EQ(Preferences::GetFloat("FaceRoomHairColorG"), 0.4f);
  EXPECT_FLOAT_EQ(Preferences::GetFloat("FaceRoomHairColorB"), 0.6f);
}

// The path and the shown sprite may differ. Hair42 has no sprite, so the picture stays at
// hairstyle 1 while currentHairPath remains Hair/Hair42. Saving writes the path, so the player's
// stored choice survives a visit to the room.
TEST_F(FaceRoomHair, AStoredHairstyleWithoutASpriteIsKeptAndWrittenBack) {
  Preferences::SetString("FaceRoomHairPath", "Hair/Hair42");
  FaceRoom2D* room = EnterCapture();
  EXPECT_EQ(room->hair()->hair->sprite, HairSprite(1));  // the authored sprite stays
  EXPECT_EQ(room->hair()->currentHairPath, "Hair/Hair42");
  ASSERT_TRUE(CaptureNow(room));
  room->SaveCaptureToDisk();
  EXPECT_EQ(Preferences::GetString("FaceRoomHairPath"), "Hair/Hair42");
}

TEST_F(FaceRoomHair, ChooseHairWithAMissingSpriteChangesNothing) {
  FaceRoom2D* room = OpenAndSettle();
  // A valid choice first, so that "unchanged" means hairstyle 4 and cannot be confused with the
  // default hairstyle 1. The two bad numbers after it must leave both the sprite and the path
  // alone.
  room->hair()->ChooseHair(4);
  room->hair()->ChooseHair(99);
  room->hair()->ChooseHair(-1);
  EXPECT_EQ(room->hair()->hair->sprite, HairSprite(4));
  EXPECT_EQ(room->hair()->currentHairPath, "Hair/Hair4");
  // A null swatch is ignored too, and the default shade stays.
  room->hair()->ChooseHairColor(nullptr);
  EXPECT_EQ(room->hair()->hair->color, (Color{0.15f, 0.15f, 0.15f, 1}));
}

TEST_F(FaceRoomHair, TheTemplatesButtonsChooseHairAndColour) {
  FaceRoom2D* room = OpenAndSettle();
  Entity* hairstyle = room->chooseHairstyleUI->entity().Find("Hairstyle 6");
  Entity* swatch = room->chooseHairColorUI->entity().Find("Swatch 5");
  ASSERT_NE(hairstyle, nullptr);
  ASSERT_NE(swatch, nullptr);
  // Clicking goes through the template's own wiring, which the direct calls in the other tests
  // bypass.
  hairstyle->GetComponent<UIButton>()->Click();
  swatch->GetComponent<UIButton>()->Click();
  EXPECT_EQ(room->hair()->currentHairPath, "Hair/Hair6");
  // Compared with the swatch's own colour and not with fixed numbers, so the palette can change
  // without breaking this test.
  EXPECT_EQ(room->hair()->currentHairColor, swatch->GetComponent<Image>()->color);
}

TEST_F(FaceRoomHair, ASavedFaceIsShownWhenTheRoomOpensAgain) {
  FaceRoom2D* room = EnterCapture();
  ASSERT_TRUE(CaptureNow(room));
  room->SaveCaptureToDisk();
  // A copy, not a reference: the room that owns the capture is destroyed on the next line.
  const FaceImage captured = room->camera()->faceCapture.face();
  engine.Destroy(room->entity().root());
  Frame();

  LogCapture log;
  room = OpenAndSettle();
  EXPECT_FALSE(log.Contains("Couldn't find saved face texture"));
  Texture* shown = room->camera()->target->texture();
  ASSERT_NE(shown, nullptr);
  ASSERT_EQ(shown->width(), 1280);
  // Stored bottom row first: the face's row 0 is the texture's bottom row.
  const Rgba32 p = captured.GetPixel(640, 10);
  // Texture channels run from 0 to 1 and the face's bytes from 0 to 255, hence the factor; the
  // tolerance of 1 allows for rounding.
  EXPECT_NEAR(shown->GetPixel(640, 10).g * 255, p.g, 1);
}

TEST_F(FaceRoomHair, AFailedWriteIsLoggedWithTheReasonAndTheRoomStillLeaves) {
  FaceRoom2D* room = EnterCapture();
  ASSERT_TRUE(CaptureNow(room));
  // Walks through the screens in order, settling after each step so that the next handler does not
  // arrive during a slide.
  room->Yes_AreYouHappyWithThisCapture();
  Settle(room);
  room->Next_ChooseHairstyle();
  Settle(room);
  room->Next_ChooseHairColor();
  Settle(room);
  // A folder stands where the face file would go: it cannot be replaced.
  std::filesystem::create_directories(dataDir / "FaceRoom.png" / "keep");
  LogCapture log;
  room->Save_ConfirmFaceRoom();
  // The expected text stops at the colon because the reason after it comes from the system and can
  // differ between platforms.
  EXPECT_TRUE(log.Contains(LogLevel::Error, "FACEROOM 2D: Could not save the face to " +
                                                (dataDir / "FaceRoom.png").string() + ": "));
  ASSERT_TRUE(RunUntil([&] { return log.Contains("FaceRoom Faded out!"); }, 2));
  Paths::SetDataDir(dataDir);
}

}  // namespace
}  // namespace bq::test
