// The Cat family over the Tuttnauer link. Idle, the parser asks for the
// byte flags; a byte-flags reply whose cycle state runs (2 to 9) starts a
// cycle. While recording the poll step chooses the next request:
//   0 and 2 flags, 1 analog inputs, 3 byte flags, 4 parameters.
// Byte flags give program, error code and stage, and end the cycle when
// the state no longer runs; flags give the cycle counter and ask for the
// parameters at once; the parameter is the value of Sensor09 and asks for
// the analog inputs at once; analog inputs are the cycle's samples.
//
// A reply is taken by its command, whatever step was asked: the device's
// word on its own state wins over the parser's expectation, and the poll
// moves on from the reply that came.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "parsers/stream/stream_record_layout.h"
#include "parsers/tuttnauer_systec/cat/token_cat.h"
#include "parsers/tuttnauer_systec/states_tuttnauer.h"

namespace kelo::parsers::tuttnauer::cat {

inline constexpr int kRecordingTimeoutMs = 600;

enum PollStep : unsigned {
  kStepFlags = 0,
  kStepAnalogInputs = 1,
  kStepFlagsAgain = 2,
  kStepByteFlags = 3,
  kStepParameters = 4,
};

const stream::StreamRecordSpec& RecordSpec();
const TuttnauerLink& Link();

// The request of the command for the model type; empty for a model type
// outside 0 to 4.
std::vector<BYTE> Request(Command command, LONG model);
std::vector<BYTE> RequestOfStep(PollStep step, LONG model);
// The program's name, empty without a program number.
std::string ProgramName(const std::optional<unsigned>& program, LONG model);
// The result of the error code, with the sterilised word when the code is 0.
std::string ResultText(unsigned error, const std::optional<unsigned>& sterilised, LONG model);
// The sensor of an analog input; null for one no sensor takes.
const char* SensorOfInput(unsigned input, LONG model);

class CParseDataCat : public CParseDataTuttnauer {
 protected:
  unsigned MinDataLength() const override { return kShortestData; }
  CTokenPtr MakeToken(const BYTE* packet, unsigned length) const override { return MakeCatToken(packet, length); }
};

class CStatesCat : public CStatesTuttnauer {
 public:
  CStatesCat() : CStatesTuttnauer(Link()) {}
};

class CStateRecordingCat : public CStateRecordingTuttnauer {
 public:
  explicit CStateRecordingCat(const TuttnauerLink& link);
  PollStep GetStep() const { return step_; }

 protected:
  std::vector<BYTE> PollRequest() const override { return RequestOfStep(step_, Model()); }
  CStatePtr TakePacket(CComParser* parser, IUnknown* host, const CToken& token) override;

 private:
  CStatePtr TakeByteFlags(CComParser* parser, IUnknown* host, const Items& items);
  void TakeAnalogInputs(CComParser* parser, const Items& items);
  void AskAtOnce(PollStep step, IUnknown* host);

  PollStep step_ = kStepFlags;
  bool program_written_ = false;
  bool flags_received_ = false;
  unsigned error_ = 0;
  unsigned parameter_ = 0;
};

}  // namespace kelo::parsers::tuttnauer::cat
