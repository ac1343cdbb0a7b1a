// CTrafficLog: every line the text command link writes and every chunk it
// reads, appended as they are to "ModBusLogNeu.txt" in the log folder of
// the system (the user's application data, Quorvane/Kelo/Log). The file is
// opened for every write; once a write would take it past its maximum size
// it moves to the ".sav" name, so the log never holds more than two files.
// Nothing that goes wrong here reaches the dialogue.
#pragma once

#include <string>
#include <string_view>

#include "platform/base/wintypes.h"

namespace kelo::modbus {

class CTrafficLog {
 public:
  static constexpr ULONG kDefaultMaxSize = 4 * 1024 * 1024;
  static constexpr std::string_view kFileName = "ModBusLogNeu.txt";

  // The log folder of the system; empty when there is none.
  static std::string DefaultFolder();

  explicit CTrafficLog(std::string folder = DefaultFolder(), ULONG max_size = kDefaultMaxSize);

  void Write(std::string_view bytes);
  std::string GetPath() const;

 private:
  std::string folder_;
  ULONG max_size_;
};

}  // namespace kelo::modbus
