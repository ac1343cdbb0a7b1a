#include "parsers/stream/process_sensor_module.h"

#include "platform/atl/coledatetimespan.h"
#include "platform/com/module_resources.h"
#include "platform/text/code_page.h"
#include "parsers/framework/com_parser.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/stream/token_stream.h"

namespace kelo::parsers::stream {

CProcessSensorModule::CProcessSensorModule(CComParser* parser, const StreamRecordSpec& record)
    : CProcessStream(parser, record, kSensorModuleCycle) {}

bool CProcessSensorModule::AddTimedLine(const std::string& text) {
  const std::string trimmed = TrimmedText(text);
  if (trimmed.empty() || !IsRecording()) return false;
  std::string line;
  const COleDateTime start = GetStartDateTime();
  if (start.GetStatus() == COleDateTime::valid) {
    const ULONGLONG elapsed =
        parser_ != nullptr && start_time_base_ != 0 ? parser_->GetTimeBase() - start_time_base_ : 0;
    const COleDateTime at = start + COleDateTimeSpan(0, 0, 0, static_cast<LONG>(elapsed / 100));
    line = at.Format(kelo::text::FromUtf16(kelo::com::LoadString(IDS_PARSER_FORMAT_START)).c_str()).GetString();
    line += ' ';
  }
  line += trimmed;
  line += '\n';
  return AddLine(line.c_str(), false);
}

bool CProcessSensorModule::SetLastCalibrationDate(const COleDateTime& date) {
  if (date.GetStatus() != COleDateTime::valid) return false;
  using Information = CStoreDeviceInformationSensorModule;
  bool written = false;
  if (const auto* own = Information::Of(parser_ != nullptr ? parser_->GetStoreDevice() : nullptr)) {
    written = own->SetLastCalibration(date);
  }
  if (const auto* record = Information::Of(GetRecordDevice())) written = record->SetLastCalibration(date) || written;
  return written;
}

bool CProcessSensorModule::TakeInformation(const CTokenSensorModuleInfo& token) {
  const VARIANT* value = token.Values().Find(token.GetInformation());
  switch (token.GetInformation()) {
    case kModuleSerialNumber:
      if (value != nullptr) SetCircuitId(*value, true);
      return true;
    case kModuleCycleCount:
      if (value != nullptr) SetCycleCounter(*value);
      return true;
    case kModuleLastCalibration:
      if (value != nullptr && value->vt == VT_DATE) SetLastCalibrationDate(COleDateTime(value->date));
      return true;
    case kModuleVersion:
      return false;
  }
  return false;
}

}  // namespace kelo::parsers::stream
