// CKeloStoreSystemMetrics ("KeloSysMetric"): what the session offers, as
// the facility snapshot carries it. The screen values belong to the window
// layer and stay 0 here.
#pragma once

#include "frame/app/kelo_store_collector.h"

namespace kelo::app {

class CKeloStoreSystemMetrics : public CKeloStoreCollector {
 public:
  static LPCSTR GetClassId() { return "{FD24CFFC-B506-4D0D-A78A-C0B2F47856D9}"; }
  static LPCSTR GetStorageName() { return "KeloSysMetric"; }
  bool Collect() override;
};

}  // namespace kelo::app
