#pragma once
// A headless engine for a test: an empty scene, an in-memory preferences
// store, and helpers that advance game time by whole frames.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/preferences.h"
#include "platform/engine/resources.h"
#include "platform/engine/template.h"
#include "platform/engine/time.h"

namespace bq::test {

class EngineTest : public ::testing::Test {
 protected:
  EngineTest() {
    Preferences::OpenInMemory();
    Log::SetConsole(false, false);  // tests read the log through LogCapture
    Resources::SetAssetsRoot(BRISQUEL_SOURCE_ASSETS);
    Template::RegisterResourceLoader();
  }
  /// Advances `seconds` of unscaled time in frames of 1/60 s (or `frame`).
  void Run(double seconds, int64_t frameMicros = 16667) { engine.RunFor(seconds, frameMicros); }
  void Frame(int64_t frameMicros = 16667) { engine.Tick(frameMicros); }
  std::shared_ptr<Template> Parse(const char* json, const char* name = "test.json") {
    return Template::FromJson(nlohmann::json::parse(json), name);
  }
  Engine engine;
};

}  // namespace bq::test
