#pragma once
// Fetching the saved face ("file://" + data folder + "/FaceRoom.png"): the
// file is read and decoded on a worker thread, so the frame that asks for it
// does not wait. Only a face of exactly 1280 x 960 is accepted: any other
// size is refused from the file's header, before decoding, with the log line
// "FACE FILE: not used: <why>" (as is a file that does not decode); the
// caller then shows the default face. A routine waits with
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
    bool present = false;  ///< the file exists (a refusal is logged)
  };
  static Result Fetch(const std::string& url);
  void Keep(Result r);
  void Take();

  std::future<Result> pending_;
  bool done_ = false;
  std::optional<FaceImage> image_;
  std::string error_;
};
