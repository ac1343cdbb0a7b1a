// CProcessStream: the cycle of a stream parser. Its record is written by the
// stream writers from the family's StreamRecordSpec; the family gives its
// initial stage, its sample interval and whether the start date-time comes
// from the device's data (else the clock stamps it when the cycle starts).
#pragma once

#include "parsers/framework/process.h"
#include "parsers/stream/stream_record_layout.h"

namespace kelo::parsers::stream {

struct StreamCycleSpec {
  ULONG initial_stage = 3;
  ULONG sample_interval = 0;  // seconds
  bool start_from_data = false;
  bool succeeded = false;  // the result flag before the device says otherwise
  ULONG sensors_time_mode = 0;  // the sensors section's time mode, where the record has one
};

// The cycle of a printout: its start comes from the printout, and it has
// failed until the printout says otherwise.
inline constexpr StreamCycleSpec kPrintoutCycle = {.initial_stage = 3, .sample_interval = 0, .start_from_data = true,
                                                   .succeeded = false};

// The same for a printout that prints no times: the cycle's are the
// parser's clock at its start and end.
inline constexpr StreamCycleSpec kClockedPrintoutCycle = {.initial_stage = 3, .sample_interval = 0,
                                                          .start_from_data = false, .succeeded = false};

class CProcessStream : public CProcessExt {
 public:
  // Both specs are constant data of the family and outlive the cycle.
  CProcessStream(CComParser* parser, const StreamRecordSpec& record, const StreamCycleSpec& cycle);
  ~CProcessStream() override;

  bool CreateRecordWriter() override;
  ULONG GetInitialStage() const override { return cycle_.initial_stage; }
  ULONG GetSampleInterval() const override { return sample_interval_; }
  ULONG GetSensorsTimeMode() const override { return cycle_.sensors_time_mode; }

  // For a device whose rows carry their own times: the interval they show
  // replaces the family's, in the record at once, so that the stages'
  // durations measured from then on use it. A write that fails counts
  // against the record, which then closes as a cancelled cycle.
  void SetSampleInterval(ULONG seconds);

 private:
  const StreamRecordSpec& record_spec_;
  const StreamCycleSpec& cycle_;
  ULONG sample_interval_;
};

}  // namespace kelo::parsers::stream
