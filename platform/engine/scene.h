#pragma once
// A loaded scene: its name and the settings block of its file (gravity and
// the like, read by the systems that need them).
#include <string>

#include <nlohmann/json.hpp>

namespace bq {

class Scene {
 public:
  explicit Scene(std::string n) : name(std::move(n)) {}
  std::string name;
  nlohmann::json settings = nlohmann::json::object();
};

}  // namespace bq
