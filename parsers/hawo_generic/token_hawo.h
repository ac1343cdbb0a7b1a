// The tokens of the Hawo text sealers. CTokenHawoOperation is one sealing
// operation, whatever the class: the values of hawo_values.h, the layout
// its record takes and whether the block was cut short. CTokenHawoRubbish
// is a unit no recogniser took. Each token knows how many buffered
// characters it consumed.
#pragma once

#include <string>

#include "parsers/hawo_generic/hawo_values.h"
#include "parsers/stream/token_stream.h"

namespace kelo::parsers::hawo {

class CTokenHawoOperation : public CTokenStream {
 public:
  CTokenHawoOperation(TableCode table, unsigned unit_length, std::string text);

  int GetKind() const override { return kKindOperation; }
  bool IsValid() const override { return valid_; }
  TableCode GetTableCode() const { return table_; }
  // A generic block of fewer lines than its layout: no values, and the
  // operation is not in order.
  bool IsIncomplete() const { return incomplete_; }

  void MarkIncomplete() { incomplete_ = true; }
  // A line of the model's format that is no operation (a NanoPak event).
  void MarkNotOperation() { valid_ = false; }
  CProcessValueMap& Edit() { return MutableValues(); }

 private:
  TableCode table_;
  bool incomplete_ = false;
  bool valid_ = true;
};

class CTokenHawoRubbish : public CTokenStream {
 public:
  // Keeps the unit through its first line feed (all of it without one).
  CTokenHawoRubbish(const char* data, unsigned length);

  int GetKind() const override { return kKindRubbish; }
  bool IsValid() const override { return !GetText().empty(); }
};

// The operation a class makes of one unit (its end included), or none:
// the class then makes a rubbish token of it.
using Recogniser = CTokenPtr (*)(const char* data, unsigned length);

// The generic class: a block of nine lines cut at its carriage return.
CTokenPtr RecogniseGenericBlock(const char* data, unsigned length);
// The Diy class: a line with "T=".
CTokenPtr RecogniseDiyLine(const char* data, unsigned length);
// The ValiPak models, each by its separator.
CTokenPtr RecogniseValiPak380(const char* data, unsigned length);
CTokenPtr RecogniseValiPak480(const char* data, unsigned length);
CTokenPtr RecogniseEcoPak650(const char* data, unsigned length);
CTokenPtr RecogniseNanoPak950(const char* data, unsigned length);

// The operation of a token; null for any other token.
CTokenHawoOperation* AsOperation(CToken* token);

}  // namespace kelo::parsers::hawo
