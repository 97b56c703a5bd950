#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

#include "tests/render/render_fixture.h"

namespace bq::test {
namespace {

namespace fs = std::filesystem;

// The demo scene: the game's own art under a gameplay camera and a button
// under the interface camera.
class SceneTest : public RenderTest {
 public:
  SceneTest() {
    root = fs::temp_directory_path() / ("bq_render_scene_" + std::to_string(::getpid()));
    fs::create_directories(root / "Scenes");
    fs::copy_file(fs::path(BRISQUEL_SOURCE_ASSETS).parent_path() / "tests/render/scenes/RenderDemo.json",
                  root / "Scenes/RenderDemo.json", fs::copy_options::overwrite_existing);
    fs::create_directory_symlink(fs::path(BRISQUEL_SOURCE_ASSETS) / "Resources", root / "Resources");
    Resources::SetAssetsRoot(root);
    Resources::ClearCache();
  }
  ~SceneTest() override {
    Resources::ClearCache();
    Resources::SetAssetsRoot(BRISQUEL_SOURCE_ASSETS);
    fs::remove_all(root);
  }
  fs::path root;
};

TEST_F(SceneTest, DemoSceneDrawsItsArtAndInterface) {
  LogCapture log;
  ASSERT_TRUE(engine.LoadSceneNow("RenderDemo"));
  EXPECT_FALSE(log.Contains(LogLevel::Error, "")) << (log.Lines().empty() ? "" : log.Lines()[0].text);
  EXPECT_NE(Camera::main(), nullptr);
  Draw();
  EXPECT_EQ(render->lastDrawCount(), 9);  // eight under the gameplay camera, one under the interface camera
  // The background covers the gameplay camera's clear colour everywhere.
  int clearColour = 0;
  for (int y = 0; y < 200; y += 10)
    for (int x = 0; x < 200; x += 10) clearColour += At(x, y) == Rgba{51, 77, 115, 255};
  EXPECT_EQ(clearColour, 0);
  // The play button (interface camera) is green in the top-right corner.
  Rgba button = At(185, 180);
  EXPECT_GT(button[1], button[0]);
  EXPECT_GT(button[1], button[2]);
}

}  // namespace
}  // namespace bq::test
