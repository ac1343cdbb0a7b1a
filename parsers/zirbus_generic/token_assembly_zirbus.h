// CTokenAssemblyZirbusGeneric: the process log of a Zirbus steriliser, one
// line of eleven cells or more separated by ";" (no quotes, no escapes) per
// measuring point:
//   0 date and time (German rules)    5 stage code      8 program name
//   1-3 Sensor01-03, in tenths        6 cycle number    9 alarm code
//   4 Sensor04, as it stands          7 program temp.  10 device number
//
// A cycle starts when the cycle number changes (0 or a cell that is no
// number changes nothing), and again when the same number comes back after
// a device restart: a line of a program's course (stages 19-28, 41-43)
// after an end code of that number, or one whose time lies more than the
// recording time-out after the line before it (the device was off; the
// record was closed on the time-out). A line of a valid stage code (17,
// 19-30, 41-45) is a measuring point: its stage, time and samples, then a
// text line for an alarm code that differs from the last one written (0
// neither writes nor clears it). An end code (29/45 succeeded, 30/44 not)
// ends the cycle after the samples of its own line.
//
// Times are read under the German rules and only with both a date and a
// time; any other text gives an empty time (the states stamp the start).
//
// Not thread-safe; it runs on the thread that calls PutData.
#pragma once

#include <optional>
#include <string>

#include "parsers/telegram_data/token_assembly_csv.h"

namespace kelo::parsers::zirbus {

inline constexpr const char* kSensor01 = "{1D3A74F0-2FD8-4156-923F-8145B0A85319}";
inline constexpr const char* kSensor02 = "{1D3A74F1-2FD8-4156-923F-8145B0A85319}";
inline constexpr const char* kSensor03 = "{1D3A74F2-2FD8-4156-923F-8145B0A85319}";
inline constexpr const char* kSensor04 = "{1D3A74F3-2FD8-4156-923F-8145B0A85319}";

// The locale whose rules read a line's date and time.
inline constexpr LCID kDateLocale = 1031;
// A log line is some 100 bytes; a longer run without a line end is cut
// here, so that a call always leaves at most this much buffered.
inline constexpr int kMaxLineBytes = 4096;
// The recording state's time-out; a longer gap in the device's times is a
// restart.
inline constexpr int kRecordingTimeoutMs = 60000;

class CTokenAssemblyZirbusGeneric : public CTokenAssemblyCsv {
 public:
  // `parser` is not used; the shell makes every assembly from its parser.
  explicit CTokenAssemblyZirbusGeneric(CComParser* parser = nullptr);

 protected:
  void OnFields(const Fields& fields) override;

 private:
  // Whether a line of the current number starts its cycle again.
  bool Restarts(unsigned long stage, const std::optional<DATE>& time) const;
  void StartCycle(const Fields& fields, const std::optional<DATE>& time);
  void AddMeasuringPoint(const Fields& fields, unsigned long stage, const std::optional<DATE>& time);
  void EmitAlarm(const Fields& fields);
  void EndCycle(unsigned long stage);

  unsigned long cycle_ = 0;       // the current cycle number; 0: none yet
  unsigned long last_alarm_ = 0;  // the alarm code written last in this cycle
  bool ended_ = false;            // an end code of the current number came
  std::optional<DATE> last_time_;  // the last line's time that could be read
};

}  // namespace kelo::parsers::zirbus
