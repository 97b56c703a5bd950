#pragma once
// A folder of its own for one test: under the system's temporary folder, named after the
// test, the process and a counter (so test programs running at the same time never share
// one), created empty and removed with everything in it when the test ends.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

namespace bq::test {

class ScratchDir {
 public:
  explicit ScratchDir(std::string tag = "") {
    static std::atomic<int> counter{0};
    if (tag.empty())
      if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info())
        tag = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : tag)
      if (c == '/' || c == ' ') c = '_';
    path_ = std::filesystem::temp_directory_path() /
            ("brisquel-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
    std::filesystem::create_directories(path_, ec);
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

}  // namespace bq::test
