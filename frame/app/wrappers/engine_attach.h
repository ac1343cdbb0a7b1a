// The lazy attachment every engine wrapper shares: the engine is asked of
// the engines the wrapper was handed at the first operation and held, as
// the interface the wrapper needs, for the wrapper's life.
#pragma once

#include <type_traits>

#include "platform/atl/ccomvariant.h"
#include "platform/com/com_ptr.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "frame/app/application_services.h"
#include "frame/app/engine_services.h"

namespace kelo::app {

// Keeps the engine as I; true when an I is held afterwards.
template <class I, class E>
bool AttachAs(CComPtr<I>& held, const CComPtr<E>& engine) {
  if (held) return true;
  if (!engine) return false;
  if constexpr (std::is_same_v<I, E>) {
    held = engine;
  } else {
    engine->QueryInterface(I::kIid, reinterpret_cast<void**>(&held));
  }
  return static_cast<bool>(held);
}

// A storage as the engines take it: VT_DISPATCH of its storage object.
inline CComVariant StorageVariant(const kelo::corelib::CKeloStorage& storage) { return CComVariant(storage.GetDispatch()); }

// The engine's text in a result, else the message string.
CString MessageOf(const VARIANT& result, UINT fallback_id);

}  // namespace kelo::app
