// CProtocolStateHttp: the base of the HTTP family states. It runs the chain
// of request frames over one input buffer, takes the device's host name
// (Control hint kProtocolHintHost) and tells the current frame when the
// peer has closed the connection (hint kProtocolHintPeerClosed), and
// answers the device message of its answers (hint
// kProtocolHintDeviceMessage). The input
// buffer is capped: what a device sends beyond any answer a frame could
// take is dropped, not kept. The input keeps its storage from one answer
// to the next (devices are polled again and again) and frees it when the
// peer closes the connection or when the storage is far larger than recent
// answers needed (see CBuffer).
//
// Driven by one transport, never from two threads at once; no lock.
#pragma once

#include <string>

#include "protocols/framework/protocol_state.h"

namespace kelo::http {

class CProtocolStateHttp : public kelo::protocols::CProtocolStateExt {
 public:
  static constexpr size_t kMaxInput = 80u * 1024 * 1024;

  kelo::protocols::CProtocolState* OnData(VARIANT* input, VARIANT* output, VARIANT* result) override;
  kelo::protocols::CProtocolState* OnControl(VARIANT* hint, VARIANT* in, VARIANT* out) override;

  // The host name that the requests send in their Host header.
  virtual void SetHost(const std::string& host) {}
  // Why the device answers but nothing is recorded (UTF-8), empty for none.
  virtual std::string DeviceMessage() const { return {}; }
};

// The hint as an unsigned number; false for a value that is none.
bool ReadHint(const VARIANT* hint, ULONG* value);

}  // namespace kelo::http
