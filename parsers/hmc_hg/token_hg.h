// The tokens of an HMC HG printout: the header lines (name, colon or equals
// sign, value), the measurement lines that begin with a time of day, and
// any other line. Each parses its unit (one line with its line feed) in its
// constructor and consumes it.
#pragma once

#include "platform/base/wintypes.h"
#include "parsers/stream/token_stream.h"

namespace kelo::parsers::hmc {

enum HgTokenKind : int { kHgRubbish = 0, kHgInformation = 1, kHgData = 2 };

// A header line's kind, also the key of its value.
enum HgInformation : int {
  kHgDeviceName = 1,
  kHgModel = 2,
  kHgSerialNumber = 3,
  kHgCycleCounter = 4,
  kHgProgram = 5,
  kHgTemperature = 6,
  kHgTime = 7,
  kHgStatus = 8,
};

// Stage codes of a measurement line (the stage names of the string table).
enum HgStage : ULONG { kHgRunning = 3, kHgHeating = 4, kHgSterilisation = 5, kHgExhaust = 6 };

class CTokenHgInfo : public CTokenStream {
 public:
  CTokenHgInfo(const char* data, unsigned length, HgInformation information);
  int GetKind() const override { return kHgInformation; }
  HgInformation GetInformation() const { return information_; }
  // A status line that reads "SUCCESS" in any case.
  bool IsSuccess() const;

 private:
  HgInformation information_;
};

class CTokenHgData : public CTokenStream {
 public:
  CTokenHgData(const char* data, unsigned length);
  int GetKind() const override { return kHgData; }
  HgStage GetStage() const { return stage_; }

 private:
  HgStage stage_ = kHgRunning;
};

// The header table (each name compared exactly with the start of the
// unit), then the measurement line; none for any other unit.
CTokenPtr RecogniseHg(const char* data, unsigned length);

}  // namespace kelo::parsers::hmc
