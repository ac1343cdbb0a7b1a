// The states of a stream family whose disconnected and connected states
// decide only by two tests on a token. The family is a traits class:
//
//   struct Family {
//     static constexpr int kConnectedTimeoutMs = ...;   // -1: none
//     static bool Connects(CToken* token);     // disconnected -> connected
//     static bool StartsCycle(CToken* token);  // connected -> recording
//     using Recording = ...;  // its recording state, over CStateRecordingStream<Family>
//   };
//
// The token that leads to the next state is offered to it again (the
// framework's state chain), so the token that starts a cycle is the first
// one the recording state handles.
#pragma once

#include "parsers/framework/state_connected.h"
#include "parsers/framework/state_disconnected.h"
#include "parsers/framework/state_recording.h"
#include "parsers/framework/states.h"

namespace kelo::parsers::stream {

template <class Family>
class CStateConnectedStream;

template <class Family>
class CStateDisconnectedStream : public CStateDisconnected {
 public:
  bool AcceptToken(CComParser*, IUnknown*, CToken* token) override { return Family::Connects(token); }
  CStatePtr NextState(CComParser*, IUnknown*) override {
    return kelo::corelib::MakeManagedAs<CState, CStateConnectedStream<Family>>();
  }
};

template <class Family>
class CStateConnectedStream : public CStateConnected {
 public:
  int GetTimeout(CComParser*) const override { return Family::kConnectedTimeoutMs; }
  bool AcceptToken(CComParser*, IUnknown*, CToken* token) override { return Family::StartsCycle(token); }
  CStatePtr NextStateOnTimeout(CComParser*, IUnknown*) override {
    return kelo::corelib::MakeManagedAs<CState, CStateDisconnectedStream<Family>>();
  }
  CStatePtr NextStateRecording(CComParser*, IUnknown*) override {
    return kelo::corelib::MakeManagedAs<CState, typename Family::Recording>();
  }
};

// The base of a family's recording state: after its cycle the parser is
// connected again.
template <class Family>
class CStateRecordingStream : public CStateRecording {
 public:
  CStatePtr NextState(CComParser*, IUnknown*) override {
    return kelo::corelib::MakeManagedAs<CState, CStateConnectedStream<Family>>();
  }
};

template <class Family>
class CStatesStream : public CStates {
 public:
  CStatePtr CreateInitialState() override {
    return kelo::corelib::MakeManagedAs<CState, CStateDisconnectedStream<Family>>();
  }
};

}  // namespace kelo::parsers::stream
