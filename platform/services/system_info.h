#pragma once
// What the game runs on, for the device analytics event.
#include <string>
#include <string_view>

namespace bq {

enum class DeviceType { Unknown, Handheld, Console, Desktop };

class SystemInfo {
 public:
  static std::string platformName();     ///< SDL's platform name ("Linux")
  static std::string operatingSystem();  ///< distribution and kernel
  static std::string deviceModel();      ///< the machine's product name, or "PC"
  static DeviceType deviceType() { return DeviceType::Desktop; }
  static std::string_view DeviceTypeName(DeviceType t);
  static std::string processorType();    ///< the CPU's model name
  static int processorCount();
  static int systemMemorySize();         ///< megabytes
  static std::string graphicsDeviceType();
  static int graphicsShaderLevel();
  static int graphicsMemorySize();       ///< megabytes, 0 when unknown

  /// The renderer reports what it draws with once it is up.
  static void SetGraphicsDevice(std::string name, int shaderLevel, int memoryMB);

  // Parsers, kept apart so they can be checked on sample text.
  static std::string CpuModelFrom(std::string_view cpuinfo);
  static std::string PrettyNameFrom(std::string_view osRelease);
};

}  // namespace bq
