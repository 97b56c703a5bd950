#pragma once
// Templates and scenes are JSON entity trees:
//
//   { "name": "Saw", "id": "saw", "tag": "KillZombie", "layer": "Gameplay",
//     "active": true, "position": [0, 1.5], "rotation": 90, "scale": [1, 1],
//     "components": [ { "type": "SawController", "speed": 2 } ],
//     "children": [ ... ] }
//
// A node may instead start from another template and adjust it:
//   { "template": "Prefabs/Pieces/Box", "id": "b1", "position": [1, 0],
//     "components": [ { "type": "BoxController", "boxType": "Explosive" } ] }
// Its component entries change the fields of the template's component of that
// type (or add one); its children are added to the template's root.
//
// Entity references are "#id" or "#id/child/path" and point inside the same
// file (and inside the same copy when a template is instantiated). A scene
// file is { "settings": {...}, "entities": [ nodes ] }.
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace bq {

class Template {
 public:
  std::string path;  ///< shown in error messages
  /// The file's JSON (files that read it include <nlohmann/json.hpp>).
  const nlohmann::json& root() const { return *root_; }

  /// Reads and parses a file; nullptr (logged) when it is not valid JSON.
  static std::shared_ptr<Template> FromFile(const std::filesystem::path& file, std::string displayPath);
  static std::shared_ptr<Template> FromJson(nlohmann::json root, std::string displayPath);
  /// Makes templates loadable as resources (".json" files).
  static void RegisterResourceLoader();

 private:
  std::shared_ptr<const nlohmann::json> root_;
};

}  // namespace bq
