// CTokenEntrhalData: one text line of an Entrhal sealer: the section line
// that opens a sealing's block ("[ProcessData]"), the keep-alive ("[KA]"),
// or a "KEY = value" line. A known key's value is kept as text under its
// value kind, and the keys of the six sensors give a sample in tenths of
// the sealer's unit. A line that says nothing known is not valid.
//
// A token made without a line is the block: it collects the values and
// samples of one sealing from its section line on (Merge).
#pragma once

#include <string>

#include "parsers/stream/token_stream.h"

namespace kelo::parsers::entrhal_seal {

enum TokenKind : int { kKindRubbish = 0, kKindData = 1 };

// The value kinds of a line, in the order the recording state takes them.
enum ValueKind : int {
  kBlockStart = 0,
  kFabricationDate = 1,
  kExpirationDate = 2,
  kActualTemperature = 3,
  kActualForce = 4,
  kActualSpeed = 5,
  kSetSpeed = 6,
  kSetTemperature = 7,
  kSetForce = 8,
  kOperator = 9,
  kBatchCode = 10,
  kSealCounter = 11,
  kChecksum = 12,
  kResult = 13,
  kKeepAlive = 14,
};

// What a line could not give, for the parser's diagnostic output.
enum class LineTrouble { kNone, kUnknownKey, kUnreadableNumber };

class CTokenEntrhalData : public CTokenStream {
 public:
  CTokenEntrhalData() = default;
  // The line through its first line feed (all of it without one).
  CTokenEntrhalData(const char* data, unsigned length);

  bool IsValid() const override { return valid_; }
  int GetKind() const override { return kKindData; }

  bool IsKeepAlive() const { return Values().Has(kKeepAlive); }
  LineTrouble GetTrouble() const { return trouble_; }

  // The other token's values and samples, replacing those of the same kind
  // or sensor.
  void Merge(const CTokenEntrhalData& other);

 private:
  void ReadKeyLine(const std::string& line);

  bool valid_ = false;
  LineTrouble trouble_ = LineTrouble::kNone;
};

// Every line becomes a data token (valid or not); none for no text.
CTokenPtr RecogniseEntrhal(const char* data, unsigned length);

}  // namespace kelo::parsers::entrhal_seal
