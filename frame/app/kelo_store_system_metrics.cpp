#include "frame/app/kelo_store_system_metrics.h"

#include <cstdlib>

namespace kelo::app {

using kelo::corelib::CKeloStorage;

bool CKeloStoreSystemMetrics::Collect() {
  const CKeloStorage section = BeginCollect(GetStorageName(), GetClassId());
  if (!section.IsValid()) return false;
  const bool remote = std::getenv("SSH_CONNECTION") != nullptr;
  SetNumber(section, 4, "CleanBoot", 0);
  SetNumber(section, 5, "Monitors", 0);
  SetNumber(section, 6, "MouseButtons", 0);
  SetNumber(section, 7, "CxScreen", 0);
  SetNumber(section, 8, "CyScreen", 0);
  SetNumber(section, 9, "DbcsEnabled", 0);
  SetNumber(section, 10, "Debug", 0);
  SetNumber(section, 11, "Digitizer", 0);
  SetNumber(section, 12, "RemoteSession", remote ? 1 : 0);
  SetNumber(section, 13, "SlowMachine", 0);
  return true;
}

}  // namespace kelo::app
