#pragma once
// Resources by path ("Prefabs/Levels/Level_3", "Sounds/snd_break") from the
// assets' Resources folder. Each resource type registers a loader with the
// file extensions it reads; loads are cached and return empty (with a log
// line) when nothing is found. Paths never leave the Resources folder.
#include <any>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace bq {

class Resources {
 public:
  template <class T>
  using Loader = std::function<std::shared_ptr<T>(const std::filesystem::path& file, std::string_view resourcePath)>;

  /// The assets folder; resources live in its "Resources" subfolder. A new
  /// folder drops the cache; setting the folder in use again keeps it.
  static void SetAssetsRoot(const std::filesystem::path& assets);
  static const std::filesystem::path& AssetsRoot();
  static std::filesystem::path ResourcesRoot() { return AssetsRoot() / "Resources"; }

  /// Whether a path from data is acceptable: relative, no "..", no "\\", no
  /// drive or root, and inside the Resources folder once resolved.
  static bool IsSafePath(std::string_view path);
  /// Whether a scene name is acceptable: safe as above, and its file
  /// (Scenes/<name>.json) inside the Scenes folder once every link is followed.
  static bool IsSafeScene(std::string_view name);
  /// The file for a resource path with one of the extensions, if it exists
  /// and lies inside the Resources folder once every link is followed.
  static std::optional<std::filesystem::path> Resolve(std::string_view path, const std::vector<std::string>& extensions);
  /// Resolve, telling a refused path (unsafe, or a link that leads outside)
  /// apart from a missing one.
  static std::optional<std::filesystem::path> ResolveChecked(std::string_view path,
                                                             const std::vector<std::string>& extensions, bool& refused);

  template <class T>
  static void RegisterLoader(std::vector<std::string> extensions, Loader<T> loader);

  /// Loads (or returns the cached) resource. Empty when missing (logged) or
  /// refused (an unsafe path, logged as an error).
  template <class T>
  static std::shared_ptr<T> Load(std::string_view path);
  /// Like Load, without logging a missing resource.
  template <class T>
  static std::shared_ptr<T> TryLoad(std::string_view path);
  /// Every resource of type T directly inside a folder, sorted by name.
  template <class T>
  static std::vector<std::pair<std::string, std::shared_ptr<T>>> LoadAll(std::string_view folder);

  /// Drops cached resources that nothing else holds.
  static void UnloadUnusedAssets();
  static void ClearCache();

 public:
  struct TypeLoader {
    std::vector<std::string> extensions;
    std::function<std::shared_ptr<void>(const std::filesystem::path&, std::string_view)> load;
  };

 private:
  static std::shared_ptr<void> LoadErased(std::type_index type, std::string_view path, bool logMissing, bool& refused);
  static std::vector<std::string> ListErased(std::type_index type, std::string_view folder);
  static void RegisterErased(std::type_index type, TypeLoader loader);
};

template <class T>
void Resources::RegisterLoader(std::vector<std::string> extensions, Loader<T> loader) {
  RegisterErased(typeid(T), {std::move(extensions), [loader](const std::filesystem::path& f, std::string_view p) {
                               return std::static_pointer_cast<void>(loader(f, p));
                             }});
}

template <class T>
std::shared_ptr<T> Resources::Load(std::string_view path) {
  bool refused = false;
  return std::static_pointer_cast<T>(LoadErased(typeid(T), path, true, refused));
}

template <class T>
std::shared_ptr<T> Resources::TryLoad(std::string_view path) {
  bool refused = false;
  return std::static_pointer_cast<T>(LoadErased(typeid(T), path, false, refused));
}

template <class T>
std::vector<std::pair<std::string, std::shared_ptr<T>>> Resources::LoadAll(std::string_view folder) {
  std::vector<std::pair<std::string, std::shared_ptr<T>>> out;
  for (auto& name : ListErased(typeid(T), folder)) {
    std::string p = std::string(folder);
    if (!p.empty() && p.back() != '/') p += '/';
    if (auto r = TryLoad<T>(p + name)) out.emplace_back(name, r);
  }
  return out;
}

template <class T>
std::shared_ptr<T> LoadResourceForField(std::string_view path, std::string& err, bool& refused) {
  refused = false;
  if (!Resources::IsSafePath(path)) {
    refused = true;
    err = "refused resource path '" + std::string(path) + "' (it must stay inside the Resources folder)";
    return nullptr;
  }
  return Resources::Load<T>(path);
}

}  // namespace bq
