// CStates: the state engine. It keeps the current state and runs the chain
// of states that new data, a tick or a host request leads through; a state
// kind met twice in one call ends the chain.
#pragma once

#include "parsers/framework/generic_config.h"
#include "parsers/framework/state.h"

class CStates : public CManagedObject {
 public:
  virtual CStatePtr CreateInitialState() = 0;
  virtual void ReleaseState() { m_current = nullptr; }

  bool OnData(CComParser* parser, IUnknown* host);
  bool OnTick(CComParser* parser, IUnknown* host);
  bool OnRequest(CComParser* parser, IUnknown* host, const VARIANT& hint, const VARIANT& in, VARIANT* out);

  CState* GetCurrentState() const { return m_current.Get(); }

 private:
  template <class Step>
  void RunChain(Step step, CComParser* parser, IUnknown* host, bool enterNew);

  CStatePtr m_current;
};

class CStatesGeneric : public CStates {
 public:
  explicit CStatesGeneric(CGenericConfig* config) : m_config(config) {}

  CStatePtr CreateInitialState() override;
  CGenericConfig* GetConfig() const { return m_config.Get(); }

 private:
  CManagedObjectPtr<CGenericConfig> m_config;
};
