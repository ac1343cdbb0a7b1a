// The Pcs family over the Tuttnauer link. One request asks for six values;
// every reply carries program, cycle state and four readings. A cycle
// state of 1 to 767 runs (10, 20, 30, 40 and 50 name stages 4 to 8); 1000
// ends the cycle correctly, any other value ends it with that value as the
// error code.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "parsers/stream/stream_record_layout.h"
#include "parsers/tuttnauer_systec/pcs/token_pcs.h"
#include "parsers/tuttnauer_systec/states_tuttnauer.h"

namespace kelo::parsers::tuttnauer::pcs {

inline constexpr int kRecordingTimeoutMs = 1000;
inline constexpr unsigned kStateCompleted = 1000;

const stream::StreamRecordSpec& RecordSpec();
const TuttnauerLink& Link();

// The request for the model type (model type 1 asks for other values).
std::vector<BYTE> Request(LONG model);
// The program's name, empty without a program number.
std::string ProgramName(const std::optional<unsigned>& program, LONG model);
inline bool IsRunning(const std::optional<unsigned>& state) { return state && *state >= 1 && *state <= 767; }
// The stage a running state names; 0 for none.
ULONG StageOfState(unsigned state);

class CParseDataPcs : public CParseDataTuttnauer {
 protected:
  unsigned MinDataLength() const override { return 1; }
  CTokenPtr MakeToken(const BYTE* packet, unsigned length) const override;
};

class CStatesPcs : public CStatesTuttnauer {
 public:
  CStatesPcs() : CStatesTuttnauer(Link()) {}
};

class CStateRecordingPcs : public CStateRecordingTuttnauer {
 public:
  explicit CStateRecordingPcs(const TuttnauerLink& link);

 protected:
  std::vector<BYTE> PollRequest() const override { return Request(Model()); }
  CStatePtr TakePacket(CComParser* parser, IUnknown* host, const CToken& token) override;

 private:
  bool program_written_ = false;
};

}  // namespace kelo::parsers::tuttnauer::pcs
