/*
 * Moves the parser between disconnected, connected and recording, and fills the record from the
 * tokens while a cycle runs. An identity that arrives before the job is kept in the device
 * storage, from where the first status of the recording copies it into the record. Later tokens
 * add samples, error text and the result, and ENDO closes the cycle. The result depends on the
 * order of the lines, because an idle status and an error list both write it and the later one
 * stands.
 */
#include "parsers/hamo_modbus/states_hamo.h"

#include "parsers/framework/com_parser.h"
#include "parsers/framework/store_device.h"
#include "parsers/framework/store_device_information.h"
#include "parsers/framework/store_sensors.h"
#include "parsers/hamo_modbus/token_hamo.h"

namespace kelo::parsers::hamo {

using kelo::corelib::MakeManagedAs;

namespace {

using namespace kelo::parsers::stream;

constexpr StreamSensor kHamoSensors[] = {{"Sensor01", kHamoSensor01}, {"Sensor02", kHamoSensor02}};

constexpr StreamRecordSpec kRecord = {
    .process_data = kStart | kEnd | kDuration | kStage | kParameters | kChargeNumber | kProgramName | kResult,
    .device_id = true,
    .cycle_counter = true,
    .sections = kSensors | kStreamData | kStages | kStatistics,
    .sampling = CStoreSensorsExt::kSamplingInterval,
    .sensors = kHamoSensors};

// The device storage's information section; null before it exists.
CStoreDeviceInformation* OwnInformation(CComParser* parser) {
  CStoreDevice* device = parser != nullptr ? parser->GetStoreDevice() : nullptr;
  return device != nullptr ? device->GetDeviceInformation() : nullptr;
}

}  // namespace

const StreamRecordSpec& HamoRecordSpec() { return kRecord; }

CStatePtr CStatesHamo::CreateInitialState() { return MakeManagedAs<CState, CStateDisconnectedHamo>(); }

bool HamoStates::Connects(CToken* token) { return token != nullptr && token->GetKind() != kHamoRubbish; }

bool HamoStates::StartsCycle(CToken* token) {
  // The kind is checked before the cast, as only a kHamoStatus token is a CTokenHamoStatus.
  return token != nullptr && token->GetKind() == kHamoStatus && static_cast<const CTokenHamoStatus&>(*token).IsActive();
}

CStatePtr CStateDisconnectedHamo::NextState(CComParser*, IUnknown*) {
  return MakeManagedAs<CState, CStateConnectedHamo>();
}

// Returns true only for a token that starts a cycle. An identity is stored on the way and answers
// false, so it never opens a record by itself.
bool CStateConnectedHamo::AcceptToken(CComParser* parser, IUnknown*, CToken* token) {
  if (token == nullptr) return false;
  switch (token->GetKind()) {
    case kHamoId: {
      // An empty identity would only blank the one the device gave before.
      const std::string& identity = static_cast<const CTokenHamoId&>(*token).GetIdentity();
      CStoreDeviceInformation* information = OwnInformation(parser);
      if (information != nullptr && !identity.empty()) information->SetDeviceId(identity.c_str());
      return false;
    }
    default: return HamoStates::StartsCycle(token);
  }
}

CStatePtr CStateConnectedHamo::NextStateOnTimeout(CComParser*, IUnknown*) {
  return MakeManagedAs<CState, CStateDisconnectedHamo>();
}

// A finished cycle leads back to connected, not disconnected, so the next active status can start
// another job at once.
CStatePtr CStateRecordingHamo::NextState(CComParser*, IUnknown*) {
  return MakeManagedAs<CState, CStateConnectedHamo>();
}

CStatePtr CStateRecordingHamo::OnTokenValues(CComParser* parser, IUnknown* host, CToken* token) {
  // The handlers below use cycle_ without a check of their own, so this test has to stay ahead of
  // them.
  if (token == nullptr || !cycle_ || !token->IsValid()) return {};
  switch (token->GetKind()) {
    case kHamoId:
      cycle_->SetDeviceId(static_cast<const CTokenHamoId&>(*token).GetIdentity().c_str());
      return {};
    case kHamoStatus: OnStatus(parser, static_cast<const CTokenHamoStatus&>(*token)); return {};
    case kHamoTemp: OnTemperatures(parser, static_cast<const CTokenHamoTemp&>(*token)); return {};
    case kHamoErrors: {
      const std::string& errors = static_cast<const CTokenHamoErrors&>(*token).GetErrorText();
      // "GETERR|}" lists no error and leaves the result as the status set it.
      if (errors.empty()) return {};
      cycle_->AddLine(errors.c_str(), false);
      // Takes back the completion that an earlier idle status with WCPLT gave.
      cycle_->SetSucceeded(false);
      return {};
    }
    case kHamoEndo: return EndCycle(parser, host);
    default: return {};
  }
}

void CStateRecordingHamo::OnStatus(CComParser* parser, const CTokenHamoStatus& token) {
  // Only the first status names the job. If its job number is unreadable, as in "JOBN x7", a later
  // "JOBN 8" does not fill the gap.
  if (!first_status_seen_) {
    first_status_seen_ = true;
    // The identity line comes before the job starts: the record gets the
    // identity that the device storage holds by then.
    if (const CStoreDeviceInformation* information = OwnInformation(parser)) {
      cycle_->SetDeviceId(information->GetDeviceId().GetString());
    }
    if (!token.GetProgramName().empty()) cycle_->SetProgramName(token.GetProgramName().c_str(), false);
    if (token.GetJobNumber()) cycle_->SetCycleCounter(*token.GetJobNumber());
  }
  // While the washer is active, LJE tells how its previous job ended: only
  // the status that reports this job over may say whether it completed.
  if (!token.IsActive() && token.LastJobComplete()) cycle_->SetSucceeded(*token.LastJobComplete());
}

void CStateRecordingHamo::OnTemperatures(CComParser* parser, const CTokenHamoTemp& token) {
  // A line that comes too early changes neither samples nor stage. With lines at 0, 50, 100 and
  // 200 hundredths of a second, the one at 50 is dropped and the others pass.
  if (!up_time_.AdvanceFrom(cycle_.Get(), parser)) return;
  const std::optional<ULONG> at = up_time_.GetElapsed();
  // A line without a readable TANK or AIR value adds no sample, but the stage is still set below.
  if (!token.Samples().IsEmpty() && at) cycle_->AddSampleAt(token.Samples(), *at);
  cycle_->OnStageChange(kHamoRunning);
  cycle_->SetStage(kHamoRunning, false);
}

}  // namespace kelo::parsers::hamo
