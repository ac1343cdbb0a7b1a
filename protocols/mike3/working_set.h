// CWorkingSet: what the Mike3 telegrams share: the firmware characters of
// the operating data, whether a programme runs, the up-time that stamps the
// records, and the input/output states of groups 1 and 2 until the group-7
// answer completes the record.
#pragma once

#include <array>

#include "platform/corelib/system/managed_object.h"
#include "platform/corelib/system/uptime.h"

namespace kelo::mike3 {

class CWorkingSet : public kelo::corelib::CManagedObject {
 public:
  static constexpr size_t kGroupBytes = 9;
  using Group = std::array<BYTE, kGroupBytes>;

  // Firmware above "20" answers the long operating state.
  bool HasLongOperatingState() const;

  std::array<char, 4>& Firmware() { return firmware_; }
  bool IsProgrammeRunning() const { return programme_running_ != 0; }
  void SetProgrammeRunning(bool running) { programme_running_ = running ? 1 : 0; }
  kelo::corelib::CUptime& Uptime() { return uptime_; }
  // Groups 1 and 2; any other group has no store.
  Group* GroupStore(BYTE group);
  void ClearGroups();

 private:
  std::array<char, 4> firmware_{};
  BYTE programme_running_ = 0;
  kelo::corelib::CUptime uptime_;
  Group group1_{};
  Group group2_{};
};

}  // namespace kelo::mike3
