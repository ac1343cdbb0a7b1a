#include "parsers/hmc_hv/states_hv.h"

#include "platform/atl/coledatetime.h"
#include "platform/atl/coledatetimespan.h"
#include "platform/com/module_resources.h"
#include "platform/text/code_page.h"
#include "parsers/framework/com_parser.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/framework/store_sensors.h"
#include "parsers/hmc_hv/hmc_hv_family.h"
#include "parsers/hmc_hv/parser_strings.h"
#include "parsers/hmc_hv/store_device_information_hv.h"
#include "parsers/hmc_hv/token_hv.h"

namespace kelo::parsers::hmc {

namespace {

using namespace kelo::parsers::stream;

constexpr ULONG kStageRunning = 3;

constexpr StreamSensor kHvSensors[] = {{"Sensor01", kHvSensor01}};

constexpr StreamRecordSpec kRecord = {
    .process_data = kStart | kEnd | kDuration | kStage | kParameters | kChargeNumber,
    .device_id = true,
    .cycle_counter = true,
    .sections = kSensors | kStreamData | kStages | kStatistics,
    .sampling = CStoreSensorsExt::kSamplingInterval,
    .sensors = kHvSensors,
    .cycle_counter_name = kCaptionCycleCounter,
    .make_information = CStoreDeviceInformationHv::Make,
};

constexpr StreamCycleSpec kCycle = {.initial_stage = kStageRunning, .sample_interval = 1};

const CStoreDeviceInformationHv* InformationOf(CStoreDevice* device) {
  return device != nullptr ? dynamic_cast<const CStoreDeviceInformationHv*>(device->GetDeviceInformation()) : nullptr;
}

}  // namespace

const StreamRecordSpec& HvRecordSpec() { return kRecord; }

CProcessHv::CProcessHv(CComParser* parser) : CProcessStream(parser, kRecord, kCycle) {}

bool CProcessHv::AddTimedLine(const std::string& text) {
  if (text.empty() || !IsRecording()) return false;
  std::string line;
  const COleDateTime start = GetStartDateTime();
  if (start.GetStatus() == COleDateTime::valid) {
    const ULONGLONG elapsed =
        m_parser != nullptr && m_startTimeBase != 0 ? m_parser->GetTimeBase() - m_startTimeBase : 0;
    const COleDateTime at = start + COleDateTimeSpan(0, 0, 0, static_cast<LONG>(elapsed / 100));
    line = at.Format(kelo::text::FromUtf16(kelo::com::LoadString(IDS_PARSER_FORMAT_START)).c_str()).GetString();
    line += ' ';
  }
  line += TrimmedText(text);
  line += '\n';
  return AddLine(line.c_str(), false);
}

bool HvStates::Connects(CToken* token) { return token != nullptr; }

bool HvStates::StartsCycle(CToken* token) {
  if (token == nullptr) return false;
  if (token->GetKind() == kHvInformation) return true;
  return token->GetKind() == kHvData && static_cast<CTokenHvData*>(token)->GetStatus() == HvStatus::kRunning;
}

CStatePtr CStateRecordingHv::OnTokenValues(CComParser* parser, IUnknown* host, CToken* token) {
  if (token == nullptr || !cycle_) return {};
  switch (token->GetKind()) {
    case kHvInformation: OnInformation(parser, static_cast<const CTokenHvInfo&>(*token)); return {};
    case kHvData: return OnDataLine(parser, host, static_cast<const CTokenHvData&>(*token));
    default: cycle_->AddTimedLine(static_cast<const CTokenStream&>(*token).GetText()); return {};
  }
}

void CStateRecordingHv::OnInformation(CComParser* parser, const CTokenHvInfo& token) {
  const VARIANT* value = token.Values().Find(token.GetInformation());
  switch (token.GetInformation()) {
    case kHvSerialNumber:
      if (value != nullptr) cycle_->SetCircuitId(*value, true);
      break;
    case kHvCycleCounter:
      if (value != nullptr) cycle_->SetCycleCounter(*value);
      break;
    case kHvLastCalibration:
      if (value != nullptr && value->vt == VT_DATE) {
        const COleDateTime date(value->date);
        if (const auto* own = InformationOf(parser->GetStoreDevice())) own->SetLastCalibration(date);
        if (const auto* record = InformationOf(cycle_->GetRecordDevice())) record->SetLastCalibration(date);
      }
      break;
    case kHvVersion:
      return;
  }
  cycle_seen_ = true;
}

CStatePtr CStateRecordingHv::OnDataLine(CComParser* parser, IUnknown* host, const CTokenHvData& token) {
  timeout_ms_ = kHvRecordingTimeoutMs;
  cycle_seen_ = true;
  cycle_->AddSample(token.Samples());
  if (token.GetStatus() == HvStatus::kRunning) {
    cycle_->SetStage(kStageRunning, CProcess::StageStart::kWithNewestSample);
    return {};
  }
  // The stream carries no verdict: an ended program is never documented as
  // a completed cycle.
  cycle_->SetSucceeded(false);
  return EndCycle(parser, host);
}

}  // namespace kelo::parsers::hmc
