/*
 * Runs the parser's states: OnData pulls tokens and offers each one to the current state, moving
 * to whatever state it answers with. CStateExt splits that call into entry, handling and a
 * time-out check measured from the last activity. The static senders wrap bytes or text in a
 * VARIANT and pass it to the transport interface queried from the host.
 */
#include "parsers/framework/state.h"

#include <string>

#include "platform/atl/ccombstr.h"
#include "platform/atl/ccomvariant.h"
#include "platform/com/com_ptr.h"
#include "platform/oleaut/safearray.h"
#include "parsers/framework/com_parser.h"
#include "parsers/framework/parse_data.h"
#include "parsers/framework/parser_ids.h"
#include "platform/contracts/parser_interfaces.h"
#include "platform/contracts/transport_interfaces.h"
#include "parsers/framework/parser_limits.h"
#include "parsers/framework/store_device.h"
#include "platform/sys/clock.h"

namespace kelo::parsers {

using kelo::transports::ICommunication;

// The base answers with itself rather than with none; OnData ends on such an answer through its
// check for a repeated state id.
CStatePtr CState::OnToken(CComParser*, IUnknown*, CToken*) { return CStatePtr(this); }
CStatePtr CState::OnTick(CComParser*, IUnknown*) { return CStatePtr(this); }
CStatePtr CState::OnRequest(CComParser*, IUnknown*, const VARIANT&, const VARIANT&, VARIANT*) {
  return CStatePtr(this);
}

CStatePtr CState::OnData(CComParser* parser, IUnknown* host) {
  CStatePtr answer(this);
  CParseData* data = parser != nullptr ? parser->GetParseData() : nullptr;
  if (data == nullptr) return answer;
  int lastId = -1;
  // Tokens are fetched one at a time because each fetch takes the context of the state reached by
  // then.
  CTokenPtr token = data->NextToken(answer->GetContext());
  while (token) {
    for (;;) {
      CStatePtr next = answer->OnToken(parser, host, token.Get());
      if (!next) break;
      // A new state is entered with a null token before it sees the real one, and entering may
      // itself lead on to another state.
      if (!next->IsEntered()) {
        CStatePtr entered = next->OnToken(parser, host, nullptr);
        if (entered) next = entered;
      }
      answer = next;
      // An unconsumed token is offered again to the state it led to. The loop ends when a state
      // answers none, consumes the token or repeats the last id; without the id check a state
      // answering itself would spin forever.
      if (next->GetStateId() == lastId) break;
      lastId = next->GetStateId();
      if (token->IsConsumed()) break;
    }
    token = data->NextToken(answer->GetContext());
  }
  return answer;
}

CStatePtr CStateExt::OnToken(CComParser* parser, IUnknown* host, CToken* token) {
  bool nopOnly = false;
  if ((flags_ & kStateFlagNopIsIdle) != 0) {
    if (CTokenGeneric* generic = AsGeneric(token)) {
      const VARIANT* nop = generic->ByKind().Find(tvkNop);
      nopOnly = nop != nullptr && nop->vt != VT_EMPTY && nop->vt != VT_NULL;
    }
  }
  if (!nopOnly) last_activity_ = GetTickCount64();
  if (!entered_) {
    CStatePtr answer = OnEnter(parser, host, token);
    // OnEnter has to set entered_ itself. While it does not, its answer stands and the token goes
    // unhandled; once it does, its answer is dropped and HandleToken decides, also for the null
    // token of entry.
    if (!entered_) return answer;
  }
  CStatePtr answer = HandleToken(parser, host, token);
  // Idle lines may keep arriving from a silent device, so the time-out is checked here too, but
  // only if handling chose no state.
  if (!answer && token != nullptr && (flags_ & kStateFlagNopIsIdle) != 0) answer = OnTick(parser, host);
  return answer;
}

CStatePtr CStateExt::OnTick(CComParser* parser, IUnknown* host) {
  int timeout = GetTimeout(parser);
  if (timeout < 0) return {};
  // Strictly less: with a time-out of 5000 and activity at 10000, tick 15000 still stays and 15001
  // times out.
  if (last_activity_ + static_cast<ULONGLONG>(timeout) < GetTickCount64()) return OnTimeout(parser, host);
  return {};
}

bool CStateExt::SetLinkState(CComParser* parser, ULONG value) {
  using namespace kelo::parsers;
  if (value != kLinkDisconnected && value != kLinkConnected && value != kLinkRecording) return false;
  CStoreDevice* device = parser != nullptr ? parser->GetStoreDevice() : nullptr;
  if (device == nullptr) return false;
  return device->SetLinkState(value);
}

namespace {

CComPtr<ICommunication> CommunicationOf(IUnknown* host) {
  CComPtr<ICommunication> communication;
  if (host != nullptr) host->QueryInterface(ICommunication::kIid, reinterpret_cast<void**>(&communication));
  return communication;
}

}  // namespace

bool CStateExt::SendToDevice(const VARIANT& value, IUnknown* host) {
  if (value.vt == VT_EMPTY || value.vt == VT_NULL) return false;
  CComPtr<ICommunication> communication = CommunicationOf(host);
  if (!communication) return false;
  return SUCCEEDED(communication->Send(value));
}

bool CStateExt::SendBytes(const BYTE* bytes, ULONG count, IUnknown* host) {
  if (bytes == nullptr || count == 0) return false;
  SAFEARRAY* array = SafeArrayCreateVector(VT_UI1, 0, count);
  if (array == nullptr) return false;
  void* target = nullptr;
  if (FAILED(SafeArrayAccessData(array, &target))) {
    SafeArrayDestroy(array);
    return false;
  }
  std::copy(bytes, bytes + count, static_cast<BYTE*>(target));
  // Unlocked before the variant takes the array, since a locked array cannot be destroyed.
  SafeArrayUnaccessData(array);
  CComVariant value;
  value.vt = VT_ARRAY | VT_UI1;
  // The variant owns the array from here and frees it on return, whether or not the sending
  // succeeds.
  value.parray = array;
  return SendToDevice(value, host);
}

bool CStateExt::SendText(const char* text, IUnknown* host) {
  if (text == nullptr || *text == '\0') return false;
  return SendToDevice(CComVariant(text), host);
}

bool CStateExt::SendTextW(const OLECHAR* text, IUnknown* host) {
  if (text == nullptr || *text == u'\0') return false;
  return SendToDevice(CComVariant(text), host);
}

bool CStateExt::SendVariant(const VARIANT& value, IUnknown* host) {
  if (value.vt == VT_EMPTY || value.vt == VT_NULL) return false;
  CComPtr<ICommunication> communication = CommunicationOf(host);
  if (!communication) return false;
  CComVariant out;
  // The transport's reply in out is discarded; callers learn only whether the call succeeded.
  HRESULT hr = communication->Control(value, CComVariant(), &out);
  return SUCCEEDED(hr);
}

void CMarkerSet::Add(CComParser* parser, LONG marker) {
  // Tested before the limit, so repeating a held marker in a full set is not reported.
  if (Has(marker)) return;
  if (markers_.size() >= kelo::parsers::kMaxMarkers) {
    if (parser != nullptr) {
      parser->GetLog().ReportOnce(ParserLimit::kMarkers, "more than " + std::to_string(kelo::parsers::kMaxMarkers) +
                                                             " markers; further markers ignored");
    }
    return;
  }
  markers_.insert(marker);
}

}  // namespace kelo::parsers
