#include "faceroom/face_image/face_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "platform/engine/log.h"
#include "platform/engine/paths.h"
#include "platform/engine/preferences.h"

namespace {

class FaceFileTest : public ::testing::Test {
 protected:
  FaceFileTest() {
    // The process id and the test name keep runs at the same time out of each other's files.
    dir = std::filesystem::temp_directory_path() /
          ("bq_facefile_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
    bq::Paths::SetDataDir(dir / "data");
  }
  ~FaceFileTest() override {
    // The error_code form does not throw on a file system error, which matters in a destructor.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  static std::vector<uint8_t> Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  std::filesystem::path dir;
};

TEST_F(FaceFileTest, SavesInTheDataFolderAndLoadsBack) {
  EXPECT_EQ(FaceFile::Path(), dir / "data" / "FaceRoom.png");
  EXPECT_EQ(FaceFile::Url(), "file://" + (dir / "data" / "FaceRoom.png").string());
  std::string error;
  EXPECT_FALSE(FaceFile::Load(&error));  // no file yet
  EXPECT_FALSE(error.empty());

  FaceImage face(1280, 960, {10, 20, 30, 40});
  // One odd pixel in the last row shows whether rows come back in the right order, which a plain
  // fill could not.
  face.SetPixel(3, 959, {1, 2, 3, 4});
  auto bytes = face.EncodePng();
  EXPECT_EQ(FaceFile::Save(bytes), "");
  EXPECT_EQ(Read(FaceFile::Path()), bytes);
  auto loaded = FaceFile::Load();
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->pixels, face.pixels);

  // A second save replaces the file.
  FaceImage other(1280, 960, {200, 0, 0, 255});
  auto otherBytes = other.EncodePng();
  EXPECT_EQ(FaceFile::Save(otherBytes), "");
  EXPECT_EQ(Read(FaceFile::Path()), otherBytes);
  // No temporary file may be left beside the saved one.
  EXPECT_FALSE(std::filesystem::exists(dir / "data" / "FaceRoom.png.tmp"));
}

TEST_F(FaceFileTest, FailedWriteReturnsAndLogsTheReason) {
  // A folder stands where the file would go, so it cannot be replaced.
  std::filesystem::create_directories(dir / "data" / "FaceRoom.png" / "keep");
  bq::LogCapture log;
  std::vector<uint8_t> bytes = {1, 2, 3};
  std::string why = FaceFile::Save(bytes);
  EXPECT_FALSE(why.empty());
  EXPECT_TRUE(log.Contains(bq::LogLevel::Error, "FACEROOM 2D: Could not save the face to " + FaceFile::Path().string() + ": " + why));
  EXPECT_EQ(FaceFile::Save({}), "no image to save");

  // Without a data folder (it lies under a plain file) nothing is written anywhere.
  { std::ofstream(dir / "blocker") << "x"; }
  // No folder can be created beneath a plain file, whatever rights the user running the test has.
  bq::Paths::SetDataDir(dir / "blocker" / "data");
  EXPECT_TRUE(FaceFile::Path().empty());
  why = FaceFile::Save(bytes);
  EXPECT_NE(why.find("no data folder"), std::string::npos) << why;
  // Path() is empty here, so the message gives the bare file name.
  EXPECT_TRUE(log.Contains(bq::LogLevel::Error, "FACEROOM 2D: Could not save the face to FaceRoom.png: " + why));
}

// While the game writes saves in the background the face goes to the save
// writer: whatever reads or deletes the face file waits for it first.
TEST_F(FaceFileTest, AFaceSavedInTheBackgroundIsWaitedForByItsReaders) {
  FaceImage face(1280, 960, {10, 20, 30, 40});
  auto bytes = face.EncodePng();
  bq::Preferences::WriteInBackground(true);
  EXPECT_EQ(FaceFile::Save(bytes), "");
  auto loaded = FaceFile::Load();
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->pixels, face.pixels);
  EXPECT_EQ(FaceFile::Save(bytes), "");
  EXPECT_EQ(FaceFile::Forget(), "");
  bq::Preferences::WriteInBackground(false);  // waits for anything still written
  EXPECT_FALSE(std::filesystem::exists(FaceFile::Path())) << "a save landed after the face was forgotten";

  // A failure is told with the same words, at the next flush.
  std::filesystem::create_directories(dir / "data" / "FaceRoom.png" / "keep");
  bq::LogCapture log;
  bq::Preferences::WriteInBackground(true);
  EXPECT_EQ(FaceFile::Save(bytes), "");
  EXPECT_FALSE(bq::Preferences::Flush());
  EXPECT_TRUE(log.Contains(bq::LogLevel::Error, "FACEROOM 2D: Could not save the face to " + FaceFile::Path().string()));
  bq::Preferences::WriteInBackground(false);
}

}  // namespace
