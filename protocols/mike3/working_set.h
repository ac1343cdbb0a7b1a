// CWorkingSet: what the Mike3 telegrams share: the firmware characters of
// the operating data, whether a programme runs, the up-time that stamps the
// records, and the input/output states of groups 1 and 2 until the group-7
// answer completes the record.
#pragma once

#include <array>

#include "corelib/system/managed_object.h"
#include "corelib/system/uptime.h"

class CWorkingSet : public CManagedObject {
 public:
  static constexpr size_t kGroupBytes = 9;
  using Group = std::array<BYTE, kGroupBytes>;

  // Firmware above "20" answers the long operating state.
  bool HasLongOperatingState() const;

  std::array<char, 4>& Firmware() { return m_firmware; }
  bool IsProgrammeRunning() const { return m_programmeRunning != 0; }
  void SetProgrammeRunning(bool running) { m_programmeRunning = running ? 1 : 0; }
  CUptime& Uptime() { return m_uptime; }
  // Groups 1 and 2; any other group has no store.
  Group* GroupStore(BYTE group);
  void ClearGroups();

 private:
  std::array<char, 4> m_firmware{};
  BYTE m_programmeRunning = 0;
  CUptime m_uptime;
  Group m_group1{};
  Group m_group2{};
};
