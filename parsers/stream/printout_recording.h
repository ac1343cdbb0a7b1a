// The recording state of a printout family: its lines go to the record's
// text, its info lines to the family's own line handler. The family is the
// traits class of CStateCycleRecording over a CProcessStream (its time-out,
// record and cycle specs), and names besides:
//
//   struct Family : PrintoutLines<its info token, that token's kind> {
//     static constexpr bool kKeepLineEnds = ...;  // other lines end their own line in the text
//   };
//
// The family's handler writes into the state's cycle (and adds its info
// line to the text itself, where and whether its printout wants it).
#pragma once

#include "parsers/stream/cycle_recording.h"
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
class CStatePrintoutRecording : public CStateCycleRecording<Family> {
 public:
  using InfoToken = typename Family::InfoToken;

  // A printout has no stage to close: no stage change at its end.
  bool IsCycleComplete() const override { return false; }

  CStatePtr OnTokenValues(CComParser* parser, IUnknown* host, CToken* token) override {
    if (token == nullptr || !this->cycle_) return {};
    if (InfoToken* info = Family::AsInfo(token)) return OnLine(parser, host, *info);
    const auto* line = dynamic_cast<const CTokenStream*>(token);
    if (line == nullptr) return {};
    this->cycle_->AddLine(line->GetText().c_str(), Family::kKeepLineEnds);
    return OnOtherLine(parser, host, *line);
  }

 protected:
  // Called only while the cycle exists. A state returned ends the
  // recording.
  virtual CStatePtr OnLine(CComParser* parser, IUnknown* host, InfoToken& token) = 0;
  // After an other line went to the text.
  virtual CStatePtr OnOtherLine(CComParser*, IUnknown*, const CTokenStream&) { return {}; }
};

}  // namespace kelo::parsers::stream
