#include "platform/render/surface_memory.h"

#include <SDL.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/engine/background_task.h"

namespace bq {
namespace {

// SDL asks for a texture's pixels plus a little for its own alignment (at
// most two alignments of 64 bytes and a pointer).
constexpr size_t kSlack = 256;

struct MemoryFunctions {
  SDL_malloc_func malloc = nullptr;
  SDL_calloc_func calloc = nullptr;
  SDL_realloc_func realloc = nullptr;
  SDL_free_func free = nullptr;
};
MemoryFunctions sdlOwn;  // SDL's functions before ours, set once

// The block armed on this thread, until SDL takes it.
thread_local void* armedData = nullptr;
thread_local size_t armedPixelBytes = 0;
thread_local size_t armedSize = 0;

// Blocks SDL holds now, given back in the background when it frees them.
// Never destroyed: SDL may free memory as late as its own shutdown at exit.
struct Handed {
  std::mutex mutex;
  std::vector<void*> blocks;
};
Handed& HandedBlocks() {
  static Handed* handed = new Handed();
  return *handed;
}

bool TakeHanded(void* p) {
  Handed& handed = HandedBlocks();
  std::lock_guard lock(handed.mutex);
  auto it = std::find(handed.blocks.begin(), handed.blocks.end(), p);
  if (it == handed.blocks.end()) return false;
  *it = handed.blocks.back();
  handed.blocks.pop_back();
  return true;
}

void* SDLCALL Malloc(size_t size) {
  if (armedData && size >= armedPixelBytes && size <= armedSize) {
    void* block = std::exchange(armedData, nullptr);
    Handed& handed = HandedBlocks();
    std::lock_guard lock(handed.mutex);
    handed.blocks.push_back(block);
    return block;
  }
  return sdlOwn.malloc(size);
}
void* SDLCALL Calloc(size_t count, size_t size) { return sdlOwn.calloc(count, size); }
void* SDLCALL Realloc(void* p, size_t size) {
  if (p) TakeHanded(p);
  return sdlOwn.realloc(p, size);
}
void SDLCALL Free(void* p) {
  if (p && TakeHanded(p)) {
    DisposeInBackground([p] { sdlOwn.free(p); });
    return;
  }
  sdlOwn.free(p);
}

// Ours wrap SDL's own, so memory either allocated is freed by the same functions.
void InstallOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    SDL_GetMemoryFunctions(&sdlOwn.malloc, &sdlOwn.calloc, &sdlOwn.realloc, &sdlOwn.free);
    SDL_SetMemoryFunctions(Malloc, Calloc, Realloc, Free);
  });
}

// One thread running disposals in order. It is never stopped: SDL frees
// textures as late as its own shutdown, after static objects are gone.
class Disposer {
 public:
  void Add(std::function<void()> dispose) {
    {
      std::lock_guard lock(mutex_);
      queue_.push_back(std::move(dispose));
      if (!started_) {
        started_ = true;
        std::thread([this] { Run(); }).detach();
      }
    }
    wake_.notify_one();
  }

 private:
  void Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return !queue_.empty(); });
      std::function<void()> dispose = std::move(queue_.front());
      queue_.pop_front();
      lock.unlock();
      dispose();
      dispose = nullptr;  // what it held goes here too, not on the thread that handed it over
      lock.lock();
    }
  }
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> queue_;
  bool started_ = false;
};

}  // namespace

void InstallSurfaceMemory() { InstallOnce(); }

void DisposeInBackground(std::function<void()> dispose) {
  if constexpr (!CanStartThreads()) {
    dispose();
  } else {
    static Disposer* disposer = new Disposer();  // lives to the process's end (see Disposer)
    disposer->Add(std::move(dispose));
  }
}

SurfaceBlock SurfaceBlock::ForPixels(size_t pixelBytes) {
  SurfaceBlock block;
  if (pixelBytes == 0) return block;
  block.size_ = pixelBytes + kSlack;
  block.data_ = SDL_malloc(block.size_);
  if (!block.data_) return {};
  std::memset(block.data_, 0, block.size_);  // the page faults happen here, on this thread
  block.pixelBytes_ = pixelBytes;
  return block;
}

SurfaceBlock::SurfaceBlock(SurfaceBlock&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      pixelBytes_(std::exchange(other.pixelBytes_, 0)) {}

SurfaceBlock& SurfaceBlock::operator=(SurfaceBlock&& other) noexcept {
  if (this != &other) {
    SurfaceBlock old(std::move(*this));
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    pixelBytes_ = std::exchange(other.pixelBytes_, 0);
  }
  return *this;
}

SurfaceBlock::~SurfaceBlock() {
  if (void* p = data_) DisposeInBackground([p] { SDL_free(p); });
}

ArmedSurfaceBlock::ArmedSurfaceBlock(SurfaceBlock block) : block_(std::move(block)) {
  if (!block_) return;
  InstallOnce();
  armedData = block_.data_;
  armedPixelBytes = block_.pixelBytes_;
  armedSize = block_.size_;
}

ArmedSurfaceBlock::~ArmedSurfaceBlock() {
  if (!block_) return;
  if (armedData == block_.data_) {
    armedData = nullptr;  // not taken: freed with block_
  } else {
    block_.data_ = nullptr;  // SDL's now
  }
}

bool ArmedSurfaceBlock::taken() const { return block_ && armedData != block_.data_; }

}  // namespace bq
