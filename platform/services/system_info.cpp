/*
 * Gathers a description of the machine from Linux system files, uname and SDL, with a fallback
 * where a text source may be empty. The file-based queries read the file afresh on each call and
 * pass its text through Trim or ValueOf. Graphics details cannot be found here: they hold their
 * initial values until SetGraphicsDevice stores new ones.
 */
#include "platform/services/system_info.h"

#include <sys/utsname.h>

#include <fstream>
#include <sstream>

#include <SDL.h>

namespace bq {

namespace {

std::string g_graphicsName = "None";
int g_shaderLevel = 0;
int g_graphicsMemory = 0;

std::string ReadFile(const char* path) {
  std::ifstream in(path);
  // A file that cannot be opened yields an empty string, which callers treat as "not known".
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string Trim(std::string_view s) {
  // Quotes are stripped along with white space, since os-release values are often quoted.
  size_t a = s.find_first_not_of(" \t\r\n\"");
  if (a == std::string_view::npos) return {};
  // Cannot fail: the search above already found a character to keep.
  size_t b = s.find_last_not_of(" \t\r\n\"");
  return std::string(s.substr(a, b - a + 1));
}

// The value of the first "key<sep>value" line.
std::string ValueOf(std::string_view text, std::string_view key, char sep) {
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    std::string_view line = text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
    size_t at = line.find(sep);
    // The whole trimmed key must match, so the tab in "model name\t: X" does no harm and a longer
    // key is passed over. Only the first separator splits the line; later ones stay in the value.
    if (at != std::string_view::npos && Trim(line.substr(0, at)) == key) return Trim(line.substr(at + 1));
    // The last line may lack a newline; without this stop, end + 1 would wrap to 0 and the scan
    // would start over.
    if (end == std::string_view::npos) break;
    pos = end + 1;
  }
  return {};
}

}  // namespace

std::string SystemInfo::CpuModelFrom(std::string_view cpuinfo) { return ValueOf(cpuinfo, "model name", ':'); }
std::string SystemInfo::PrettyNameFrom(std::string_view osRelease) { return ValueOf(osRelease, "PRETTY_NAME", '='); }

std::string SystemInfo::platformName() { return SDL_GetPlatform(); }

std::string SystemInfo::operatingSystem() {
  std::string pretty = PrettyNameFrom(ReadFile("/etc/os-release"));
  utsname u{};
  std::string kernel = uname(&u) == 0 ? std::string(u.sysname) + " " + u.release + " " + u.machine : platformName();
  // With both sources present the result reads like "NAME (Linux RELEASE x86_64)".
  return pretty.empty() ? kernel : pretty + " (" + kernel + ")";
}

std::string SystemInfo::deviceModel() {
  std::string product = Trim(ReadFile("/sys/devices/virtual/dmi/id/product_name"));
  std::string vendor = Trim(ReadFile("/sys/devices/virtual/dmi/id/sys_vendor"));
  // The vendor alone is not used: without a product name the answer is "PC".
  if (product.empty()) return "PC";
  return vendor.empty() ? product : vendor + " " + product;
}

std::string_view SystemInfo::DeviceTypeName(DeviceType t) {
  switch (t) {
    case DeviceType::Unknown: return "Unknown";
    case DeviceType::Handheld: return "Handheld";
    case DeviceType::Console: return "Console";
    case DeviceType::Desktop: return "Desktop";
  }
  return "Unknown";
}

std::string SystemInfo::processorType() {
  std::string model = CpuModelFrom(ReadFile("/proc/cpuinfo"));
  // Some architectures, ARM among them, list no "model name"; the machine name, such as "aarch64",
  // stands in.
  if (!model.empty()) return model;
  utsname u{};
  return uname(&u) == 0 ? u.machine : "Unknown";
}

int SystemInfo::processorCount() { return SDL_GetCPUCount(); }
int SystemInfo::systemMemorySize() { return SDL_GetSystemRAM(); }
std::string SystemInfo::graphicsDeviceType() { return g_graphicsName; }
int SystemInfo::graphicsShaderLevel() { return g_shaderLevel; }
int SystemInfo::graphicsMemorySize() { return g_graphicsMemory; }

void SystemInfo::SetGraphicsDevice(std::string name, int shaderLevel, int memoryMB) {
  g_graphicsName = name.empty() ? "None" : std::move(name);
  g_shaderLevel = shaderLevel;
  g_graphicsMemory = memoryMB;
}

}  // namespace bq
