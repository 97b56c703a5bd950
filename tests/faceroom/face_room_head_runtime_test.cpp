// The face on the hero's head: loading once, copying, following the head.
#include <gtest/gtest.h>

#include <fstream>

#include "faceroom/face_image/face_file.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/ui_texture.h"
#include "tests/faceroom/face_room_fixture.h"

namespace bq::test {
namespace {

using FaceRoomHead = FaceRoomTest;

// The face is authored with a rotation of 12 degrees and hairstyle 2. Neither value is a default,
// so the tests can tell an untouched head from one that was changed by loading.
constexpr const char* kHead = R"({
  "name": "Head", "id": "head",
  "components": [ { "type": "FaceRoomHeadRuntime", "face": "#face", "hair": "#hair" } ],
  "children": [
    { "name": "Face", "id": "face", "rotation": 12, "scale": [0.11, 0.11, 1],
      "components": [ { "type": "SpriteRenderer", "sprite": "Default/DefaultFace" } ] },
    { "name": "Hair", "id": "hair", "scale": [0.11, 0.11, 1],
      "components": [ { "type": "SpriteRenderer", "sprite": "Hair/Hair2" } ] } ] })";

// A saved face: a 1280 x 960 picture whose bottom rows are red.
void SaveFace() {
  // Blue everywhere, then rows 0 to 9 in red. Row 0 is the bottom row, so the two colours reveal a
  // picture that was loaded upside down.
  FaceImage face(1280, 960, {0, 0, 255, 255});
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 1280; ++x) face.SetPixel(x, y, {255, 0, 0, 255});
  // Save returns an error text, and an empty one means success. ASSERT_EQ leaves just this helper
  // on failure, not the test that called it.
  ASSERT_EQ(FaceFile::Save(face.EncodePng()), "");
}

FaceRoomHeadRuntime* HeadOf(Entity* e) { return e->GetComponent<FaceRoomHeadRuntime>(); }

// Bitwise CRC-32 as PNG uses it. The value is inverted on entry and on return, so an earlier
// result can be passed as crc to continue over more data. The subtraction makes a mask from the
// low bit: 1 gives all ones and applies the polynomial, 0 gives zero and leaves a plain shift.
uint32_t Crc32(const uint8_t* data, size_t n, uint32_t crc = 0) {
  crc = ~crc;
  for (size_t i = 0; i < n; ++i) {
    crc ^= data[i];
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// PNG bytes of a small picture whose header then claims width x height, with
// a correct checksum, so only the claimed size is wrong.
std::vector<uint8_t> PngClaiming(uint32_t width, uint32_t height) {
  std::vector<uint8_t> png = FaceImage(8, 8, {90, 90, 90, 255}).EncodePng();
  // PNG stores numbers with the highest byte first. For 100000, which is 0x000186A0, the shifts
  // 24, 16, 8 and 0 write 00 01 86 A0.
  auto put32 = [&png](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) png[at + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
  };
  // The signature takes 8 bytes, the chunk length 4 and the chunk name 4, so the width starts at
  // 16 and the height at 20. The checksum follows the 13 header bytes at 16 + 13 = 29. It must be
  // computed last, since it covers both sizes.
  put32(16, width);
  put32(20, height);
  put32(29, Crc32(png.data() + 12, 17));  // over "IHDR" and its 13 bytes
  return png;
}

void WriteFile(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The first head created becomes the shared loader and the second copies from it, so the file is
// read once however close together they appear.
TEST_F(FaceRoomHead, TwoHeadsCreatedInOneFrameShowTheSameFace) {
  SaveFace();
  Preferences::SetString("FaceRoomHairPath", "Hair/Hair4");
  Preferences::SetFloat("FaceRoomHairColorR", 1);
  Preferences::SetFloat("FaceRoomHairColorG", 0.5f);
  Preferences::SetFloat("FaceRoomHairColorB", 0);
  LogCapture log;
  FaceRoomHeadRuntime* first = HeadOf(Spawn(kHead));
  FaceRoomHeadRuntime* second = HeadOf(Spawn(kHead));
  // The roles are settled while spawning, before a frame has run.
  EXPECT_EQ(FaceRoomHeadRuntime::com.get(), first);
  EXPECT_TRUE(first->isLoadingInstance());
  EXPECT_FALSE(second->isLoadingInstance());
  ASSERT_TRUE(RunUntil([&] { return first->loaded(); }, 0.1));
  // A count of 1 shows that the second head did not load the file for itself.
  EXPECT_EQ(log.Count("FACEROOM HEAD RUNTIME: Loading head texture from: " + FaceFile::Url()), 1);
  Frame();  // the copying head checks once per frame
  EXPECT_TRUE(FaceRoomHeadRuntime::usingCustomFace);
  ASSERT_NE(first->face->sprite, nullptr);
  EXPECT_EQ(first->face->sprite->texture->width(), 1280);
  // The very same sprite object is shared, not a second one built from the same file.
  EXPECT_EQ(second->face->sprite, first->face->sprite);
  EXPECT_EQ(second->hair->sprite, Resources::Load<Sprite>("Hair/Hair4"));
  EXPECT_EQ(second->hair->color, (Color{1, 0.5f, 0, 1}));
  for (FaceRoomHeadRuntime* h : {first, second}) {
    // A custom face is flipped and loses its authored rotation of 12 degrees; the default face
    // keeps both as authored, as a later test checks.
    EXPECT_TRUE(h->face->flipY);
    EXPECT_EQ(h->face->entity().localRotation(), Quat{});
  }
  // The face sprite is as wide as the face art, so the head's scale fits both.
  EXPECT_FLOAT_EQ(first->face->sprite->worldSize().x, 1.28f);
  // The texture keeps the file's rows: the red bottom rows at the bottom.
  EXPECT_EQ(first->face->sprite->texture->GetPixel(5, 2).r, 1.f);
}

TEST_F(FaceRoomHead, AFaceFileThatIsNotAWhole1280By960PictureLeavesTheDefaultFace) {
  // The truncated case keeps the first half of these bytes. Its header is whole and still says
  // 1280 x 960, so a check of the size alone would let it through.
  std::vector<uint8_t> good = FaceImage(1280, 960, {0, 0, 255, 255}).EncodePng();
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  const Case cases[] = {
      {"claims 100000 x 100000", PngClaiming(100000, 100000)},
      {"640 x 480", FaceImage(640, 480, {0, 0, 255, 255}).EncodePng()},
      {"1280 x 961", FaceImage(1280, 961, {0, 0, 255, 255}).EncodePng()},
      {"truncated", std::vector<uint8_t>(good.begin(), good.begin() + static_cast<ptrdiff_t>(good.size() / 2))},
      {"text", {'h', 'e', 'l', 'l', 'o'}},
  };
  for (const Case& c : cases) {
    WriteFile(FaceFile::Path(), c.bytes);
    LogCapture log;
    // Clears the shared loader, so that the head of this case loads the new file itself and does
    // not copy an earlier result.
    FaceRoomHeadRuntime::com = nullptr;
    Entity* e = Spawn(kHead);
    FaceRoomHeadRuntime* head = HeadOf(e);
    // A refused file still counts as loaded: the flag says that the attempt is over, and
    // usingCustomFace says whether it gave a face.
    ASSERT_TRUE(RunUntil([&] { return head->loaded(); }, 0.2)) << c.what;
    EXPECT_FALSE(FaceRoomHeadRuntime::usingCustomFace) << c.what;
    EXPECT_EQ(head->face->sprite->texture, Resources::Load<Texture>("Default/DefaultFace")) << c.what;
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "FACE FILE: not used: ")) << c.what;
    // The head and the room are both removed before the next round, which writes its own bytes to
    // the same path.
    engine.Destroy(e);

    // The face room's preview falls back the same way.
    FaceRoom2D* room = Open();
    ASSERT_NE(room, nullptr);
    Frame();
    ASSERT_NE(room->camera()->target->texture(), nullptr) << c.what;
    EXPECT_EQ(room->camera()->target->mainTexture, Resources::Load<Texture>("Default/DefaultFaceAndroid")) << c.what;
    engine.Destroy(room->entity().root());
    Frame();
  }
}

TEST_F(FaceRoomHead, WithoutAFaceFileTheDefaultFaceIsShownAsAuthored) {
  LogCapture log;
  FaceRoomHeadRuntime* head = HeadOf(Spawn(kHead));
  Frame();
  Frame();
  ASSERT_TRUE(head->loaded());
  EXPECT_TRUE(log.Contains(
      "FACEROOM HEAD RUNTIME: Couldn't find saved face texture, using default Face from Resources ..."));
  EXPECT_FALSE(FaceRoomHeadRuntime::usingCustomFace);
  ASSERT_NE(head->face->sprite, nullptr);
  EXPECT_EQ(head->face->sprite->texture, Resources::Load<Texture>("Default/DefaultFace"));
  EXPECT_FALSE(head->face->flipY);
  EXPECT_NEAR(head->face->entity().localEulerAngles().z, 12, 1e-3);
  // No stored hair: the first hairstyle in the default shade.
  EXPECT_EQ(head->hair->sprite, Resources::Load<Sprite>("Hair/Hair1"));
  EXPECT_EQ(head->hair->color, (Color{0.15f, 0.15f, 0.15f, 1}));
}

TEST_F(FaceRoomHead, ANewHeadAfterTheLoaderDiedLoadsAgain) {
  // This head loads while there is no file. The face is saved afterwards, so the custom face at
  // the end can come from nothing but a fresh load.
  Entity* a = Spawn(kHead);
  Run(0.1);
  SaveFace();
  engine.Destroy(a);
  Frame();
  // The shared pointer empties itself once the loader is gone, which frees the role for the next
  // head.
  EXPECT_FALSE(FaceRoomHeadRuntime::com);
  FaceRoomHeadRuntime* b = HeadOf(Spawn(kHead));
  EXPECT_TRUE(b->isLoadingInstance());
  Run(0.1);
  EXPECT_TRUE(FaceRoomHeadRuntime::usingCustomFace);
}

TEST_F(FaceRoomHead, ACopyingHeadWaitsForALoader) {
  Entity* loaderEntity = Spawn(kHead);
  FaceRoomHeadRuntime* loader = HeadOf(loaderEntity);
  loader->SetEnabled(false);  // never starts loading
  FaceRoomHeadRuntime* copy = HeadOf(Spawn(kHead));
  // Far longer than a load takes in the other tests, so the copying head has had many frames in
  // which it could have given up waiting.
  Run(0.5);
  EXPECT_EQ(copy->face->sprite, Resources::Load<Sprite>("Default/DefaultFace"));  // still as authored
  loader->SetEnabled(true);
  Run(0.1);
  EXPECT_TRUE(loader->loaded());
  EXPECT_EQ(copy->face->sprite, loader->face->sprite);
}

TEST_F(FaceRoomHead, TheFetchDecodesOffTheMainThread) {
  SaveFace();
  // With synchronous mode off, the result arrives from another thread, and Wait must come before
  // isDone, error and image are read.
  FaceFetch::SetSynchronous(false);
  FaceFetch fetch(FaceFile::Url());
  fetch.Wait();
  EXPECT_TRUE(fetch.isDone());
  EXPECT_EQ(fetch.error(), "");
  ASSERT_TRUE(fetch.image());
  EXPECT_EQ(fetch.image()->width, 1280);

  FaceFetch missing("file://" + (dataDir / "none.png").string());
  missing.Wait();
  EXPECT_NE(missing.error(), "");
  // A web address has to end in an error as well, and Wait must return for it.
  FaceFetch web("https://example.com/FaceRoom.png");
  web.Wait();
  EXPECT_NE(web.error(), "");
}

// A head entity following `bone`, tracking `track`'s rotation.
struct Rig {
  Entity* bone;
  Entity* track;
  FaceRoomHeadRuntime* head;
};

// With withTrack false the track stays null, which is how the tests build a head without a level
// rotation. The entities are made by the engine and are not deleted here.
Rig MakeRig(Engine& engine, float yOffset, bool invert = false, bool withTrack = true) {
  Rig r;
  r.bone = engine.CreateEntity("Bone");
  r.track = withTrack ? engine.CreateEntity("Level Rotation") : nullptr;
  Entity* e = engine.CreateEntity("Head Runtime");
  r.head = e->AddComponent<FaceRoomHeadRuntime>();
  r.head->headTransform = r.bone;
  r.head->trackWorldRotation = r.track;
  r.head->yOffset = yOffset;
  r.head->invertOffsetAtStart = invert;
  r.head->Awake();  // fields set after the component was added: run creation again
  return r;
}

// Both limits are exclusive, so exactly 90 and 270 count as upright. Negative angles wrap round
// first: -90 is 270 and upright, while -91 is 269 and upside down.
TEST_F(FaceRoomHead, UpsideDownOnlyStrictlyBetween90And270Degrees) {
  Rig r = MakeRig(engine, 0.5f);
  struct Case {
    float degrees;
    bool upsideDown;
  };
  for (Case c : {Case{0, false}, Case{180, true}, Case{45, false}, Case{-45, false}, Case{315, false},
                 Case{90, false}, Case{270, false}, Case{-90, false}, Case{91, true}, Case{269, true},
                 Case{-91, true}}) {
    r.track->SetLocalEulerAngles({0, 0, c.degrees});
    EXPECT_EQ(r.head->IsPlayerUpsideDown(), c.upsideDown) << c.degrees;
  }
  // With nothing to track there is no upside down.
  r.head->trackWorldRotation = nullptr;
  EXPECT_FALSE(r.head->IsPlayerUpsideDown());
}

TEST_F(FaceRoomHead, FollowsTheHeadWithTheOffsetInvertedUpsideDown) {
  Rig r = MakeRig(engine, 0.5f);
  r.bone->SetPosition({1, 2, 3});
  Frame();
  // Upright the offset is added, 2 + 0.5 = 2.5; after the half turn it is subtracted, 2 - 0.5 =
  // 1.5.
  EXPECT_EQ(r.head->entity().position(), (Vec3{1, 2.5f, 3}));
  r.track->SetLocalEulerAngles({0, 0, 180});
  Frame();
  EXPECT_EQ(r.head->entity().position(), (Vec3{1, 1.5f, 3}));
}

TEST_F(FaceRoomHead, TurnsBackBy180WhenTheCopiedAngleIsAbove180) {
  Rig r = MakeRig(engine, 0);
  r.bone->SetEulerAngles({0, 0, 190});
  Frame();
  // 190 is above 180, so 180 is taken off and 10 remains. Exactly 180 is not above the limit and
  // stays, as does 30.
  EXPECT_NEAR(r.head->entity().eulerAngles().z, 10, 1e-3);
  r.bone->SetEulerAngles({0, 0, 180});
  Frame();
  EXPECT_NEAR(r.head->entity().eulerAngles().z, 180, 1e-3);
  r.bone->SetEulerAngles({0, 0, 30});
  Frame();
  EXPECT_NEAR(r.head->entity().eulerAngles().z, 30, 1e-3);
  // With the flag off the angle is copied as it is, and 190 remains 190.
  r.head->handleRotationFlipping = false;
  r.bone->SetEulerAngles({0, 0, 190});
  Frame();
  EXPECT_NEAR(r.head->entity().localEulerAngles().z, 190, 1e-3);
}

TEST_F(FaceRoomHead, InvertOffsetAtStartNeedsATrackedRotation) {
  // The sign is turned once during creation, from 0.5 to -0.5; without a tracked rotation the
  // request is ignored.
  EXPECT_FLOAT_EQ(MakeRig(engine, 0.5f, true, true).head->yOffset, -0.5f);
  EXPECT_FLOAT_EQ(MakeRig(engine, 0.5f, true, false).head->yOffset, 0.5f);
}

TEST_F(FaceRoomHead, WithoutAHeadTransformTheEntityStays) {
  Rig r = MakeRig(engine, 0.5f);
  // With no head to follow, the position set by hand must survive the frame, offset included.
  r.head->headTransform = nullptr;
  r.head->entity().SetPosition({4, 5, 0});
  Frame();
  EXPECT_EQ(r.head->entity().position(), (Vec3{4, 5, 0}));
}

}  // namespace
}  // namespace bq::test
