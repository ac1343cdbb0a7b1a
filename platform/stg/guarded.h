// Entry points of the storage objects answer a failure code for anything
// thrown inside them; nothing crosses the interface.
#pragma once

#include <new>

#include "platform/base/hresult.h"

namespace kelo::stg {

template <class F>
HRESULT Guarded(F&& body) noexcept {
  try {
    return body();
  } catch (const std::bad_alloc&) {
    return STG_E_INSUFFICIENTMEMORY;
  } catch (...) {
    return E_UNEXPECTED;
  }
}

}  // namespace kelo::stg
