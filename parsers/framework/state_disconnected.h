// Disconnected: no device activity seen. Any generic token that asks for
// nothing to be sent brings the parser to Connected.
#pragma once

#include "parsers/framework/generic_config.h"
#include "parsers/framework/state.h"

namespace kelo::parsers {

// Common flow of the state: a subclass judges the token in AcceptToken, and only a true answer
// makes HandleToken ask NextState for the successor.
class CStateDisconnected : public CStateExt {
 public:
  int GetStateId() const override { return psiDisconnected; }
  int GetTimeout(CComParser*) const override { return -1; }
  CStatePtr OnEnter(CComParser* parser, IUnknown* host, CToken* token) override;
  CStatePtr HandleToken(CComParser* parser, IUnknown* host, CToken* token) override;
  // Silence leads nowhere from here, so the state is left through an accepted token.
  CStatePtr OnTimeout(CComParser*, IUnknown*) override { return {}; }

  virtual bool AcceptToken(CComParser* parser, IUnknown* host, CToken* token) = 0;
  virtual CStatePtr NextState(CComParser* parser, IUnknown* host) = 0;
};

class CStateDisconnectedGeneric : public CStateDisconnected {
 public:
  explicit CStateDisconnectedGeneric(CGenericConfig* config) : config_(config) {}

  // The configured value, or -1 without a configuration. OnTimeout is not overridden, so this
  // value alone never brings a change of state.
  int GetTimeout(CComParser*) const override;
  bool AcceptToken(CComParser* parser, IUnknown* host, CToken* token) override;
  CStatePtr NextState(CComParser* parser, IUnknown* host) override;

 private:
  // May be null: the methods test it and fall back to -1 or to the generic connected state.
  kelo::corelib::CManagedObjectPtr<CGenericConfig> config_;
};

}  // namespace kelo::parsers
