/*
 * Keeps the values that are computed from samples and passes each sample set to them in the order
 * they were added. The configuration fills the list through Init, and the computations write their
 * results with the setters at the top.
 */
#include "parsers/framework/store_calculated_values.h"

#include "record_format/calculated_values.h"
#include "parsers/framework/generic_config.h"

namespace kelo::parsers {

using kelo::corelib::CManagedObjectPtr;

namespace calculated_value = kelo::record_format::calculated_value;

bool CStoreCalculatedValue::SetValue(const VARIANT& value) const {
  return StoreResult(calculated_value::kValue, value);
}

bool CStoreCalculatedValue::SetText(const char* text) const { return StoreResult(calculated_value::kText, text); }

bool CStoreCalculatedValue::SetDateTime(const COleDateTime& date) const {
  return StoreResult(calculated_value::kDateTime, date);
}

bool CStoreCalculatedValue::SetFlag(bool value) const { return StoreResult(calculated_value::kFlag, value); }

bool CStoreCalculatedValuesExt::Add(CStoreCalculatedValue* value, const char* name) {
  // Held before Init is called, so a value that is not kept is let go when the method returns.
  CManagedObjectPtr<CStoreCalculatedValue> held(value);
  if (!held || !held->Init()) return true;
  held->SetTally(GetTally());
  // A null name is stored as an empty string, since std::string must not be built from null.
  values_.push_back({held, name != nullptr ? name : ""});
  return true;
}

bool CStoreCalculatedValuesExt::Process(const CSensorsValueMap& values, ULONG time) {
  if (!IsValid()) return false;
  for (const Entry& entry : values_) {
    // Values whose section is not valid are skipped. The enabled flag is not tested here, and a
    // computation's own answer does not affect the result.
    if (entry.value->IsValid()) entry.value->Process(values, time);
  }
  return true;
}

void CStoreCalculatedValuesExt::SetEnabledByName(const char* name, bool enabled) {
  if (name == nullptr) return;
  for (const Entry& entry : values_) {
    // The loop does not stop at a match, so values that share a name are switched together.
    if (entry.name == name && entry.value->IsValid()) entry.value->SetEnabled(enabled);
  }
}

CStoreCalculatedValue* CStoreCalculatedValuesExt::GetByIndex(size_t i) const {
  return i < values_.size() ? values_[i].value.Get() : nullptr;
}

CStoreCalculatedValuesGeneric::CStoreCalculatedValuesGeneric(CGenericConfig* config) : config_(config) {}
CStoreCalculatedValuesGeneric::~CStoreCalculatedValuesGeneric() = default;

bool CStoreCalculatedValuesGeneric::Init() {
  if (!IsValid() || !config_) return false;
  // Registered once per writer: the device writer asks again on every use.
  if (registered_) return true;
  // Set before the call, so registration is tried once and later calls answer true without adding
  // the values again.
  registered_ = true;
  return config_->RegisterCalculatedValues(this);
}

}  // namespace kelo::parsers
