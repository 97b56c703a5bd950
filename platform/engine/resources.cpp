#include "platform/engine/resources.h"

#include <algorithm>
#include <set>

#include "platform/engine/log.h"

namespace fs = std::filesystem;

namespace bq {
namespace {
struct ResourceState {
  fs::path assets;  // set by the program (or a test) before anything is loaded
  // The Resources folder with every link resolved, made once per assets root
  // (again while the folder does not exist yet: a test may make it later).
  fs::path canonicalRoot;
  bool canonicalRootFinal = false;
  std::map<std::type_index, Resources::TypeLoader> loaders;
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache;
  // IsSafePath's answers under this root: every resource field of every
  // template instantiated asks again, and each answer follows every link of
  // the path on the disk.
  std::map<std::string, bool, std::less<>> safePaths;
};
}  // namespace

static ResourceState& State() {
  static ResourceState s;
  return s;
}

void Resources::SetAssetsRoot(const fs::path& assets) {
  // Setting the folder already in use keeps what is loaded from it: every
  // game test sets it, and reloading music and art each time costs seconds.
  if (State().assets == assets) return;
  State().assets = assets;
  State().canonicalRoot.clear();
  State().canonicalRootFinal = false;
  State().cache.clear();
  State().safePaths.clear();
}

const fs::path& Resources::AssetsRoot() { return State().assets; }

namespace {

// Relative, no "..", no "\\", no drive, no root, no NUL.
bool IsSafeName(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
      path.find(':') != std::string_view::npos || path.find('\0') != std::string_view::npos)
    return false;
  for (auto& part : fs::path(std::string(path)))
    if (part == "..") return false;
  return true;
}

const fs::path& CanonicalRoot() {
  ResourceState& s = State();
  if (!s.canonicalRootFinal) {
    std::error_code ec;
    fs::path root = s.assets / "Resources";
    s.canonicalRoot = fs::weakly_canonical(root, ec);
    if (ec) s.canonicalRoot = root.lexically_normal();
    s.canonicalRootFinal = !ec && fs::is_directory(root, ec);
  }
  return s.canonicalRoot;
}

// Whether `resolved` (every link followed) lies inside the Resources folder.
bool IsInsideRoot(const fs::path& resolved) {
  const fs::path& root = CanonicalRoot();
  auto [rootEnd, at] = std::mismatch(root.begin(), root.end(), resolved.begin(), resolved.end());
  return rootEnd == root.end();
}

}  // namespace

bool Resources::IsSafePath(std::string_view path) {
  auto& known = State().safePaths;
  if (auto it = known.find(path); it != known.end()) return it->second;
  bool safe = IsSafeName(path);
  if (safe) {
    // A link inside the folder must not lead out of it either.
    std::error_code ec;
    fs::path full = fs::weakly_canonical(ResourcesRoot() / std::string(path), ec);
    safe = !ec && IsInsideRoot(full);
  }
  // Kept once the folder exists (a test may make it after asking).
  if (State().canonicalRootFinal) known.emplace(path, safe);
  return safe;
}

bool Resources::IsSafeScene(std::string_view name) {
  if (!IsSafeName(name)) return false;
  std::error_code ec;
  fs::path scenes = fs::weakly_canonical(AssetsRoot() / "Scenes", ec);
  if (ec) return false;
  fs::path full = fs::weakly_canonical(AssetsRoot() / "Scenes" / (std::string(name) + ".json"), ec);
  if (ec) return false;
  auto [scenesEnd, at] = std::mismatch(scenes.begin(), scenes.end(), full.begin(), full.end());
  return scenesEnd == scenes.end();
}

std::optional<fs::path> Resources::Resolve(std::string_view path, const std::vector<std::string>& extensions) {
  bool refused = false;
  return ResolveChecked(path, extensions, refused);
}

std::optional<fs::path> Resources::ResolveChecked(std::string_view path, const std::vector<std::string>& extensions,
                                                  bool& refused) {
  refused = !IsSafeName(path);
  if (refused) return std::nullopt;
  for (auto& ext : extensions) {
    fs::path f = ResourcesRoot() / (std::string(path) + ext);
    std::error_code ec;
    if (!fs::is_regular_file(f, ec)) continue;
    // The file itself, with its extension, may be a link (or lie under one):
    // follow every link and refuse what ends up outside.
    fs::path real = fs::canonical(f, ec);
    if (ec || !IsInsideRoot(real)) {
      refused = true;
      return std::nullopt;
    }
    return f;
  }
  return std::nullopt;
}

void Resources::RegisterErased(std::type_index type, TypeLoader loader) { State().loaders[type] = std::move(loader); }

std::shared_ptr<void> Resources::LoadErased(std::type_index type, std::string_view path, bool logMissing, bool& refused) {
  ResourceState& s = State();
  auto key = std::make_pair(type, std::string(path));
  if (auto it = s.cache.find(key); it != s.cache.end()) return it->second;
  auto refuse = [&] {
    refused = true;
    Log::Error("RESOURCES: refused path '" + std::string(path) + "': it must stay inside the Resources folder");
    return nullptr;
  };
  if (!IsSafeName(path)) return refuse();
  auto loader = s.loaders.find(type);
  if (loader == s.loaders.end()) {
    Log::Error("RESOURCES: no loader for the type of '" + std::string(path) + "'");
    return nullptr;
  }
  auto file = ResolveChecked(path, loader->second.extensions, refused);
  if (refused) return refuse();
  if (!file) {
    if (logMissing) Log::Warning("RESOURCES: not found: " + std::string(path));
    return nullptr;
  }
  auto res = loader->second.load(*file, path);
  if (!res) {
    Log::Error("RESOURCES: could not load " + file->string());
    return nullptr;
  }
  s.cache[key] = res;
  return res;
}

std::vector<std::string> Resources::ListErased(std::type_index type, std::string_view folder) {
  std::set<std::string> names;
  auto loader = State().loaders.find(type);
  if (loader == State().loaders.end() || !IsSafePath(folder)) return {};
  std::error_code ec;
  for (auto& entry : fs::directory_iterator(ResourcesRoot() / std::string(folder), ec)) {
    if (!entry.is_regular_file()) continue;
    std::string file = entry.path().filename().string();
    for (auto& ext : loader->second.extensions)
      if (file.size() > ext.size() && file.compare(file.size() - ext.size(), ext.size(), ext) == 0)
        names.insert(file.substr(0, file.size() - ext.size()));
  }
  return {names.begin(), names.end()};
}

void Resources::UnloadUnusedAssets() {
  auto& cache = State().cache;
  for (auto it = cache.begin(); it != cache.end();)
    it = it->second.use_count() == 1 ? cache.erase(it) : std::next(it);
}

void Resources::ClearCache() { State().cache.clear(); }

}  // namespace bq
