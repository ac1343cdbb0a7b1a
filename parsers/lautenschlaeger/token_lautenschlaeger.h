// The tokens of a Lautenschlaeger printout: the ";"-separated summary line
// that opens a cycle (it begins with the cycle's date), the measurement
// lines that follow it, and short lines of nothing. Each token parses its
// unit (one line with its line feed) in its constructor and consumes it.
#pragma once

#include <string>

#include "parsers/lautenschlaeger/deliverable.h"
#include "parsers/stream/token_stream.h"

namespace kelo::parsers::lautenschlaeger {

enum TokenKind : int { kKindRubbish = 0, kKindSummary = 1, kKindMeasurement = 2 };

// Keys of a summary token's values.
enum SummaryKey : int { kSerialText = 0, kCycleNumber = 1, kStart = 2, kEnd = 3, kProgramName = 4 };
// Keys of a measurement token's values, all VT_I4.
enum MeasurementKey : int { kElapsedSeconds = 0, kField1 = 1, kField4 = 2, kStatusWord = 3 };

// Stage codes of a measurement line (the stage names of the string table).
enum Stage : ULONG {
  kStageEnd = 0,
  kStageRunning = 3,
  kStagePreTreatment = 4,
  kStageSterilisation = 5,
  kStagePostTreatment = 6,
};

class CTokenLautenschlaegerSummary : public CTokenStream {
 public:
  CTokenLautenschlaegerSummary(const char* data, unsigned length);
  int GetKind() const override { return kKindSummary; }
};

class CTokenLautenschlaegerMeasurement : public CTokenStream {
 public:
  CTokenLautenschlaegerMeasurement(const char* data, unsigned length, const Deliverable& deliverable);
  int GetKind() const override { return kKindMeasurement; }

  const std::string& GetPhaseWord() const { return phase_; }
  // From the status word's top byte, else from the phase word.
  ULONG GetStage() const;
  // The status word's top byte says the cycle completed.
  bool HasPassed() const;
  LONG GetInteger(MeasurementKey key) const;

 private:
  std::string phase_;
};

// The recogniser chain: a unit of nine characters or fewer (its line feed
// counted) is none, one that begins with a date a summary, any other a
// measurement.
CTokenPtr Recognise(const char* data, unsigned length, const Deliverable& deliverable);

}  // namespace kelo::parsers::lautenschlaeger
