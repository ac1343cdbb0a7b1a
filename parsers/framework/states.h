// CStates: the state engine. It keeps the current state and runs the chain
// of states that new data, a tick or a host request leads through; a state
// kind met twice in one call ends the chain.
#pragma once

#include "parsers/framework/generic_config.h"
#include "parsers/framework/state.h"

namespace kelo::parsers {

class CStates : public kelo::corelib::CManagedObject {
 public:
  virtual CStatePtr CreateInitialState() = 0;
  void ReleaseState() { current_ = nullptr; }

  bool OnData(CComParser* parser, IUnknown* host);
  bool OnTick(CComParser* parser, IUnknown* host);
  bool OnRequest(CComParser* parser, IUnknown* host, const VARIANT& hint, const VARIANT& in, VARIANT* out);

  CState* GetCurrentState() const { return current_.Get(); }

 private:
  template <class Step>
  void RunChain(Step step, CComParser* parser, IUnknown* host, bool enter_new);

  CStatePtr current_;
};

class CStatesGeneric : public CStates {
 public:
  explicit CStatesGeneric(CGenericConfig* config) : config_(config) {}

  CStatePtr CreateInitialState() override;
  CGenericConfig* GetConfig() const { return config_.Get(); }

 private:
  kelo::corelib::CManagedObjectPtr<CGenericConfig> config_;
};

}  // namespace kelo::parsers
