#pragma once
// The application as the game sees it: opening a web page, quitting, and
// what it runs on.
#include <optional>
#include <string>
#include <string_view>

namespace bq {

enum class RuntimePlatform { LinuxPlayer, LinuxEditor, WindowsPlayer, WindowsEditor, OSXPlayer, OSXEditor, Android, IPhonePlayer };

class Application {
 public:
  /// Opens a URL with the desktop's opener (xdg-open). The opener is started
  /// directly with the URL as its one argument, never through a shell, so
  /// spaces, quotes and other shell characters reach it unchanged. Empty or
  /// blank URLs, URLs with control characters and URLs starting with '-'
  /// (which an opener would read as an option) are refused.
  static bool OpenURL(std::string_view url);
  /// The program OpenURL starts. Empty: $BRISQUEL_URL_OPENER, else "xdg-open".
  static void SetUrlOpener(std::string program);
  static std::string UrlOpener();
  /// Waits until every opener started so far has exited (tests, shutdown).
  static void WaitForOpeners();

  /// Asks the host to end the run after this frame.
  static void Quit();
  static bool quitRequested();
  static void ResetQuit();

  /// Told by the host when the window loses the focus; the count lets the
  /// game notice a loss even though no frame runs while it lasts.
  static void NoteFocusLost();
  static int focusLosses();

  /// True only when the host was started with --editor (authoring aids).
  static bool isEditor();
  static void SetEditor(bool editor);

  static RuntimePlatform platform();
  /// Makes platform() answer `p` (tests of phone behaviour); nullopt: the real one.
  static void SimulatePlatform(std::optional<RuntimePlatform> p);
  static std::string_view PlatformName(RuntimePlatform p);
  static bool isMobilePlatform();
  static std::string version();
};

}  // namespace bq
