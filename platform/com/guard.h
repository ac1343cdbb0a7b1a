// Guard: the outer wall of every component entry point. No exception may
// leave a module, so the body runs inside one catch-all that turns it into
// a failure code.
//
//   HRESULT CComFoo::Bar(BSTR text) {
//     return kelo::com::Guard([&] { ...; return S_OK; });
//   }
#pragma once

#include <new>
#include <type_traits>

#include "platform/base/hresult.h"

namespace kelo::com {

template <class F>
HRESULT Guard(F&& body) noexcept {
  try {
    if constexpr (std::is_void_v<std::invoke_result_t<F&>>) {
      body();
      return S_OK;
    } else {
      return body();
    }
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (...) {
    return E_FAIL;
  }
}

}  // namespace kelo::com
