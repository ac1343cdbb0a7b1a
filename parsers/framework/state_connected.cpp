/*
 * Decides what happens while a device is linked but no cycle runs. The base class publishes the
 * link state and turns an accepted token into the recording successor, while the generic class
 * judges the token's values, passes on data to send and keeps the markers it has seen. Successor
 * states come from the configuration first, and a built-in state class steps in when it offers
 * none.
 */
#include "parsers/framework/state_connected.h"

#include "platform/atl/ccomvariant.h"
#include "platform/corelib/variants/com_variant_ext.h"
#include "parsers/framework/com_parser.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/framework/state_disconnected.h"
#include "parsers/framework/state_recording.h"

namespace kelo::parsers {

using kelo::corelib::CComVariantExt;
using kelo::corelib::MakeManagedAs;

CStatePtr CStateConnected::OnEnter(CComParser* parser, IUnknown* host, CToken*) {
  if (SetLinkState(parser, kelo::parsers::kLinkConnected)) {
    entered_ = true;
    return {};
  }
  // Without a link state the state is not entered, and the chain is sent on to the same successor
  // that a time-out would give.
  return NextStateOnTimeout(parser, host);
}

CStatePtr CStateConnected::HandleToken(CComParser* parser, IUnknown* host, CToken* token) {
  SetLinkState(parser, kelo::parsers::kLinkConnected);
  if (token != nullptr && token->IsValid() && AcceptToken(parser, host, token)) {
    return NextStateRecording(parser, host);
  }
  return {};
}

int CStateConnectedGeneric::GetTimeout(CComParser*) const {
  return config_ ? config_->GetConnectedTimeout() : GenericConfigDefault(gcsConnectedTimeout);
}

CStatePtr CStateConnectedGeneric::OnTimeout(CComParser* parser, IUnknown* host) {
  // The hint goes out before the state is left; the successor is the same with or without it.
  if (parser != nullptr && (parser->GetParserFlags() & kelo::parsers::kParserFlagReconnectOnTimeout) != 0) {
    SendLong(kHintReconnect, host);
  }
  return NextStateOnTimeout(parser, host);
}

bool CStateConnectedGeneric::AcceptToken(CComParser* parser, IUnknown* host, CToken* token) {
  CTokenGeneric* generic = AsGeneric(token);
  if (generic == nullptr) return false;
  const CProcessValueMap& values = generic->ByKind();
  if (values.Has(tvkSend, true)) SendToDevice(*values.Find(tvkSend), host);
  if (values.Has(tvkMarker, true)) {
    auto marker = static_cast<LONG>(CComVariantExt(*values.Find(tvkMarker)).GetInt());
    // A non-zero marker is only remembered. A zero starts a recording at once when 1 is not held;
    // when 1 is held, the zero removes it and the running flag below decides.
    if (marker != 0) {
      markers_.Add(parser, marker);
    } else if (!markers_.Has(1)) {
      return true;
    } else {
      markers_.Remove(1);
    }
  }
  if (values.Has(tvkRunning, true)) return CComVariantExt(*values.Find(tvkRunning)).GetBool();
  return false;
}

CStatePtr CStateConnectedGeneric::NextStateOnTimeout(CComParser*, IUnknown*) {
  CStatePtr next = config_ ? config_->CreateDisconnectedState() : CStatePtr();
  // The configuration is handed on, so the next state works with the same settings; the same
  // fallback serves NextStateRecording.
  if (!next) next = MakeManagedAs<CState, CStateDisconnectedGeneric>(config_.Get());
  return next;
}

CStatePtr CStateConnectedGeneric::NextStateRecording(CComParser*, IUnknown*) {
  CStatePtr next = config_ ? config_->CreateRecordingState() : CStatePtr();
  if (!next) next = MakeManagedAs<CState, CStateRecordingGeneric>(config_.Get());
  return next;
}

bool CStateConnectedGeneric::SendLong(LONG n, IUnknown* host) {
  CComVariant hint;
  hint.vt = VT_I4;
  hint.lVal = n;
  return SendVariant(hint, host);
}

}  // namespace kelo::parsers
