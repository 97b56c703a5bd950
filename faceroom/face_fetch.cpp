#include "faceroom/face_fetch.h"

#include <atomic>
#include <chrono>

namespace {
std::atomic<bool> g_synchronous{false};
constexpr std::string_view kFileScheme = "file://";
}  // namespace

void FaceFetch::SetSynchronous(bool synchronous) { g_synchronous = synchronous; }

FaceFetch::FaceFetch(std::string url) {
  if (g_synchronous) {
    Result r = Fetch(url);
    image_ = std::move(r.image);
    error_ = std::move(r.error);
    done_ = true;
    return;
  }
  pending_ = std::async(std::launch::async, [url = std::move(url)] { return Fetch(url); });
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
  std::string why;
  r.image = FaceImage::LoadPng(url.substr(kFileScheme.size()), &why);
  if (!r.image) r.error = why.empty() ? std::string("could not read the file") : why;
  return r;
}

void FaceFetch::Take() {
  Result r = pending_.get();
  image_ = std::move(r.image);
  error_ = std::move(r.error);
  done_ = true;
}

bool FaceFetch::isDone() {
  if (!done_ && pending_.valid() && pending_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) Take();
  return done_;
}

void FaceFetch::Wait() {
  if (!done_ && pending_.valid()) Take();
}
