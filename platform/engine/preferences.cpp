#include "platform/engine/preferences.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/engine/log.h"

namespace fs = std::filesystem;

namespace bq {
namespace {
struct PrefState {
  fs::path file;
  std::map<std::string, std::variant<int, float, std::string>, std::less<>> values;
};
PrefState& State() {
  static PrefState s;
  return s;
}

void MoveAside(const fs::path& file, const std::string& why) {
  fs::path aside;
  for (int i = 0;; ++i) {
    aside = file;
    aside += i == 0 ? ".corrupt" : ".corrupt." + std::to_string(i);
    if (!fs::exists(aside)) break;
  }
  std::error_code ec;
  fs::rename(file, aside, ec);
  Log::Warning("PREFERENCES: " + file.string() + " could not be read (" + why + "); kept as " + aside.string() +
               ", starting with defaults");
}

bool ReadStore(const fs::path& file, PrefState& s) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return true;  // no file yet: an empty store
  std::stringstream buf;
  buf << in.rdbuf();
  auto j = nlohmann::json::parse(buf.str(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    MoveAside(file, "not valid JSON");
    return false;
  }
  for (auto it = j.begin(); it != j.end(); ++it) {
    const auto& v = it.value();
    if (v.is_number_integer()) {
      s.values[it.key()] = v.get<int>();
    } else if (v.is_number_float()) {
      s.values[it.key()] = v.get<float>();
    } else if (v.is_object() && v.contains("s") && v["s"].is_string()) {
      s.values[it.key()] = v["s"].get<std::string>();
    } else {
      s.values.clear();
      MoveAside(file, "bad value for '" + it.key() + "'");
      return false;
    }
  }
  return true;
}
}  // namespace

std::map<std::string, Preferences::Value, std::less<>>& Preferences::Values() { return State().values; }

void Preferences::Open(const fs::path& file) {
  PrefState& s = State();
  s.file = file;
  s.values.clear();
  ReadStore(file, s);
}

void Preferences::OpenInMemory() {
  State().file.clear();
  State().values.clear();
}

const fs::path& Preferences::File() { return State().file; }

int Preferences::GetInt(std::string_view key, int def) {
  auto it = Values().find(key);
  return it != Values().end() && std::holds_alternative<int>(it->second) ? std::get<int>(it->second) : def;
}

float Preferences::GetFloat(std::string_view key, float def) {
  auto it = Values().find(key);
  return it != Values().end() && std::holds_alternative<float>(it->second) ? std::get<float>(it->second) : def;
}

std::string Preferences::GetString(std::string_view key, std::string_view def) {
  auto it = Values().find(key);
  return it != Values().end() && std::holds_alternative<std::string>(it->second) ? std::get<std::string>(it->second)
                                                                                 : std::string(def);
}

void Preferences::SetInt(std::string_view key, int value) { Values()[std::string(key)] = value; }
void Preferences::SetFloat(std::string_view key, float value) { Values()[std::string(key)] = value; }
void Preferences::SetString(std::string_view key, std::string_view value) { Values()[std::string(key)] = std::string(value); }
bool Preferences::HasKey(std::string_view key) { return Values().find(key) != Values().end(); }
void Preferences::DeleteKey(std::string_view key) {
  if (auto it = Values().find(key); it != Values().end()) Values().erase(it);
}
void Preferences::DeleteAll() { Values().clear(); }

bool Preferences::Save() {
  const fs::path& file = State().file;
  if (file.empty()) return true;
  nlohmann::json j = nlohmann::json::object();
  for (auto& [k, v] : Values()) {
    if (auto* i = std::get_if<int>(&v)) j[k] = *i;
    else if (auto* f = std::get_if<float>(&v)) j[k] = static_cast<double>(*f);
    else j[k] = {{"s", std::get<std::string>(v)}};
  }
  // Floats are written with a decimal point so they read back as floats.
  std::string text = j.dump(1);
  std::string why = WriteFileAtomically(file, text);
  if (!why.empty()) {
    Log::Error("PREFERENCES: could not save " + file.string() + ": " + why);
    return false;
  }
  return true;
}

std::string WriteFileAtomically(const fs::path& file, std::string_view bytes) {
  std::error_code ec;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  fs::path tmp = file;
  tmp += ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return std::strerror(errno);
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      std::string why = std::strerror(errno);
      ::close(fd);
      ::unlink(tmp.c_str());
      return why;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    std::string why = std::strerror(errno);
    ::unlink(tmp.c_str());
    return why;
  }
  if (::rename(tmp.c_str(), file.c_str()) != 0) {
    std::string why = std::strerror(errno);
    ::unlink(tmp.c_str());
    return why;
  }
  fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return "";
}

}  // namespace bq
