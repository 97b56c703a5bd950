// The player's picture under the player's control: forgetting the saved
// face, a dropped picture as the camera, the privacy note, Esc, and a
// background that fills any window.
#include <gtest/gtest.h>

#include <fstream>

#include "faceroom/face_image/face_file.h"
#include "faceroom/face_image/face_image.h"
#include "platform/engine/preferences.h"
#include "platform/render/anim/particle_system.h"
#include "platform/render/input.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/ui_label.h"
#include "platform/ui/ui_sprite.h"
#include "platform/ui/ui_texture.h"
#include "tests/faceroom/face_room_fixture.h"

namespace bq::test {
namespace {

using FaceRoomOwnPicture = FaceRoomTest;

// The keys that a save writes for the hair; forgetting has to remove them together with the
// picture.
constexpr const char* kHairKeys[] = {"FaceRoomHairPath", "FaceRoomHairColorR", "FaceRoomHairColorG",
                                     "FaceRoomHairColorB"};

// Writes a PNG of one flat colour and returns its path as text, the form that InjectFileDrop
// takes. A flat colour lets a test expect an exact pixel after the picture has been cropped or
// scaled.
std::string WritePicture(const std::filesystem::path& file, int w, int h, Rgba32 fill) {
  const auto bytes = FaceImage(w, h, fill).EncodePng();
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return file.string();
}

TEST_F(FaceRoomOwnPicture, ForgetMyFaceDeletesTheFaceAndTheHairAndTheDefaultHeroReturns) {
  // The size has to be exactly 1280 x 960, or the room would refuse the file and show the default
  // face from the start.
  ASSERT_EQ(FaceFile::Save(FaceImage(1280, 960, {0, 0, 255, 255}).EncodePng()), "");
  Preferences::SetString("FaceRoomHairPath", "Hair/Hair3");
  Preferences::SetFloat("FaceRoomHairColorR", 1);
  Preferences::SetFloat("FaceRoomHairColorG", 0);
  Preferences::SetFloat("FaceRoomHairColorB", 0);
  // Set by hand, since no head has loaded the face in this test; the check after the click would
  // otherwise pass without the flag having been reset.
  FaceRoomHeadRuntime::usingCustomFace = true;
  FaceRoom2D* room = OpenAndSettle();
  ASSERT_TRUE(room->note()->forgetFaceButton);
  EXPECT_TRUE(room->note()->forgetFaceButton->activeInHierarchy());
  EXPECT_EQ(room->note()->noteText->text, "Your picture stays on this computer.");
  EXPECT_EQ(room->camera()->target->texture()->width(), 1280);  // the saved face

  // One click has to clear four things: the file, the hair keys, the shared flag and what the open
  // room is showing. Missing the last would leave the old face on screen until the room is opened
  // again.
  room->note()->forgetFaceButton->GetComponent<UIButton>()->Click();
  Frame();
  EXPECT_FALSE(std::filesystem::exists(FaceFile::Path()));
  for (const char* key : kHairKeys) EXPECT_FALSE(Preferences::HasKey(key)) << key;
  EXPECT_FALSE(FaceRoomHeadRuntime::usingCustomFace);
  EXPECT_EQ(room->camera()->target->mainTexture, Resources::Load<Texture>("Default/DefaultFaceAndroid"));
  EXPECT_EQ(room->hair()->hair->sprite, Resources::Load<Sprite>("Hair/Hair1"));
  EXPECT_EQ(room->hair()->hair->color, (Color{0.15f, 0.15f, 0.15f, 1}));
  EXPECT_EQ(room->hair()->currentHairPath, "Hair/Hair1");
  EXPECT_FALSE(room->note()->forgetFaceButton->activeSelf());  // nothing left to forget

  // A hero made now wears his own face and the default hair.
  Entity* head = Spawn(R"({"name": "Head", "components": [{"type": "FaceRoomHeadRuntime", "face": "#face", "hair": "#hair"}],
    "children": [{"name": "Face", "id": "face", "components": [{"type": "SpriteRenderer"}]},
                 {"name": "Hair", "id": "hair", "components": [{"type": "SpriteRenderer"}]}]})");
  // One frame to start the load and one to finish it.
  Frame();
  Frame();
  auto* runtime = head->GetComponent<FaceRoomHeadRuntime>();
  ASSERT_TRUE(runtime->loaded());
  EXPECT_FALSE(FaceRoomHeadRuntime::usingCustomFace);
  EXPECT_EQ(runtime->face->sprite->texture, Resources::Load<Texture>("Default/DefaultFace"));
  EXPECT_EQ(runtime->hair->color, (Color{0.15f, 0.15f, 0.15f, 1}));
}

TEST_F(FaceRoomOwnPicture, WithNothingSavedThereIsNothingToForget) {
  FaceRoom2D* room = OpenAndSettle();
  EXPECT_FALSE(room->note()->forgetFaceButton->activeSelf());
}

TEST_F(FaceRoomOwnPicture, ADroppedPictureIsTheCameraForAPlayerWithoutOne) {
  // A device that does not exist puts the room on its "no cameras found" screen, where the drop
  // has to work.
  CaptureDevices::UseTestCamera("/dev/video-none");
  FaceRoom2D* room = OpenAndSettle();
  ASSERT_TRUE(Shown(room->noCamerasFoundUI));
  // A file that is no picture: said on the note line, which comes back later.
  std::ofstream(dataDir / "notes.txt") << "not a picture";
  Input::InjectFileDrop((dataDir / "notes.txt").string());
  Frame();
  Frame();
  EXPECT_EQ(room->note()->noteText->text, "Only PNG pictures can be used.");
  EXPECT_TRUE(Shown(room->noCamerasFoundUI));
  // Long enough for the message to run out, after which the privacy note takes the line back.
  Run(4.1);
  EXPECT_EQ(room->note()->noteText->text, "Your picture stays on this computer.");

  Input::InjectFileDrop(WritePicture(dataDir / "me.png", 1600, 900, {200, 150, 120, 255}));
  Frame();
  Frame();
  // The dropped picture leads straight on to the capture screen, without a press on the offer's
  // button.
  Settle(room);
  ASSERT_TRUE(Shown(room->captureModeUI));
  ASSERT_TRUE(CaptureNow(room));
  // The frozen picture keeps its own width of 1600, while the face cut from it is 1280 x 960, so
  // (640, 480) is its middle.
  EXPECT_EQ(room->camera()->faceCapture.frozenWidth(), 1600);
  EXPECT_EQ(room->camera()->faceCapture.face().GetPixel(640, 480), (Rgba32{200, 150, 120, 255}));
  // Back to the offer and in again: the same picture serves once more.
  room->No_AreYouHappyWithThisCapture();
  Settle(room);
  room->Yes_CaptureYourFace();
  Settle(room);
  // The button unlocks again without another drop, so the picture was kept after the first capture
  // was turned down.
  EXPECT_TRUE(RunUntil([&] { return room->camera()->captureButton->IsInteractive(); }, 3));
}

TEST_F(FaceRoomOwnPicture, APictureDroppedWhileTheCameraRunsReplacesItsPicture) {
  FaceRoom2D* room = EnterCapture();
  // Waits until the camera is delivering pictures, so the drop really replaces a running source.
  ASSERT_TRUE(RunUntil([&] { return room->camera()->captureButton->IsInteractive(); }, 3));
  Input::InjectFileDrop(WritePicture(dataDir / "me.png", 640, 480, {10, 200, 30, 255}));
  Frame();
  Run(0.1);
  ASSERT_TRUE(FaceRoomCamera::webcamTexture->hasPicture());
  // The camera texture is shared, so both it and the preview that shows it must take on the new
  // width.
  EXPECT_EQ(FaceRoomCamera::webcamTexture->width(), 640);
  EXPECT_EQ(room->camera()->target->texture()->width(), 640);
  ASSERT_TRUE(CaptureNow(room));
  // Pixel (640, 480) lies just outside a 640 x 480 picture, whose last one is (639, 479). Finding
  // the fill colour there shows that the picture was scaled up to the face's size.
  EXPECT_EQ(room->camera()->faceCapture.face().GetPixel(640, 480), (Rgba32{10, 200, 30, 255}));
}

TEST_F(FaceRoomOwnPicture, EscLeavesTheFaceRoomButNotDuringASlide) {
  FaceRoom2D* room = Open();
  // The moment has to fall inside the opening slide, and the next line makes sure that it does.
  Run(1.1);  // sliding in
  ASSERT_TRUE(room->isTransitioningScreens);
  Input::InjectKeyPress(Key::Escape);
  Settle(room);
  EXPECT_TRUE(Shown(room->captureYourFaceUI));  // ignored while the room slid in
  // The same key once the room has settled: now it starts the way out, which is still under way
  // 0.6 seconds later.
  Input::InjectKeyPress(Key::Escape);
  Run(0.6);
  EXPECT_TRUE(room->isTransitioningScreens);
  EXPECT_EQ(room->parentUI->anchoredPosition(), (Vec2{0, -1280}));
}

TEST_F(FaceRoomOwnPicture, TheBackgroundAndItsSparklesReachTheEdgesOfAnyWindowUpTo32By9) {
  FaceRoom2D* room = Open();
  Frame();
  Entity* picture = room->stage()->backgroundRoot->entity().Find("Picture");
  ASSERT_NE(picture, nullptr);
  auto* image = picture->GetComponent<Image>();
  ASSERT_NE(image, nullptr);
  // The interface is 1080 units high; a 32:9 window shows 3840 of them across.
  const float canvasScale = room->stage()->backgroundRoot->entity().parent()->lossyScale().x;
  // Sizes are local to the canvas, so they are multiplied by its scale before being compared with
  // interface units. The width needed is 1080 * 32 / 9 = 3840, and the 1 taken off allows for
  // rounding.
  EXPECT_GE(image->size().x * canvasScale, 1080.f * 32 / 9 - 1);
  EXPECT_GE(image->size().y * canvasScale, 1080.f - 1);
  // A shift to one side would uncover the opposite edge even though the width is enough.
  EXPECT_EQ(image->anchoredPosition().x, 0);
  auto* sparkles = room->stage()->backgroundParticleSystem->GetComponent<ParticleSystem>();
  ASSERT_NE(sparkles, nullptr);
  // The sparkles are born inside this box, so it has to span the same 3840 units or the outer
  // parts of a wide window would stay without them.
  EXPECT_GE(sparkles->shape.box.x * canvasScale, 1080.f * 32 / 9 - 1);
}

}  // namespace
}  // namespace bq::test
