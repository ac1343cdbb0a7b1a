// Connected: the device is present. A running flag or a cycle marker starts
// a recording; silence for the time-out falls back to Disconnected.
#pragma once

#include "parsers/framework/generic_config.h"
#include "platform/contracts/parser_interfaces.h"
#include "parsers/framework/state.h"

namespace kelo::parsers {

class CStateConnected : public CStateExt {
 public:
  int GetStateId() const override { return psiConnected; }
  CStatePtr OnEnter(CComParser* parser, IUnknown* host, CToken* token) override;
  CStatePtr HandleToken(CComParser* parser, IUnknown* host, CToken* token) override;
  CStatePtr OnTimeout(CComParser* parser, IUnknown* host) override { return NextStateOnTimeout(parser, host); }

  virtual bool AcceptToken(CComParser* parser, IUnknown* host, CToken* token) = 0;
  virtual CStatePtr NextStateOnTimeout(CComParser* parser, IUnknown* host) = 0;
  virtual CStatePtr NextStateRecording(CComParser* parser, IUnknown* host) = 0;
};

class CStateConnectedGeneric : public CStateConnected {
 public:
  explicit CStateConnectedGeneric(CGenericConfig* config) : config_(config) {}

  int GetTimeout(CComParser*) const override;
  CStatePtr OnTimeout(CComParser* parser, IUnknown* host) override;
  bool AcceptToken(CComParser* parser, IUnknown* host, CToken* token) override;
  CStatePtr NextStateOnTimeout(CComParser* parser, IUnknown* host) override;
  CStatePtr NextStateRecording(CComParser* parser, IUnknown* host) override;

  // The transport's Control with Hint VT_I4 n.
  static bool SendLong(LONG n, IUnknown* host);

  const CMarkerSet& GetMarkers() const { return markers_; }

 private:
  kelo::corelib::CManagedObjectPtr<CGenericConfig> config_;
  CMarkerSet markers_;
};

}  // namespace kelo::parsers
