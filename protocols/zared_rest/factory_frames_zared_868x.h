// CFactoryFramesZared868x: the family functions of the 868x, 85xx32, 7111
// and 863x families: the request types, what each needs of the working
// set, their pacing, and the choice of the next request after an answer.
#pragma once

#include "platform/base/wintypes.h"
#include "protocols/zared_rest/working_set_zared_868x.h"

namespace kelo::zared {

class CFrameHttpZared868x;

// The request types, in the order of their numbers.
enum Zared868xType : ULONG {
  kDevices = 1,
  kUserLogin = 2,
  kUserRegister = 3,
  kIdent = 4,
  kState = 5,
  kSpupros = 6,
  kCycle = 7,
  kEventItemTable = 8,
  kEventItem = 9,
  kGraphic = 10,
  kRecordTable = 11,
};

class CFactoryFramesZared868x {
 public:
  // The pause after an answer of the type, in milliseconds.
  static DWORD Delay(ULONG type);
  static DWORD Timeout(ULONG type) { return 60000; }
  static bool CanRun(ULONG type, CWorkingSetZared868x& working_set);
  // A new frame of the type, due after its delay; null for an unknown type.
  static kelo::corelib::CManagedObjectPtr<CFrameHttpZared868x> Create(ULONG type, CWorkingSetZared868x* working_set);
  // The first runnable type in the family's order; Devices can always run.
  static kelo::corelib::CManagedObjectPtr<CFrameHttpZared868x> SelectNext(CWorkingSetZared868x* working_set);

  // The cycle list is due: never listed, or five minutes since the last.
  static bool ListDue(CWorkingSetZared868x& working_set);
};

}  // namespace kelo::zared
