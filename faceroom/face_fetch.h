#pragma once
// Fetching the saved face ("file://" + data folder + "/FaceRoom.png"): the
// file is read and decoded on a worker thread, so the frame that asks for it
// does not wait; a routine waits with
//
//   FaceFetch fetch(FaceFile::Url());
//   co_await bq::Until([&] { return fetch.isDone(); });
//   if (fetch.error().empty()) use fetch.image();
//
// Tests can make fetches finish inside the constructor (SetSynchronous), so
// the frame in which a result arrives is fixed.
#include <future>
#include <optional>
#include <string>

#include "faceroom/face_image/face_image.h"

class FaceFetch {
 public:
  /// Starts fetching a "file://" URL. Other schemes fail with an error.
  explicit FaceFetch(std::string url);
  ~FaceFetch();
  FaceFetch(const FaceFetch&) = delete;
  FaceFetch& operator=(const FaceFetch&) = delete;

  /// Whether the fetch has finished (never blocks).
  bool isDone();
  /// Blocks until the fetch has finished.
  void Wait();
  /// "" on success, else why nothing was fetched (valid once done).
  const std::string& error() const { return error_; }
  /// The decoded picture (valid once done without error).
  const std::optional<FaceImage>& image() const { return image_; }

  static void SetSynchronous(bool synchronous);

 private:
  struct Result {
    std::optional<FaceImage> image;
    std::string error;
  };
  static Result Fetch(const std::string& url);
  void Take();

  std::future<Result> pending_;
  bool done_ = false;
  std::optional<FaceImage> image_;
  std::string error_;
};
