#include "parsers/zared_report/device_services.h"

#include <string>

#include "platform/corelib/storage_client/wrapper_support.h"
#include "parsers/framework/store_device.h"
#include "parsers/framework/store_device_information.h"
#include "platform/oleaut/variant.h"
#include "record_format/device_information.h"

namespace kelo::parsers::zared_report {

using kelo::corelib::CKeloProperty;

namespace {

namespace information = kelo::record_format::information;

bool TextOf(const VARIANT& value, std::string& text) {
  CComVariant converted;
  if (value.vt == VT_EMPTY || value.vt == VT_NULL) return false;
  if (FAILED(VariantChangeTypeEx(&converted, &value, 1033, 0, VT_BSTR))) return false;
  text = kelo::corelib::AnsiOf(converted.bstrVal).GetString();
  return true;
}

bool SetInformationText(CComParser* parser, ULONG id, const char* text) {
  CStoreDeviceInformation* section = GetDeviceInformationSection(parser);
  if (section == nullptr || text == nullptr) return false;
  const CComVariant stored = section->GetProperty(id).GetValue();
  std::string current;
  if (stored.vt == VT_BSTR && TextOf(stored, current) && current == text) return true;
  CKeloProperty property = section->CreateProperty(id);
  return property.IsValid() && property.SetValueString(text, true, true);
}

}  // namespace

CStoreProtocolParameters* GetProtocolParameterSection(CComParser* parser) {
  CStoreDevice* device = parser != nullptr ? parser->GetStoreDevice() : nullptr;
  CStoreDeviceConnection* connection = device != nullptr ? device->GetConnection() : nullptr;
  CStoreProtocolParameters* parameters = connection != nullptr ? connection->GetSection() : nullptr;
  return parameters != nullptr && parameters->IsValid() ? parameters : nullptr;
}

CStoreDeviceInformation* GetDeviceInformationSection(CComParser* parser) {
  CStoreDevice* device = parser != nullptr ? parser->GetStoreDevice() : nullptr;
  CStoreDeviceInformation* section = device != nullptr ? device->GetDeviceInformation() : nullptr;
  return section != nullptr && section->IsValid() ? section : nullptr;
}

bool SetSessionParameter(CComParser* parser, const VARIANT& token) {
  CStoreProtocolParameters* parameters = GetProtocolParameterSection(parser);
  std::string text;
  if (parameters == nullptr || token.vt != VT_BSTR || !TextOf(token, text)) return false;
  return parameters->SetSessionToken(text.c_str());
}

bool SetLastCycleParameter(CComParser* parser, const VARIANT& cycle) {
  CStoreProtocolParameters* parameters = GetProtocolParameterSection(parser);
  std::string text;
  if (parameters == nullptr || !TextOf(cycle, text)) return false;
  return parameters->SetLastCycle(text.c_str());
}

bool SetInitialRequestParameter(CComParser* parser, long initial) {
  CStoreProtocolParameters* parameters = GetProtocolParameterSection(parser);
  return parameters != nullptr && parameters->SetInitialRequest(initial != 0);
}

bool SetInformationMessage(CComParser* parser, const char* text) {
  return SetInformationText(parser, information::kMessage.id, text);
}

bool SetInformationAlarm(CComParser* parser, const char* text) {
  return SetInformationText(parser, information::kDeviceMessage.id, text);
}

}  // namespace kelo::parsers::zared_report
