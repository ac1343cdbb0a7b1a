#include "parsers/framework/states.h"

#include <set>

#include "parsers/framework/state_disconnected.h"

template <class Step>
void CStates::RunChain(Step step, CComParser* parser, IUnknown* host, bool enterNew) {
  std::set<int> visited;
  for (;;) {
    CStatePtr next = step(m_current.Get());
    if (!next) return;
    if (enterNew && !next->IsEntered()) {
      CStatePtr entered = next->OnToken(parser, host, nullptr);
      if (entered) next = entered;
    }
    m_current = next;
    if (!visited.insert(next->GetStateId()).second) return;
  }
}

bool CStates::OnData(CComParser* parser, IUnknown* host) {
  if (!m_current) {
    m_current = CreateInitialState();
    if (!m_current) return true;
  }
  RunChain([&](CState* state) { return state->OnData(parser, host); }, parser, host, false);
  return true;
}

bool CStates::OnTick(CComParser* parser, IUnknown* host) {
  if (!m_current) {
    m_current = CreateInitialState();
    if (!m_current) return true;
    m_current->OnToken(parser, host, nullptr);
  }
  RunChain([&](CState* state) { return state->OnTick(parser, host); }, parser, host, true);
  return true;
}

bool CStates::OnRequest(CComParser* parser, IUnknown* host, const VARIANT& hint, const VARIANT& in, VARIANT* out) {
  if (!m_current) return true;
  // The first answer is followed directly: a second request to the same
  // state would find its cycle already ended.
  CStatePtr first = m_current->OnRequest(parser, host, hint, in, out);
  if (!first) return true;
  if (first.Get() == m_current.Get()) return true;
  if (!first->IsEntered()) {
    CStatePtr entered = first->OnToken(parser, host, nullptr);
    if (entered) first = entered;
  }
  m_current = first;
  return true;
}

CStatePtr CStatesGeneric::CreateInitialState() {
  return CStatePtr(new CStateDisconnectedGeneric(m_config.Get()));
}
