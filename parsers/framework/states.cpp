#include "parsers/framework/states.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <set>

#include "parsers/framework/state_disconnected.h"

namespace kelo::parsers {

using kelo::corelib::MakeManagedAs;

namespace {

// The state kinds one chain has met. A parser has few kinds, so a chain
// keeps them in place and every block of data runs it without allocating;
// only an unusually long chain spills into the set.
class MetKinds {
 public:
  // False when the kind was met before.
  bool Add(int kind) {
    if (std::find(first_, first_ + count_, kind) != first_ + count_ || rest_.count(kind) != 0) return false;
    if (count_ < std::size(first_)) {
      first_[count_++] = kind;
    } else {
      rest_.insert(kind);
    }
    return true;
  }

 private:
  int first_[8] = {};
  std::size_t count_ = 0;
  std::set<int> rest_;
};

}  // namespace

template <class Step>
void CStates::RunChain(Step step, CComParser* parser, IUnknown* host, bool enter_new) {
  MetKinds visited;
  for (;;) {
    CStatePtr next = step(current_.Get());
    if (!next) return;
    if (enter_new && !next->IsEntered()) {
      CStatePtr entered = next->OnToken(parser, host, nullptr);
      if (entered) next = entered;
    }
    current_ = next;
    if (!visited.Add(next->GetStateId())) return;
  }
}

bool CStates::OnData(CComParser* parser, IUnknown* host) {
  if (!current_) {
    current_ = CreateInitialState();
    if (!current_) return true;
  }
  RunChain([&](CState* state) { return state->OnData(parser, host); }, parser, host, false);
  return true;
}

bool CStates::OnTick(CComParser* parser, IUnknown* host) {
  if (!current_) {
    current_ = CreateInitialState();
    if (!current_) return true;
    current_->OnToken(parser, host, nullptr);
  }
  RunChain([&](CState* state) { return state->OnTick(parser, host); }, parser, host, true);
  return true;
}

bool CStates::OnRequest(CComParser* parser, IUnknown* host, const VARIANT& hint, const VARIANT& in, VARIANT* out) {
  if (!current_) return true;
  // The first answer is followed directly: a second request to the same
  // state would find its cycle already ended.
  CStatePtr first = current_->OnRequest(parser, host, hint, in, out);
  if (!first) return true;
  if (first.Get() == current_.Get()) return true;
  if (!first->IsEntered()) {
    CStatePtr entered = first->OnToken(parser, host, nullptr);
    if (entered) first = entered;
  }
  current_ = first;
  return true;
}

CStatePtr CStatesGeneric::CreateInitialState() {
  return MakeManagedAs<CState, CStateDisconnectedGeneric>(config_.Get());
}

}  // namespace kelo::parsers
