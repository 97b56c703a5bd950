/*
 * Keeps the application-wide state of the run (opener choice, quit request, editor flag, simulated
 * platform, focus losses) in file-level variables behind static methods. Opening a URL checks the
 * text first, then hands it to a new browser tab or to a spawned opener process. Each spawned
 * opener is counted under a mutex and waited for on its own detached thread, which lets
 * WaitForOpeners block until the count is back to zero.
 */
#include "platform/services/application.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <spawn.h>
#include <sys/wait.h>
#endif

#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/engine/log.h"

#ifdef __EMSCRIPTEN__
// In the browser a link opens in a new tab, apart from the game's page. The
// frame after a tap still counts as the tap's, so no pop-up blocker stops it.
EM_JS(void, bq_open_url_in_tab, (const char* url), {
  window.open(UTF8ToString(url), "_blank", "noopener");
});
#else
extern char** environ;
#endif

namespace bq {

namespace {

std::string g_opener;
bool g_quit = false;
bool g_editor = false;
std::optional<RuntimePlatform> g_simulated;

// Openers are reaped by a waiting thread each, so none is left a zombie.
// Never destroyed: a waiting thread may outlive the statics' teardown.
struct Openers {
  // Guards `running`; `done` is notified after each decrement.
  std::mutex mutex;
  std::condition_variable done;
  int running = 0;
};
Openers& RunningOpeners() {
  static Openers* openers = new Openers;
  return *openers;
}

// An empty string counts as blank too, which OpenURL relies on before it calls front().
bool IsBlank(std::string_view s) {
  for (char c : s)
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\v' && c != '\f') return false;
  return true;
}

// The bytes are read as unsigned: where char is signed, a UTF-8 byte such as 0xC3 would be
// negative, fall below 0x20 and be refused.
bool HasControlCharacters(std::string_view s) {
  for (unsigned char c : s)
    if (c < 0x20 || c == 0x7f) return true;
  return false;
}

}  // namespace

void Application::SetUrlOpener(std::string program) { g_opener = std::move(program); }

// A variable that is set but empty counts as unset.
std::string Application::UrlOpener() {
  if (!g_opener.empty()) return g_opener;
  if (const char* env = std::getenv("BRISQUEL_URL_OPENER"); env && *env) return env;
  return "xdg-open";
}

// True means the opener was started, not that the page was shown: its exit status is dropped.
bool Application::OpenURL(std::string_view url) {
  if (IsBlank(url)) return false;
  if (HasControlCharacters(url) || url.front() == '-') {
    Log::Warning("APPLICATION: refused to open a malformed URL");
    return false;
  }
#ifdef __EMSCRIPTEN__
  bq_open_url_in_tab(std::string(url).c_str());
  return true;
#else
  std::string program = UrlOpener();
  std::string arg(url);
  // argv only borrows the buffers of `program` and `arg`, so both must outlive the spawn call; the
  // null pointer ends the list.
  std::vector<char*> argv{program.data(), arg.data(), nullptr};
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
  // posix_spawnp returns the error number itself, hence strerror(rc) and not errno.
  if (rc != 0) {
    Log::Warning("APPLICATION: could not start '" + program + "': " + std::strerror(rc));
    return false;
  }
  Openers& o = RunningOpeners();
  {
    // Counted before the thread exists, so a WaitForOpeners call right after OpenURL cannot see
    // zero while this opener runs.
    std::lock_guard lock(o.mutex);
    ++o.running;
  }
  std::thread([pid, &o] {
    int status = 0;
    // A signal can interrupt the wait; only then is it retried.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    std::lock_guard lock(o.mutex);
    --o.running;
    o.done.notify_all();
  }).detach();
  return true;
#endif
}

void Application::WaitForOpeners() {
  Openers& o = RunningOpeners();
  std::unique_lock lock(o.mutex);
  o.done.wait(lock, [&] { return o.running == 0; });
}

void Application::Quit() { g_quit = true; }
bool Application::quitRequested() { return g_quit; }
void Application::ResetQuit() { g_quit = false; }

bool Application::isEditor() { return g_editor; }
void Application::SetEditor(bool editor) { g_editor = editor; }

void Application::SimulatePlatform(std::optional<RuntimePlatform> p) { g_simulated = p; }

// A simulated platform wins over both the build's platform and the editor flag.
RuntimePlatform Application::platform() {
  if (g_simulated) return *g_simulated;
#if defined(__APPLE__)
  return g_editor ? RuntimePlatform::OSXEditor : RuntimePlatform::OSXPlayer;
#elif defined(_WIN32)
  return g_editor ? RuntimePlatform::WindowsEditor : RuntimePlatform::WindowsPlayer;
#else
  return g_editor ? RuntimePlatform::LinuxEditor : RuntimePlatform::LinuxPlayer;
#endif
}

std::string_view Application::PlatformName(RuntimePlatform p) {
  switch (p) {
    case RuntimePlatform::LinuxPlayer: return "LinuxPlayer";
    case RuntimePlatform::LinuxEditor: return "LinuxEditor";
    case RuntimePlatform::WindowsPlayer: return "WindowsPlayer";
    case RuntimePlatform::WindowsEditor: return "WindowsEditor";
    case RuntimePlatform::OSXPlayer: return "OSXPlayer";
    case RuntimePlatform::OSXEditor: return "OSXEditor";
    case RuntimePlatform::Android: return "Android";
    case RuntimePlatform::IPhonePlayer: return "IPhonePlayer";
  }
  return "Unknown";
}

// Asks platform(), so a simulated phone counts as mobile on a desktop build.
bool Application::isMobilePlatform() {
  RuntimePlatform p = platform();
  return p == RuntimePlatform::Android || p == RuntimePlatform::IPhonePlayer;
}

std::string Application::version() { return BRISQUEL_VERSION; }

}  // namespace bq

namespace bq {
namespace {
// Only ever goes up, so a loss shows as a difference from an earlier reading.
int focusLossCount = 0;
}
void Application::NoteFocusLost() { ++focusLossCount; }
int Application::focusLosses() { return focusLossCount; }
}  // namespace bq
