// CFactoryFramesZaredXkm: the family functions of the Zared XKM protocol:
// its nine request types and their pacing by mode.
#pragma once

#include "platform/base/wintypes.h"
#include "protocols/zared_rest/working_set_zared_xkm.h"

namespace kelo::zared {

class CFrameZaredRest;

enum ZaredXkmType : ULONG {
  kXkmDevices = 1,
  kXkmEventItemTable = 2,
  kXkmIdent = 3,
  kXkmProcessDataBlock = 4,
  kXkmProcessDataGraphic = 5,
  kXkmChangePassword = 6,
  kXkmLogin = 7,
  kXkmRecordTable = 8,
  kXkmState = 9,
};

class CFactoryFramesZaredXkm {
 public:
  static DWORD Delay(ULONG type, CWorkingSetZaredXkm* working_set);
  // The fetches of a charge, whose outcomes the watchdog hears of.
  static bool ReportsRecord(ULONG type) {
    return type == kXkmEventItemTable || type == kXkmProcessDataBlock || type == kXkmProcessDataGraphic ||
           type == kXkmRecordTable;
  }
  static kelo::corelib::CManagedObjectPtr<CFrameZaredRest> Create(ULONG type, CWorkingSetZaredXkm* working_set);
};

}  // namespace kelo::zared
