#include "parsers/melag_seal/states_melag_seal.h"

#include <algorithm>
#include <cstdio>

#include "platform/sys/clock.h"
#include "platform/corelib/storage_client/kelo_property.h"
#include "parsers/framework/com_parser.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/framework/store_device.h"
#include "parsers/melag_seal/melag_seal_family.h"
#include "parsers/melag_seal/token_melag_seal.h"
#include "parsers/melag_stream/melag_family.h"
#include "parsers/stream/line_text.h"
#include "parsers/stream/line_units.h"

namespace kelo::parsers::melag_seal {

using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::MakeManaged;
using kelo::corelib::MakeManagedAs;

namespace {

using namespace kelo::parsers::melag_stream;
using namespace kelo::parsers::stream;

constexpr stream::StreamRecordSpec kRecord = melag_stream::RecordSpec(kSensors, false);
// The sensors' time mode 1; the start comes from the sealings.
constexpr stream::StreamCycleSpec kCycle = {
    .initial_stage = kStageRunning, .sample_interval = 1, .start_from_data = true, .sensors_time_mode = 1};

CTokenMelagData* AsData(CToken* token) {
  return token != nullptr && token->GetKind() == kKindData ? static_cast<CTokenMelagData*>(token) : nullptr;
}

std::string Rounded(LONG value) {
  char text[32];
  std::snprintf(text, sizeof(text), "%.0f", static_cast<double>(value));
  return text;
}

}  // namespace

const stream::StreamRecordSpec& RecordSpec() { return kRecord; }

bool CStateConnectedMelag::AcceptToken(CComParser*, IUnknown*, CToken* token) {
  return AsData(token) != nullptr && token->IsValid();
}

CStatePtr CStateConnectedMelag::NextStateRecording(CComParser*, IUnknown*) {
  return MakeManagedAs<CState, CStateRecordingMelag>();
}

CStatePtr CStateRecordingMelag::OnEnter(CComParser* parser, IUnknown* host, CToken* token) {
  CStatePtr answer = CStateRecording::OnEnter(parser, host, token);
  if (!entered_) return answer;
  ReadSettings(parser);
  opened_ = COleDateTime::GetCurrentTime();
  cycle_->SetSucceeded(true);
  return answer;
}

void CStateRecordingMelag::ReadSettings(CComParser* parser) {
  line_limit_ = 0;
  closing_time_ = COleDateTime(0.0);
  CStoreDevice* device = parser != nullptr ? parser->GetStoreDevice() : nullptr;
  if (device == nullptr || !device->IsValid()) return;
  CKeloStorage settings = device->GetStorage(kClassMiscSettings);
  if (!settings.IsValid()) return;
  CKeloProperty limit = settings.GetProperty(kPropertyLineLimit, sofNoCreate);
  if (limit.IsValid() && limit.HasValue()) line_limit_ = std::max<LONG>(limit.GetValueLong(), 0);
  CKeloProperty closing = settings.GetProperty(kPropertyClosingTime, sofNoCreate);
  if (closing.IsValid() && closing.HasValue()) {
    const CComVariant raw = closing.GetValue();
    CComVariant value;
    if (SUCCEEDED(value.ChangeType(VT_DATE, &raw))) closing_time_ = COleDateTime(value.date);
  }
}

CStatePtr CStateRecordingMelag::HandleToken(CComParser* parser, IUnknown* host, CToken* token) {
  SetLinkState(parser, kLinkRecording);
  if (!cycle_ || token == nullptr || !token->IsValid()) return {};
  return OnTokenValues(parser, host, token);
}

CStatePtr CStateRecordingMelag::OnTokenValues(CComParser* parser, IUnknown* host, CToken* token) {
  CTokenMelagData* line = AsData(token);
  if (line == nullptr || !cycle_) return {};
  const VARIANT* serial = line->Values().Find(kSerialNumber);
  const bool belongs = !(serial_.vt == VT_BSTR && serial != nullptr && serial->vt == VT_BSTR &&
                         TextOf(&serial_) != TextOf(serial));
  const bool first = lines_ == 0;
  if (serial_.vt == VT_EMPTY && serial != nullptr) {
    serial_ = *serial;
    cycle_->SetDeviceId(*serial);
  }
  if (belongs || first) {
    const VARIANT* at = line->Values().Find(kSealedAt);
    if (at != nullptr && at->vt == VT_DATE && at->date != 0) {
      const COleDateTime sealed(at->date);
      if (!has_sealing_time_ || sealed < earliest_) earliest_ = sealed;
      if (!has_sealing_time_ || latest_ < sealed) latest_ = sealed;
      has_sealing_time_ = true;
    }
    cycle_->AddSample(line->Samples());
    if (first) cycle_->AddLine(table_.Header().c_str(), false);
    ++lines_;
    AddRow(*line);
  }
  if (belongs && (line_limit_ == 0 || lines_ < line_limit_)) {
    token->MarkConsumed();
    return {};
  }
  if (belongs) token->MarkConsumed();
  return Close(parser, host);
}

void CStateRecordingMelag::AddRow(const CTokenMelagData& token) {
  bool within = true;
  for (int sensor = 0; sensor < 3; ++sensor) within = within && token.IsWithinLimits(sensor);
  if (!within) cycle_->SetSucceeded(false);
  CSealTable::Row cells;
  cells[0] = within ? "" : "*";
  cells[1] = TextOf(token.Values().Find(kCounter));
  for (int sensor = 0; sensor < 3; ++sensor) cells[2 + sensor] = Rounded(token.GetValue(sensor));
  const VARIANT* at = token.Values().Find(kSealedAt);
  cells[5] = at != nullptr && at->vt == VT_DATE ? COleDateTime(at->date).Format("%d.%m.%y %H:%M").GetString() : "***";
  cells[6] = TextOf(token.Values().Find(kLimitsText));
  cycle_->AddLine(table_.Format(cells).c_str(), false);
}

CStatePtr CStateRecordingMelag::OnTimeout(CComParser* parser, IUnknown* host) {
  const COleDateTime now = COleDateTime::GetCurrentTime();
  const COleDateTime closing(now.GetYear(), now.GetMonth(), now.GetDay(), closing_time_.GetHour(),
                             closing_time_.GetMinute(), closing_time_.GetSecond());
  if (cycle_ && opened_ < closing && !(now < closing)) return Close(parser, host);
  last_activity_ = GetTickCount64();
  return {};
}

CStatePtr CStateRecordingMelag::OnRequest(CComParser* parser, IUnknown* host, const VARIANT& hint, const VARIANT&,
                                          VARIANT*) {
  if (cycle_ && hint.vt == VT_I4 && hint.lVal == kHintEndCycle) return Close(parser, host);
  return {};
}

CStatePtr CStateRecordingMelag::Close(CComParser* parser, IUnknown* host) {
  if (has_sealing_time_) {
    cycle_->SetStartDateTime(CComVariant(static_cast<DATE>(earliest_), VT_DATE));
    cycle_->SetEndDateTime(CComVariant(static_cast<DATE>(latest_), VT_DATE));
  }
  return EndCycle(parser, host);
}

CStatePtr CStateRecordingMelag::NextState(CComParser*, IUnknown*) {
  return MakeManagedAs<CState, CStateConnectedMelag>();
}

bool CStateRecordingMelag::CreateProcess(CComParser* parser) {
  if (!cycle_) cycle_ = MakeManaged<stream::CProcessStream>(parser, kRecord, kCycle);
  return static_cast<bool>(cycle_);
}

}  // namespace kelo::parsers::melag_seal
