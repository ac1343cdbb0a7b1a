/*
 * Turns a sealer's JSON messages into token values, with one table row per seal. The base class
 * walks each message in document order: OnOpen notes the section by its name, OnValue adds the
 * values of the two known sections, and OnClose ends the row if the seal gave a value. The section
 * and the open-seal flag start afresh with each message, while the serial number is kept, so a
 * later seal without a DeviceInfo still carries it.
 */
#include "parsers/duerr_generic/token_assembly_duerr_generic.h"

#include <cstring>

#include "parsers/duerr_generic/iso_time.h"
#include "parsers/framework/token_value.h"
#include "parsers/framework/token_value_kind.h"
#include "platform/text/code_page.h"

namespace kelo::parsers::duerr {

namespace {

// Messages are small; a seal's message is some hundred bytes.
constexpr std::size_t kMaxMessageBytes = 64u << 10;

enum Field : int { kSerial, kTimestamp, kLot, kTemperature, kPressure, kSpeed, kResult, kOther };

struct NamedField {
  const char* name;
  Field field;
};
constexpr NamedField kFields[] = {
    {"DEV_SN", kSerial},        {"Timestamp", kTimestamp}, {"LOT", kLot},      {"Temperature", kTemperature},
    {"Pressure", kPressure},    {"Speed", kSpeed},         {"Result", kResult},
};

// The comparison minds upper and lower case; a value without a name counts as kOther.
Field FieldOf(const char* name) {
  if (name == nullptr) return kOther;
  for (const NamedField& row : kFields) {
    if (std::strcmp(row.name, name) == 0) return row.field;
  }
  return kOther;
}

// The readings come as texts; a reading written as a number is taken too.
bool IsReading(const json::JsonNode& node) { return node.type == json::JSON_INT || node.type == json::JSON_FLOAT; }

}  // namespace

CTokenAssemblyDuerrGeneric::CTokenAssemblyDuerrGeneric(CComParser* parser)
    : CTokenAssemblyJson(parser, kMaxMessageBytes) {}

void CTokenAssemblyDuerrGeneric::OnOpen(const json::JsonNode& node) {
  if (node.parent == nullptr) {
    section_ = kOutside;
    seal_open_ = false;
    return;
  }
  if (node.name == nullptr) {
    section_ = kUnknown;
  } else if (std::strcmp(node.name, "DeviceInfo") == 0) {
    section_ = kDeviceInfo;
  } else if (std::strcmp(node.name, "SealingResult") == 0) {
    section_ = kSealingResult;
  } else {
    section_ = kUnknown;
  }
}

void CTokenAssemblyDuerrGeneric::OnValue(const json::JsonNode& node) {
  if (section_ != kDeviceInfo && section_ != kSealingResult) return;
  const Field field = FieldOf(node.name);
  const bool text = node.type == json::JSON_STRING;
  // A number is taken only for the three readings: "Temperature":181 passes, while "LOT":3 without
  // quotes is dropped.
  if (!text && !(IsReading(node) && (field == kTemperature || field == kPressure || field == kSpeed))) return;
  const std::string value = ValueText(node);
  switch (field) {
    case kSerial:
      serial_ = value;
      return;
    case kTimestamp: {
      DATE date = 0;
      if (!ReadIsoTime(value, &date)) {
        Log("a seal time that is no date and time dropped: " + value);
        // Returns before the flag below is set, so an unreadable time alone makes no row.
        return;
      }
      AddValue(CTokenValueDate(date, tvkDateTime));
      break;
    }
    case kLot:
      AddValue(CTokenValueCycleCounter(value.c_str()));
      break;
    case kTemperature:
      AddValue(CTokenValueSensorString(kSealTemperature, value.c_str(), 1, 0));
      break;
    case kPressure:
      AddValue(CTokenValueSensorString(kSealForce, value.c_str(), 1, 0));
      break;
    case kSpeed:
      AddValue(CTokenValueSensorString(kSealSpeed, value.c_str(), 1, 0));
      break;
    case kResult:
      AddValue(CTokenValueResult(value.c_str(), CP_UTF8));
      // Only the first character decides: PASS adds nothing more, while ERROR or an empty text
      // marks the batch as failed.
      if (value.empty() || value[0] != 'P') AddValue(CTokenValueSucceeded(false));
      break;
    case kOther:
      return;
  }
  // DeviceInfo values pass through the same switch but must not open a row.
  if (section_ == kSealingResult) seal_open_ = true;
}

void CTokenAssemblyDuerrGeneric::OnClose(const json::JsonNode& node) {
  if (section_ == kSealingResult && seal_open_) {
    // Sent with each seal and not when it is read, so a message with only a serial number adds no
    // value.
    if (!serial_.empty()) AddValue(CTokenValueDeviceId(serial_.c_str(), CP_UTF8));
    CTokenValue end_of_row(tvkEndOfRow);
    end_of_row.SetValue(CComVariant(true));
    AddValue(end_of_row);
    AddValue(CTokenValueRunning(true));
    seal_open_ = false;
  }
  if (node.parent != nullptr) section_ = kOutside;
}

}  // namespace kelo::parsers::duerr
