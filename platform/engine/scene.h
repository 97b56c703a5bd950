#pragma once
// A loaded scene: its name and the settings block of its file (gravity and
// the like, read by the systems that need them).
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace bq {

class Scene {
 public:
  explicit Scene(std::string n) : name(std::move(n)) {}
  std::string name;
  /// The settings object (files that read it include <nlohmann/json.hpp>).
  const nlohmann::json& settings() const;
  void SetSettings(nlohmann::json settings);

 private:
  std::shared_ptr<const nlohmann::json> settings_;
};

}  // namespace bq
