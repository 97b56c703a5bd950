#include "faceroom/face_fetch.h"

#include <atomic>
#include <chrono>
#include <exception>

#include "faceroom/face_image/face_file.h"
#include "platform/engine/background_task.h"
#include "platform/engine/log.h"
#include "platform/engine/preferences.h"

namespace {
std::atomic<bool> g_synchronous{false};
constexpr std::string_view kFileScheme = "file://";
}  // namespace

void FaceFetch::SetSynchronous(bool synchronous) { g_synchronous = synchronous; }

FaceFetch::FaceFetch(std::string url) {
  if (g_synchronous) {
    Keep(Fetch(url));
    return;
  }
  pending_ = bq::RunInBackground([url = std::move(url)] { return Fetch(url); });
}

FaceFetch::~FaceFetch() {
  if (pending_.valid()) pending_.wait();
}

FaceFetch::Result FaceFetch::Fetch(const std::string& url) {
  Result r;
  if (url.rfind(kFileScheme, 0) != 0) {
    r.error = "not a file URL: " + url;
    return r;
  }
  const std::filesystem::path file = url.substr(kFileScheme.size());
  bq::WaitForBackgroundWrite(file);  // a face just saved is read whole
  // The size is read from the file's header before anything is decoded, so
  // a file that claims a huge picture costs no memory.
  std::string why;
  int width = 0, height = 0;
  if (!ReadPngSize(file, width, height, &why)) {
    r.error = why;
    r.present = std::filesystem::exists(file);
    return r;
  }
  r.present = true;
  if (width != FaceFile::kWidth || height != FaceFile::kHeight) {
    r.error = file.string() + " is " + std::to_string(width) + " x " + std::to_string(height) + " pixels, not " +
              std::to_string(FaceFile::kWidth) + " x " + std::to_string(FaceFile::kHeight);
    return r;
  }
  try {
    r.image = FaceImage::LoadPng(file, &why);
  } catch (const std::exception& e) {
    why = e.what();
  }
  if (!r.image) r.error = why.empty() ? std::string("could not read the file") : why;
  return r;
}

void FaceFetch::Keep(Result r) {
  image_ = std::move(r.image);
  error_ = std::move(r.error);
  done_ = true;
  // A missing file is the first run; a file that is there and refused is worth a line.
  if (!error_.empty() && r.present) bq::Log::Warning("FACE FILE: not used: " + error_);
}

void FaceFetch::Take() { Keep(pending_.get()); }

bool FaceFetch::isDone() {
  if (!done_ && pending_.valid() && pending_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) Take();
  return done_;
}

void FaceFetch::Wait() {
  if (!done_ && pending_.valid()) Take();
}
