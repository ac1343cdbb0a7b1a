// The recording state of a printout family: its lines go to the record's
// text, its info lines to the family's own line handler. The family is the
// traits class of CStateRecordingStream, and names besides:
//
//   struct Family : PrintoutLines<its info token, that token's kind> {
//     static constexpr int kRecordingTimeoutMs = ...;
//     static const StreamRecordSpec& Record();           // constant data
//     static constexpr const StreamCycleSpec& kCycle = ...;  // constant data
//     static constexpr bool kKeepLineEnds = ...;  // other lines end their own line in the text
//   };
//
// The state owns its cycle from CreateProcess on; the family's handler
// writes into it (and adds its info line to the text itself, where and
// whether its printout wants it).
#pragma once

#include "parsers/stream/process_stream.h"
#include "parsers/stream/stream_states.h"
#include "parsers/stream/token_stream.h"

namespace kelo::parsers::stream {

// The lines of a printout: the lines the family knows are tokens of its info
// kind, all others rubbish; any of them connects the parser.
template <class Info, int kInfo>
struct PrintoutLines {
  using InfoToken = Info;
  static constexpr int kInfoKind = kInfo;

  // The token as the family's info line, or null for any other token.
  static InfoToken* AsInfo(CToken* token) {
    return token != nullptr && token->GetKind() == kInfoKind ? static_cast<InfoToken*>(token) : nullptr;
  }
  static bool Connects(CToken* token) {
    return token != nullptr && (token->GetKind() == CTokenStream::kKindRubbish || token->GetKind() == kInfoKind);
  }
};

template <class Family>
class CStatePrintoutRecording : public CStateRecordingStream<Family> {
 public:
  using InfoToken = typename Family::InfoToken;

  int GetTimeout(CComParser*) const override { return Family::kRecordingTimeoutMs; }
  // A printout has no stage to close: no stage change at its end.
  bool IsCycleComplete() const override { return false; }
  bool CreateProcess(CComParser* parser) override {
    if (!cycle_) cycle_ = MakeManaged<CProcessStream>(parser, Family::Record(), Family::kCycle);
    return static_cast<bool>(cycle_);
  }
  CProcess* GetProcess() const override { return cycle_.Get(); }

  CStatePtr OnTokenValues(CComParser* parser, IUnknown* host, CToken* token) override {
    if (token == nullptr || !cycle_) return {};
    if (InfoToken* info = Family::AsInfo(token)) return OnLine(parser, host, *info);
    const auto* line = dynamic_cast<const CTokenStream*>(token);
    if (line == nullptr) return {};
    cycle_->AddLine(line->GetText().c_str(), Family::kKeepLineEnds);
    return OnOtherLine(parser, host, *line);
  }

 protected:
  // Called only while the cycle exists. A state returned ends the
  // recording.
  virtual CStatePtr OnLine(CComParser* parser, IUnknown* host, InfoToken& token) = 0;
  // After an other line went to the text.
  virtual CStatePtr OnOtherLine(CComParser*, IUnknown*, const CTokenStream&) { return {}; }

  CManagedObjectPtr<CProcessStream> cycle_;
};

}  // namespace kelo::parsers::stream
