// The controller's status word: bits that parts set when something fails and
// clear when the condition ends. The tray's tooltip says "Ready" only while
// the word is 0.
#pragma once

#include <cstdint>

namespace kelo::controller {

enum StatusBit : std::uint32_t {
  kTrayIconFailed = 0x1,
  kLinkFailed = 0x2,
  kDatabaseNotReady = 0x4,
  kStatementFailed = 0x8,
  kSocketFailed = 0x10,
  kWorkerFailed = 0x20,
  kSettingsFileFailed = 0x40,
  kSettingMissing = 0x80,
  kLookupFailed = 0x200,
  kMaterialFailed = 0x400,
  kDocumentFailed = 0x800,
  kErpConnectionFailed = 0x40000000,
  kErpCallFailed = 0x80000000,
};

}  // namespace kelo::controller
