// CKeloStoreSystemInformation ("KeloSysInfo"): the machine, its operating
// system and the user, as the facility snapshot carries them.
#pragma once

#include "frame/app/kelo_store_collector.h"

namespace kelo::app {

class CKeloStoreSystemInformation : public CKeloStoreCollector {
 public:
  static LPCSTR GetClassId() { return "{7EECD8E2-FEE7-4F92-9BDA-38D62DFDADED}"; }
  static LPCSTR GetStorageName() { return "KeloSysInfo"; }
  bool Collect() override;
};

}  // namespace kelo::app
