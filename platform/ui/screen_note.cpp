/*
 * Keeps one note for the whole program and draws it over a window until its time runs out. Show
 * and Clear change the shared state, PostUpdate counts it down, and Draw, called by the window as
 * an overlay, turns it into a texture and a box. The texture is kept between frames and rebuilt
 * when the text or the size changes. Screenshot results arrive through a listener that calls Show.
 */
#include "platform/ui/screen_note.h"

#include <SDL.h>

#include <algorithm>

#include "platform/engine/time.h"
#include "platform/render/window.h"
#include "platform/ui/text_render.h"

namespace bq {
namespace {
struct NoteState {
  std::string text;
  float secondsLeft = 0;
};
// A function-local static is built on first use, so Show works before any ScreenNote exists.
NoteState& Note() {
  static NoteState s;
  return s;
}
}  // namespace

ScreenNote& ScreenNote::Install(Engine& engine, Window& window) {
  // The constructor is private, which std::make_unique could not reach.
  return *engine.AddSystem(std::unique_ptr<ScreenNote>(new ScreenNote(window)));
}

ScreenNote::ScreenNote(Window& window) : window_(window), serial_(window.serial()) {
  // The overlay captures this, so the destructor has to remove it while the window still lives.
  overlay_ = window_.AddOverlay([this](SDL_Renderer* r, int w, int h) { Draw(r, w, h); });
  window_.SetScreenshotListener([](const std::filesystem::path& file, const std::string& error) {
    Show(file.empty() ? "Screenshot not saved: " + error : "Screenshot saved to " + file.string());
  });
}

ScreenNote::~ScreenNote() {
  // A window closed first took its textures with it.
  if (!IsRendererAlive(serial_)) return;
  window_.RemoveOverlay(overlay_);
  window_.SetScreenshotListener(nullptr);
  if (texture_) SDL_DestroyTexture(texture_);
}

void ScreenNote::Show(std::string_view text, float seconds) {
  Note().text = std::string(text);
  Note().secondsLeft = seconds;
}

const std::string& ScreenNote::text() { return Note().text; }

void ScreenNote::Clear() { Note() = NoteState{}; }

void ScreenNote::PostUpdate(float) {
  NoteState& n = Note();
  if (n.text.empty()) return;
  n.secondsLeft -= Time::unscaledDeltaTime();
  if (n.secondsLeft <= 0) Clear();
}

void ScreenNote::Draw(SDL_Renderer* renderer, int width, int height) {
  const std::string& text = Note().text;
  if (text.empty()) return;
  // Readable on any window: a line about 1/36 of the height, wrapped to the width.
  int size = std::clamp(height / 36, 14, 40);
  if (!texture_ || text != drawnText_ || size != drawnSize_) {
    if (texture_) SDL_DestroyTexture(texture_);
    // Cleared at once because the returns below would otherwise leave a dangling pointer for the
    // next Draw or the destructor.
    texture_ = nullptr;
    TextStyle style;
    style.pixelSize = size;
    // The padding on both sides comes off nine tenths of the width: 1280 by 720 gives size 20 and
    // 1152 - 40 = 1112. At least 1, since TextRender takes 0 or less as no wrapping.
    style.maxWidth = std::max(1, width * 9 / 10 - 2 * size);
    TextImage img = TextRender::Render(text, style);
    drawnText_ = text;
    drawnSize_ = size;
    if (img.width <= 0 || img.height <= 0) return;
    texture_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, img.width, img.height);
    if (!texture_) return;
    SDL_UpdateTexture(texture_, nullptr, img.rgba.data(), img.width * 4);
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    textW_ = img.width;
    textH_ = img.height;
  }
  if (!texture_) return;
  int pad = size / 2;
  // Centred, with its bottom edge pad + size above the window's: 30 pixels at size 20.
  SDL_Rect box{(width - textW_) / 2 - pad, height - textH_ - 3 * pad - size, textW_ + 2 * pad, textH_ + 2 * pad};
  // The whole window, whatever viewport the last camera left set.
  SDL_RenderSetViewport(renderer, nullptr);
  SDL_RenderSetClipRect(renderer, nullptr);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer, 20, 16, 28, 210);
  SDL_RenderFillRect(renderer, &box);
  SDL_Rect dst{box.x + pad, box.y + pad, textW_, textH_};
  SDL_RenderCopy(renderer, texture_, nullptr, &dst);
}

}  // namespace bq
