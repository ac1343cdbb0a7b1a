/*
 * Waits for the first sign of a device and then hands over to the connected state. A token that
 * asks for data to be sent is answered here and does not count as that sign. The successor comes
 * from the configuration, or is the generic connected state when it gives none.
 */
#include "parsers/framework/state_disconnected.h"

#include "parsers/framework/parser_ids.h"
#include "parsers/framework/state_connected.h"

namespace kelo::parsers {

using kelo::corelib::MakeManagedAs;

CStatePtr CStateDisconnected::OnEnter(CComParser* parser, IUnknown*, CToken*) {
  SetLinkState(parser, kelo::parsers::kLinkDisconnected);
  entered_ = true;
  return {};
}

CStatePtr CStateDisconnected::HandleToken(CComParser* parser, IUnknown* host, CToken* token) {
  if (token == nullptr || !token->IsValid()) return {};
  if (AcceptToken(parser, host, token)) return NextState(parser, host);
  // Only a refused token is marked here; an accepted one leaves this method unmarked.
  token->MarkConsumed();
  return {};
}

int CStateDisconnectedGeneric::GetTimeout(CComParser*) const {
  return config_ ? config_->GetDisconnectedTimeout() : -1;
}

bool CStateDisconnectedGeneric::AcceptToken(CComParser*, IUnknown* host, CToken* token) {
  CTokenGeneric* generic = AsGeneric(token);
  if (generic == nullptr) return false;
  const VARIANT* send = generic->ByKind().Find(tvkSend);
  // A token with a real send value is served and refused, even if it carries other values too. An
  // empty or null send value counts as no request, so such a token is accepted.
  if (send != nullptr && send->vt != VT_EMPTY && send->vt != VT_NULL) {
    SendToDevice(*send, host);
    return false;
  }
  return true;
}

CStatePtr CStateDisconnectedGeneric::NextState(CComParser*, IUnknown*) {
  CStatePtr next = config_ ? config_->CreateConnectedState() : CStatePtr();
  if (!next) next = MakeManagedAs<CState, CStateConnectedGeneric>(config_.Get());
  return next;
}

}  // namespace kelo::parsers
