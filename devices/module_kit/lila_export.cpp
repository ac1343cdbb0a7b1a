#include "devices/module_kit/lila_export.h"

#include "devices/module_kit/connection_steps.h"

namespace kelo::devices::kit::lila {

using kelo::corelib::CKeloStorage;

namespace {

constexpr ULONG kRecursive = 1;  // strategy
constexpr ULONG kMarkerFile = 0x4;
constexpr char kMask[] = "*.htm";

}  // namespace

void WriteFileDefaults(const CKeloStorage& file) {
  if (!file.IsValid()) return;
  ForceNumber(file, kFileStrategy, kRecursive);
  ForceBits(file, kFileProperties, kMarkerFile);
  ForceText(file, kFileMask, kMask);
}

}  // namespace kelo::devices::kit::lila
