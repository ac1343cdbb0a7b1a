#include "parsers/tuttnauer_systec/states_tuttnauer.h"

#include "platform/sys/clock.h"
#include "record_format/device_information.h"
#include "parsers/framework/com_parser.h"
#include "parsers/framework/store_device.h"
#include "parsers/framework/store_device_information.h"

namespace kelo::parsers::tuttnauer {

using kelo::corelib::MakeManaged;
using kelo::corelib::MakeManagedAs;

namespace {

constexpr kelo::record_format::SignedField kModel{kelo::record_format::information::kModelVariant.id, kNoModel};
// Hundredths of a second between samples when the transport gives no times.
constexpr ULONG kCountedSampleStep = 200;

}  // namespace

LONG ModelTypeOf(CComParser* parser) {
  CStoreDevice* device = parser != nullptr ? parser->GetStoreDevice() : nullptr;
  CStoreDeviceInformation* information = device != nullptr ? device->GetDeviceInformation() : nullptr;
  if (information == nullptr || !information->IsValid()) return kNoModel;
  return kelo::record_format::Read(*information, kModel);
}

bool SendPacket(const std::vector<BYTE>& packet, IUnknown* host) {
  if (packet.empty()) return false;
  return CStateExt::SendBytes(packet.data(), static_cast<ULONG>(packet.size()), host);
}

CStatePtr CStatesTuttnauer::CreateInitialState() { return MakeManagedAs<CState, CStateDisconnectedTuttnauer>(link_); }

// --- disconnected ---------------------------------------------------------------

CStatePtr CStateDisconnectedTuttnauer::OnTimeout(CComParser* parser, IUnknown* host) {
  // A request that does not go out is asked again at the next time-out;
  // the transport reports its own failures.
  (void)SendPacket(link_.idle_request(ModelTypeOf(parser)), host);
  last_activity_ = GetTickCount64();
  return {};
}

bool CStateDisconnectedTuttnauer::AcceptToken(CComParser*, IUnknown*, CToken* token) {
  return token != nullptr && token->IsValid() && link_.connects(*token);
}

CStatePtr CStateDisconnectedTuttnauer::NextState(CComParser*, IUnknown*) {
  return MakeManagedAs<CState, CStateConnectedTuttnauer>(link_);
}

// --- connected ------------------------------------------------------------------

CStatePtr CStateConnectedTuttnauer::OnTimeout(CComParser* parser, IUnknown* host) {
  if (++silent_timeouts_ > kConnectedTimeouts) return NextStateOnTimeout(parser, host);
  (void)SendPacket(link_.idle_request(ModelTypeOf(parser)), host);
  last_activity_ = GetTickCount64();
  return {};
}

bool CStateConnectedTuttnauer::AcceptToken(CComParser*, IUnknown*, CToken* token) {
  if (token == nullptr || !token->IsValid()) return false;
  silent_timeouts_ = 0;
  return link_.starts_cycle(*token);
}

CStatePtr CStateConnectedTuttnauer::NextStateOnTimeout(CComParser*, IUnknown*) {
  return MakeManagedAs<CState, CStateDisconnectedTuttnauer>(link_);
}

CStatePtr CStateConnectedTuttnauer::NextStateRecording(CComParser*, IUnknown*) {
  return link_.make_recording(link_);
}

// --- recording ------------------------------------------------------------------

CStatePtr CStateRecordingTuttnauer::OnEnter(CComParser* parser, IUnknown* host, CToken* token) {
  CStatePtr answer = CStateRecording::OnEnter(parser, host, token);
  if (entered_) model_ = ModelTypeOf(parser);
  return answer;
}

CStatePtr CStateRecordingTuttnauer::OnTimeout(CComParser* parser, IUnknown* host) {
  if (++silent_timeouts_ > kRecordingTimeouts) return EndCycle(parser, host);
  (void)SendPacket(PollRequest(), host);
  last_activity_ = GetTickCount64();
  return {};
}

CStatePtr CStateRecordingTuttnauer::NextState(CComParser*, IUnknown*) {
  return MakeManagedAs<CState, CStateConnectedTuttnauer>(link_);
}

bool CStateRecordingTuttnauer::CreateProcess(CComParser* parser) {
  if (!cycle_) cycle_ = MakeManaged<stream::CProcessStream>(parser, record_, cycle_spec_);
  return static_cast<bool>(cycle_);
}

CStatePtr CStateRecordingTuttnauer::OnTokenValues(CComParser* parser, IUnknown* host, CToken* token) {
  if (token == nullptr || !token->IsValid()) return {};
  silent_timeouts_ = 0;
  return TakePacket(parser, host, *token);
}

ULONG CStateRecordingTuttnauer::NextSampleTime(CComParser* parser) {
  const ULONGLONG start = cycle_->GetStartTimeBase();
  if (start == 0 || parser == nullptr) {
    const ULONG time = counted_time_;
    counted_time_ += kCountedSampleStep;
    return time;
  }
  const ULONGLONG now = parser->GetTimeBase();
  return now > start ? static_cast<ULONG>(now - start) : 0;
}

}  // namespace kelo::parsers::tuttnauer
