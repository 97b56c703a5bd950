#pragma once
// SDL's software renderer keeps a texture's pixels in memory it allocates
// and clears itself when the texture is made. For a background (8-16 MB)
// that is fresh memory: thousands of page faults, 3-15 ms of the main thread
// in the frame that uploads it, and as long again to give it back when the
// texture goes. So a raster made on a worker brings along a block of that
// size with its pages already touched there; the main thread hands it to
// SDL's allocation of the texture's pixels, and when SDL frees such a block
// it is given back to the system on a background thread.
#include <cstddef>
#include <functional>

namespace bq {

/// Memory for the pixels of one software-renderer texture, made ready off the main thread.
class SurfaceBlock {
 public:
  SurfaceBlock() = default;
  /// A block for a texture of `pixelBytes` bytes of pixels, every page of it touched (any thread).
  static SurfaceBlock ForPixels(size_t pixelBytes);
  SurfaceBlock(SurfaceBlock&& other) noexcept;
  SurfaceBlock& operator=(SurfaceBlock&& other) noexcept;
  SurfaceBlock(const SurfaceBlock&) = delete;
  SurfaceBlock& operator=(const SurfaceBlock&) = delete;
  ~SurfaceBlock();  // a block never handed to SDL is freed in the background
  explicit operator bool() const { return data_ != nullptr; }
  size_t pixelBytes() const { return pixelBytes_; }
  const void* data() const { return data_; }

 private:
  friend class ArmedSurfaceBlock;
  void* data_ = nullptr;
  size_t size_ = 0, pixelBytes_ = 0;
};

/// While alive, SDL's next allocation on this thread of a texture's pixels
/// of the block's size is given the block (wrap the call that makes the
/// texture). A block SDL did not take is freed in the background.
class ArmedSurfaceBlock {
 public:
  explicit ArmedSurfaceBlock(SurfaceBlock block);
  ~ArmedSurfaceBlock();
  ArmedSurfaceBlock(const ArmedSurfaceBlock&) = delete;
  ArmedSurfaceBlock& operator=(const ArmedSurfaceBlock&) = delete;
  /// Whether SDL took the block.
  bool taken() const;

 private:
  SurfaceBlock block_;
};

/// Puts SDL's allocations through the functions that hand it armed blocks
/// (once; an armed block does it too). The window does it before any other
/// thread uses SDL, so no thread sees SDL's functions change.
void InstallSurfaceMemory();

/// Runs `dispose` (which frees large memory) on a background thread, in the
/// order given; at once where there are no threads.
void DisposeInBackground(std::function<void()> dispose);

}  // namespace bq
