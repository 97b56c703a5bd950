#pragma once
// A short message to the player in a dark box near the bottom of the window
// ("Screenshot saved to ~/Pictures/Brisquel-....png"). It sits over
// everything the cameras draw and is drawn as the window presents, after a
// screenshot is taken, so it never shows in one. It goes away after its
// seconds of real time (paused games count too); a new note replaces it.
//
// Notes may be shown before the system is installed (a problem found at
// start-up); they wait for the first frame.
#include <string>
#include <string_view>

#include "platform/engine/engine.h"
#include "platform/engine/system.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace bq {

class Window;

class ScreenNote : public System {
 public:
  static constexpr float kSeconds = 4.f;

  /// Adds the system to `engine`, drawing over `window`; F12 screenshots get
  /// a note with their path (or why none was saved).
  static ScreenNote& Install(Engine& engine, Window& window);
  ~ScreenNote() override;

  static void Show(std::string_view text, float seconds = kSeconds);
  /// The note on screen now; empty when there is none.
  static const std::string& text();
  static void Clear();

  void PostUpdate(float dt) override;

 private:
  explicit ScreenNote(Window& window);
  void Draw(SDL_Renderer* renderer, int width, int height);

  Window& window_;
  int serial_;
  int overlay_ = 0;
  SDL_Texture* texture_ = nullptr;
  std::string drawnText_;
  int drawnSize_ = 0, textW_ = 0, textH_ = 0;
};

}  // namespace bq
