#include "parsers/framework/store_calculated_values.h"

#include "parsers/framework/generic_config.h"
#include "parsers/framework/record_layout.h"

using namespace kelo::parsers::layout;

bool CStoreCalculatedValue::SetProperty30(const VARIANT& value) const {
  return IsValid() && GetProperty(calculated_value::kValue30).SetValue(value, false, true);
}

bool CStoreCalculatedValue::SetProperty40(const char* text) const {
  return IsValid() && GetProperty(calculated_value::kText40).SetValueString(text, false, true);
}

bool CStoreCalculatedValue::SetProperty41(const COleDateTime& date) const {
  return IsValid() && GetProperty(calculated_value::kDate41).SetValueDate(date, false, true);
}

bool CStoreCalculatedValue::SetProperty50(bool value) const {
  return IsValid() && GetProperty(calculated_value::kFlag50).SetValueBool(value, false, true);
}

bool CStoreCalculatedValuesExt::Add(CStoreCalculatedValue* value, const char* name) {
  CManagedObjectPtr<CStoreCalculatedValue> held(value);
  if (!held || !held->Init()) return true;
  m_values.push_back({held, name != nullptr ? name : ""});
  return true;
}

bool CStoreCalculatedValuesExt::Process(const CSensorsValueMap& values, ULONG time) {
  if (!IsValid()) return false;
  for (const Entry& entry : m_values) {
    if (entry.value->IsValid()) entry.value->Process(values, time);
  }
  return true;
}

void CStoreCalculatedValuesExt::SetEnabledByName(const char* name, bool enabled) {
  if (name == nullptr) return;
  for (const Entry& entry : m_values) {
    if (entry.name == name && entry.value->IsValid()) entry.value->SetEnabled(enabled);
  }
}

CStoreCalculatedValue* CStoreCalculatedValuesExt::GetByIndex(size_t i) const {
  return i < m_values.size() ? m_values[i].value.Get() : nullptr;
}

CStoreCalculatedValuesGeneric::CStoreCalculatedValuesGeneric(CGenericConfig* config) : m_config(config) {}
CStoreCalculatedValuesGeneric::~CStoreCalculatedValuesGeneric() = default;

bool CStoreCalculatedValuesGeneric::Init() {
  if (!IsValid() || !m_config) return false;
  // Registered once per writer: the device writer asks again on every use.
  if (m_registered) return true;
  m_registered = true;
  return m_config->RegisterCalculatedValues(this);
}
