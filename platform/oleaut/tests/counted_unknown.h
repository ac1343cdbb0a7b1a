// An IUnknown that only counts its references, for checking that arrays and
// variants add and release exactly what they should.
#pragma once

#include "platform/com/unknown.h"

namespace kelo::oleaut::testing {

class CountedUnknown : public IUnknown {
 public:
  HRESULT QueryInterface(REFIID, void** ppv) override {
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++refs; }
  ULONG Release() override { return --refs; }

  ULONG refs = 1;
};

}  // namespace kelo::oleaut::testing
