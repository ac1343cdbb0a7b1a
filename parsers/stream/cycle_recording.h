// The recording state of a stream family that owns its cycle, a Process.
// The family is the traits class of CStateRecordingStream, and names
// besides:
//
//   struct Family {
//     static constexpr int kRecordingTimeoutMs = ...;
//     // Only for a Process not made from the parser alone (a CProcessStream):
//     static const StreamRecordSpec& Record();           // constant data
//     static constexpr const StreamCycleSpec& kCycle = ...;  // constant data
//   };
//
// The cycle is made once, by the first CreateProcess, and held by the state
// until the state goes.
#pragma once

#include <type_traits>

#include "parsers/stream/process_stream.h"
#include "parsers/stream/stream_states.h"

namespace kelo::parsers::stream {

template <class Family, class Process = CProcessStream>
class CStateCycleRecording : public CStateRecordingStream<Family> {
 public:
  int GetTimeout(CComParser*) const override { return Family::kRecordingTimeoutMs; }
  bool CreateProcess(CComParser* parser) override {
    if (!cycle_) cycle_ = MakeCycle(parser);
    return static_cast<bool>(cycle_);
  }
  CProcess* GetProcess() const override { return cycle_.Get(); }

 protected:
  kelo::corelib::CManagedObjectPtr<Process> cycle_;

 private:
  static kelo::corelib::CManagedObjectPtr<Process> MakeCycle(CComParser* parser) {
    if constexpr (std::is_constructible_v<Process, CComParser*>) {
      return kelo::corelib::MakeManaged<Process>(parser);
    } else {
      return kelo::corelib::MakeManaged<Process>(parser, Family::Record(), Family::kCycle);
    }
  }
};

}  // namespace kelo::parsers::stream
