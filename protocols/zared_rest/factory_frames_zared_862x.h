// CFactoryFramesZared862x: the family functions of the Zared 862x
// protocol: its eight request types, what each needs of the working set,
// their pacing and the choice of the next request after an answer.
#pragma once

#include "platform/base/wintypes.h"
#include "protocols/zared_rest/working_set_zared_862x.h"

namespace kelo::zared {

class CFrameZaredRest;

enum Zared862xType : ULONG {
  k862xDevices = 1,
  k862xDeviceLogin = 2,
  k862xDeviceRegister = 3,
  k862xUserLogin = 4,
  k862xIdent = 5,
  k862xState = 6,
  k862xSpupros = 7,
  k862xCycle = 8,
};

class CFactoryFramesZared862x {
 public:
  static DWORD Delay(ULONG type) { return 4000; }
  static DWORD Timeout(ULONG type) { return type == k862xSpupros ? 180000 : 60000; }
  static bool CanRun(ULONG type, CWorkingSetZared862x& working_set);
  static kelo::corelib::CManagedObjectPtr<CFrameZaredRest> Create(ULONG type, CWorkingSetZared862x* working_set);
  // The first runnable type from Cycle down to Devices, which always runs.
  static kelo::corelib::CManagedObjectPtr<CFrameZaredRest> SelectNext(CWorkingSetZared862x* working_set);
};

}  // namespace kelo::zared
