// The state skeleton the Melag text parsers share: the engine starts
// disconnected, and any valid line of a kind below the parser's bound
// connects it. The connected and recording states are the parsers' own.
#pragma once

#include "parsers/framework/state_disconnected.h"
#include "parsers/framework/states.h"

namespace kelo::parsers::melag_stream {

template <class TConnected, int kKindBound>
class CStateDisconnectedMelag : public CStateDisconnected {
 public:
  bool AcceptToken(CComParser*, IUnknown*, CToken* token) override {
    return token != nullptr && token->IsValid() && token->GetKind() < kKindBound;
  }
  CStatePtr NextState(CComParser*, IUnknown*) override { return kelo::corelib::MakeManagedAs<CState, TConnected>(); }
};

template <class TDisconnected>
class CStatesMelag : public CStates {
 public:
  CStatePtr CreateInitialState() override { return kelo::corelib::MakeManagedAs<CState, TDisconnected>(); }
};

}  // namespace kelo::parsers::melag_stream
