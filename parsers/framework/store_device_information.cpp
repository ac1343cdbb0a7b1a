#include "parsers/framework/store_device_information.h"

#include <cstdlib>
#include <cstring>

#include "record_format/device_information.h"
#include "parsers/framework/generic_config.h"

namespace kelo::parsers {

using kelo::storage::spcEdit;
using kelo::storage::spcStatic;
using kelo::storage::spdDevice;
using kelo::storage::spdPrint;
using kelo::storage::spdRecord;
using kelo::storage::sptText;
using kelo::storage::spuClearing;
using kelo::storage::spuOnce;
using kelo::storage::spuRequired;
using kelo::corelib::CKeloProperty;

namespace format = kelo::record_format;
namespace information = kelo::record_format::information;

namespace {

constexpr ULONG kDisplayDevice = spdDevice | spdRecord | spdPrint;

}  // namespace

bool CStoreDeviceInformation::DescribeDeviceId(const CKeloProperty& property) const {
  property.SetDisplay(kDisplayDevice);
  property.SetControl(spcEdit);
  property.SetType(sptText);
  property.SetUi(spuRequired | spuOnce);
  return true;
}

bool CStoreDeviceInformation::DescribeCycleCounter(const CKeloProperty& property) const {
  property.SetDisplay(kDisplayDevice);
  property.SetControl(spcStatic);
  property.SetType(sptText);
  property.SetUi(spuClearing);
  return true;
}

bool CStoreDeviceInformation::DescribeCircuitId(const CKeloProperty& property) const {
  property.SetDisplay(kDisplayDevice);
  property.SetControl(spcStatic);
  property.SetType(sptText);
  return true;
}

ULONG CStoreDeviceInformation::GetUnitLinkState() const { return format::Read(*this, information::kLinkState); }

bool CStoreDeviceInformation::SetUnitLinkState(ULONG state) const {
  if (!IsValid()) return false;
  return Checked(format::Store(GetProperty(information::kLinkState.id), information::kLinkState, state, true, true));
}

CString CStoreDeviceInformation::GetDeviceId() const { return format::Read(*this, information::kDeviceId); }

bool CStoreDeviceInformation::SetDeviceId(const char* text) const {
  if (!IsValid() || text == nullptr || !HasDeviceId()) return false;
  return WriteField(information::kDeviceId, text, [this](const CKeloProperty& p) { return DescribeDeviceId(p); });
}

LONG CStoreDeviceInformation::GetCycleCounter() const {
  return static_cast<LONG>(format::Read(*this, information::kCycleCounter));
}

bool CStoreDeviceInformation::SetCycleCounter(ULONG value) const {
  if (!IsValid() || !HasCycleCounter()) return false;
  return WriteField(information::kCycleCounter, value,
                    [this](const CKeloProperty& p) { return DescribeCycleCounter(p); });
}

bool CStoreDeviceInformation::SetCycleCounterFromText(const char* text) const {
  if (text == nullptr) return false;
  return SetCycleCounter(static_cast<ULONG>(std::strtol(text, nullptr, 10)));
}

bool CStoreDeviceInformation::SetCircuitId(const char* text) const {
  if (!IsValid() || text == nullptr || !HasCircuitId()) return false;
  return WriteField(information::kCircuitId, text, [this](const CKeloProperty& p) { return DescribeCircuitId(p); });
}

LONG CStoreDeviceInformation::GetModelVariant() const { return format::Read(*this, information::kModelVariant); }

LONG CStoreDeviceInformation::GetWaitTime() const { return format::Read(*this, information::kWaitTime); }

bool CStoreDeviceInformation::SetMessage(const char* text) const { return SetText(information::kMessage.id, text); }

bool CStoreDeviceInformation::SetDeviceMessage(const char* text) const {
  return SetText(information::kDeviceMessage.id, text);
}

bool CStoreDeviceInformation::SetText(ULONG id, const char* text) const {
  if (!IsValid() || text == nullptr) return false;
  CKeloProperty property = GetProperty(id);
  if (property.HasValue() && std::strcmp(property.Build().GetString(), text) == 0) return true;
  return Checked(format::Store(property, format::TextField{id}, text, true, true));
}

CStoreDeviceInformationGeneric::CStoreDeviceInformationGeneric(CGenericConfig* config) : config_(config) {}
CStoreDeviceInformationGeneric::~CStoreDeviceInformationGeneric() = default;

bool CStoreDeviceInformationGeneric::HasDeviceId() const {
  return config_ && (config_->GetOptionalProperties() & 1) != 0;
}

bool CStoreDeviceInformationGeneric::HasCycleCounter() const {
  return config_ && (config_->GetOptionalProperties() & 2) != 0;
}

}  // namespace kelo::parsers
