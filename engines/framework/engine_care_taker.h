// The care-taker jobs of the service engines: IEngine::Maintenance and
// IEngine::CheckUp reach an engine's IKeloCareTaker::Run, which makes one
// job object for the call, binds it and runs it. CEngineCareTaker is the
// base of those jobs; the helpers below are the parts of Run that every
// engine does the same way.
#pragma once

#include "platform/atl/ccomvariant.h"
#include "platform/com/com_ptr.h"
#include "platform/oleaut/variant.h"
#include "platform/corelib/notices/notice.h"
#include "platform/corelib/system/managed_object.h"
#include "platform/contracts/engine_interfaces.h"

namespace kelo::engines {

template <class Engine>
class CEngineCareTaker : public kelo::corelib::CManagedObject {
 public:
  // The engine outlives the job, which lives for one call of Run.
  void Bind(Engine* engine, kelo::corelib::CNotice* notice, const VARIANT& argument, const VARIANT& extra) {
    engine_ = engine;
    notice_ = notice;
    argument_ = argument;
    extra_ = extra;
  }
  virtual bool Run() { return false; }

 protected:
  Engine* engine_ = nullptr;
  kelo::corelib::CManagedObjectPtr<kelo::corelib::CNotice> notice_;
  CComVariant argument_;
  CComVariant extra_;
};

// Which job a type asks for: bit 0 the maintenance, else bit 1 the
// check-up; 0 for a type that asks for neither.
inline LONG CareTakerJobOf(const VARIANT& type) {
  CComVariant value;
  if (FAILED(VariantChangeType(&value, &type, 0, VT_UI4))) return 0;
  if (value.ulVal & 1) return kCareTakerMaintenance;
  if (value.ulVal & 2) return kCareTakerCheckUp;
  return 0;
}

// The sender of a job's notices: to the notification object the call
// names, else to the engine's own; none when there is neither.
inline kelo::corelib::CManagedObjectPtr<kelo::corelib::CNotice> CareTakerNotice(const VARIANT& notice, const CComPtr<IUnknown>& engineTarget) {
  const bool named = (notice.vt == VT_DISPATCH || notice.vt == VT_UNKNOWN) && notice.punkVal != nullptr;
  if (named) return kelo::corelib::MakeManaged<kelo::corelib::CNotice>(notice.punkVal, kelo::corelib::CNotice::kDefaultThreshold);
  if (engineTarget) return kelo::corelib::MakeManaged<kelo::corelib::CNotice>(engineTarget.Get(), kelo::corelib::CNotice::kDefaultThreshold);
  return nullptr;
}

// The job's answer into the caller's result, when one is given.
inline void PutCareTakerResult(VARIANT* result, bool fine) {
  if (result == nullptr) return;
  VariantClear(result);
  result->vt = VT_BOOL;
  result->boolVal = fine ? VARIANT_TRUE : VARIANT_FALSE;
}

}  // namespace kelo::engines
