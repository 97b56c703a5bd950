#include "platform/engine/preferences.h"

#include <fcntl.h>
#include <unistd.h>

#include <signal.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/background_task.h"
#include "platform/engine/file_read.h"
#include "platform/engine/data_sync.h"
#include "platform/engine/log.h"

namespace fs = std::filesystem;

namespace bq {
namespace {
struct PrefState {
  fs::path file;
  std::map<std::string, std::variant<int, float, std::string>, std::less<>> values;
  // Why the file must not be written (it exists but could not be read, or
  // another instance holds the data folder); empty when saving is fine.
  std::string noSaveReason;
};
PrefState& State() {
  static PrefState s;
  return s;
}

// The thread that writes files handed over by WriteFileInBackground (the
// store's saves while background writing is on), in the order they came. A
// save holds the whole file, so only the newest text of a file not yet
// started needs writing: it replaces the one waiting. Errors are kept for the
// main thread to log (the log is not shared between threads).
class FileWriter {
 public:
  ~FileWriter() { Stop(); }

  void Hand(fs::path file, std::string text, std::string failure) {
    std::unique_lock lock(mutex_);
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    auto same = std::find_if(waiting_.begin(), waiting_.end(), [&](const Job& j) { return j.file == file; });
    if (same != waiting_.end()) {
      same->text = std::move(text);
      same->failure = std::move(failure);
    } else {
      waiting_.push_back({std::move(file), std::move(text), std::move(failure)});
    }
    wake_.notify_one();
  }

  // Waits until `file` (every file when empty) is neither waiting nor being written.
  void Wait(const fs::path& file) {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [&] { return !Busy(file); });
  }

  // The errors since the last call.
  std::vector<std::string> Errors() {
    std::unique_lock lock(mutex_);
    return std::exchange(errors_, {});
  }

  void Stop() {
    {
      std::unique_lock lock(mutex_);
      idle_.wait(lock, [this] { return !Busy({}); });
      stop_ = true;
      wake_.notify_one();
    }
    if (thread_.joinable()) thread_.join();
  }

 private:
  struct Job {
    fs::path file;
    std::string text, failure;
  };

  bool Busy(const fs::path& file) const {
    if (file.empty()) return !waiting_.empty() || writing_;
    if (writing_ && writingFile_ == file) return true;
    return std::any_of(waiting_.begin(), waiting_.end(), [&](const Job& j) { return j.file == file; });
  }

  void Run() {
    std::unique_lock lock(mutex_);
    while (true) {
      wake_.wait(lock, [this] { return stop_ || !waiting_.empty(); });
      if (waiting_.empty()) return;  // stopping, with nothing left to write
      Job job = std::move(waiting_.front());
      waiting_.erase(waiting_.begin());
      writing_ = true;
      writingFile_ = job.file;
      lock.unlock();
      std::string why = WriteFileAtomically(job.file, job.text);
      lock.lock();
      writing_ = false;
      writingFile_.clear();
      if (!why.empty()) errors_.push_back(job.failure + why);
      idle_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::vector<Job> waiting_;
  bool writing_ = false, stop_ = false;
  fs::path writingFile_;
  std::vector<std::string> errors_;
  std::thread thread_;
};

FileWriter& Writer() {
  static FileWriter w;
  return w;
}

bool inBackground = false;

fs::path FreeName(const fs::path& file, const std::string& suffix) {
  fs::path aside;
  std::error_code ec;
  for (int i = 0;; ++i) {
    aside = file;
    aside += i == 0 ? suffix : suffix + "." + std::to_string(i);
    if (!fs::exists(fs::symlink_status(aside, ec))) return aside;
  }
}

void MoveAside(const fs::path& file, const std::string& why) {
  fs::path aside = FreeName(file, ".corrupt");
  std::error_code ec;
  fs::rename(file, aside, ec);
  if (ec) {
    // The file stays where it is, and is not overwritten: the folder may be
    // read-only, and the next launch should see the same file again.
    State().noSaveReason = file.string() + " could not be read (" + why + ") nor moved aside (" + ec.message() + ")";
    Log::Error("PREFERENCES: " + State().noSaveReason + "; progress will not be saved");
    return;
  }
  Log::Warning("PREFERENCES: " + file.string() + " could not be read (" + why + "); kept as " + aside.string() +
               ", starting with defaults");
}

// A copy of the file as it was, beside it, before values it held are dropped.
void KeepCopy(const fs::path& file, const std::string& text) {
  fs::path copy = FreeName(file, ".corrupt");
  std::string why = WriteFileAtomically(copy, text);
  if (why.empty()) Log::Warning("PREFERENCES: the file as it was is kept as " + copy.string());
}

// Numbers become int or float values; only what reads back exactly is kept.
bool ReadNumber(const nlohmann::json& v, std::variant<int, float, std::string>& out) {
  if (v.is_number_integer()) {
    if (v.is_number_unsigned()) {
      auto u = v.get<uint64_t>();
      if (u > uint64_t(std::numeric_limits<int>::max())) return false;
      out = static_cast<int>(u);
      return true;
    }
    auto i = v.get<int64_t>();
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(i);
    return true;
  }
  double d = v.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > double(std::numeric_limits<float>::max())) return false;
  out = static_cast<float>(d);
  return true;
}

bool ReadStore(const fs::path& file, PrefState& s) {
  std::string text;
  FileReadResult read = ReadWholeFile(file, text);
  if (read.missing()) return true;  // no file yet: an empty store
  if (!read.ok()) {
    // There but unreadable (no permission, another owner, a folder): never
    // replace it, or one launch would turn all progress into an empty file.
    s.noSaveReason = read.error;
    Log::Error("PREFERENCES: cannot read " + read.error + "; progress will not be saved until it can be read");
    return false;
  }
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    if (text.empty()) return true;  // an empty file is an empty store
    MoveAside(file, "not valid JSON");
    return false;
  }
  std::vector<std::string> dropped;
  for (auto it = j.begin(); it != j.end(); ++it) {
    const auto& v = it.value();
    std::variant<int, float, std::string> value;
    bool ok = false;
    if (v.is_number()) {
      ok = ReadNumber(v, value);
    } else if (v.is_object() && v.size() == 1 && v.contains("s") && v["s"].is_string()) {
      value = v["s"].get<std::string>();
      ok = true;
    }
    if (ok) s.values[it.key()] = std::move(value);
    else dropped.push_back(it.key());
  }
  if (!dropped.empty()) {
    std::string keys;
    for (auto& k : dropped) keys += (keys.empty() ? "'" : ", '") + k + "'";
    Log::Warning("PREFERENCES: " + file.string() + ": dropped unreadable value" + (dropped.size() > 1 ? "s" : "") +
                 " of " + keys + "; every other value is kept");
    KeepCopy(file, text);
  }
  return true;
}

// Removes temporary files of saves that never finished (their process died).
void RemoveStaleTemporaries(const fs::path& file) {
  std::error_code ec;
  fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
  std::string prefix = file.filename().string() + ".tmp.";
  for (auto& entry : fs::directory_iterator(dir, ec)) {
    std::string name = entry.path().filename().string();
    if (name.rfind(prefix, 0) != 0) continue;
    long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
    if (pid <= 0 || (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)) fs::remove(entry.path(), ec);
  }
}
}  // namespace

std::map<std::string, Preferences::Value, std::less<>>& Preferences::Values() { return State().values; }

void Preferences::Open(const fs::path& file, std::string noSaveReason) {
  Flush();  // a save of the store open until now is finished first
  PrefState& s = State();
  s.file = file;
  s.values.clear();
  s.noSaveReason = std::move(noSaveReason);
  if (s.noSaveReason.empty()) RemoveStaleTemporaries(file);
  ReadStore(file, s);
}

void Preferences::OpenInMemory() {
  Flush();
  State().file.clear();
  State().values.clear();
  State().noSaveReason.clear();
}

const std::string& Preferences::NoSaveReason() { return State().noSaveReason; }

const fs::path& Preferences::File() { return State().file; }

int Preferences::GetInt(std::string_view key, int def) {
  auto it = Values().find(key);
  if (it == Values().end()) return def;
  if (auto* i = std::get_if<int>(&it->second)) return *i;
  // A whole number written as 3.0 (by hand, or by another tool) is still 3.
  if (auto* f = std::get_if<float>(&it->second))
    if (*f == std::trunc(*f) && std::fabs(*f) < 2147483520.0f) return static_cast<int>(*f);
  return def;
}

float Preferences::GetFloat(std::string_view key, float def) {
  auto it = Values().find(key);
  if (it == Values().end()) return def;
  if (auto* f = std::get_if<float>(&it->second)) return *f;
  if (auto* i = std::get_if<int>(&it->second)) return static_cast<float>(*i);
  return def;
}

std::string Preferences::GetString(std::string_view key, std::string_view def) {
  auto it = Values().find(key);
  return it != Values().end() && std::holds_alternative<std::string>(it->second) ? std::get<std::string>(it->second)
                                                                                 : std::string(def);
}

void Preferences::SetInt(std::string_view key, int value) { Values()[std::string(key)] = value; }
void Preferences::SetFloat(std::string_view key, float value) {
  // JSON has no NaN or infinity: such a value would be saved as null and
  // could not be read back. The key keeps its old value.
  if (!std::isfinite(value)) {
    Log::Error("PREFERENCES: refused to store " + std::to_string(value) + " under '" + std::string(key) + "'");
    return;
  }
  Values()[std::string(key)] = value;
}
void Preferences::SetString(std::string_view key, std::string_view value) {
  // The file is JSON, which holds UTF-8 only: other bytes could not be saved.
  try {
    (void)nlohmann::json(value).dump();
  } catch (const nlohmann::json::exception&) {
    Log::Error("PREFERENCES: refused to store a text that is not UTF-8 under '" + std::string(key) + "'");
    return;
  }
  Values()[std::string(key)] = std::string(value);
}
bool Preferences::HasKey(std::string_view key) { return Values().find(key) != Values().end(); }
void Preferences::DeleteKey(std::string_view key) {
  if (auto it = Values().find(key); it != Values().end()) Values().erase(it);
}
void Preferences::DeleteAll() { Values().clear(); }

namespace {
bool LogWriterErrors(bool wait) {
  if (wait) Writer().Wait({});
  bool ok = true;
  for (const std::string& error : Writer().Errors()) {
    Log::Error(error);
    ok = false;
  }
  return ok;
}
}  // namespace

bool Preferences::Flush() { return LogWriterErrors(true); }

void Preferences::WriteInBackground(bool on) {
  if (!on) Flush();
  inBackground = on && CanStartThreads();
}

bool Preferences::WritesInBackground() { return inBackground; }

void WriteFileInBackground(const fs::path& file, std::string bytes, std::string failure) {
  if (!inBackground) {
    if (std::string why = WriteFileAtomically(file, bytes); !why.empty()) Log::Error(failure + why);
    return;
  }
  Writer().Hand(file, std::move(bytes), std::move(failure));
}

void WaitForBackgroundWrite(const fs::path& file) { Writer().Wait(file); }

bool Preferences::Save() {
  const fs::path& file = State().file;
  // An earlier save that failed on the writer is told now; a save written
  // here waits for the writer, so an older text never lands over it.
  LogWriterErrors(!inBackground);
  if (file.empty()) return true;
  if (!State().noSaveReason.empty()) {
    Log::Warning("PREFERENCES: not saved: " + State().noSaveReason);
    return false;
  }
  nlohmann::json j = nlohmann::json::object();
  for (auto& [k, v] : Values()) {
    if (auto* i = std::get_if<int>(&v)) j[k] = *i;
    else if (auto* f = std::get_if<float>(&v)) j[k] = static_cast<double>(*f);
    else j[k] = {{"s", std::get<std::string>(v)}};
  }
  // Floats are written with a decimal point so they read back as floats.
  std::string text = j.dump(1);
  if (inBackground) {
    Writer().Hand(file, std::move(text), "PREFERENCES: could not save " + file.string() + ": ");
    return true;
  }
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
  // A name of its own for every save, so two saves (two threads, or two
  // instances on one folder) never write into each other's file.
  static std::atomic<unsigned> serial{0};
  fs::path tmp = file;
  tmp += ".tmp." + std::to_string(::getpid()) + "." + std::to_string(serial++);
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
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
  SyncDataFolder();
  return "";
}

}  // namespace bq
