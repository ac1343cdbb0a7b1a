// CParseDataHawo: the line input of the Hawo text sealers. Bytes are kept
// as the sealer sends them (blank runs, empty lines and carriage returns
// stay; a tab after a blank goes), control bytes are dropped by a table,
// and the text is cut into units at the class's unit end: a carriage
// return for the generic class's blocks, a line feed for the others.
//
// A unit that grows past its bound without its end is cut there: the
// classes whose sealers write short lines (Diy, ValiPak 380 and 480) make a
// rubbish token of its first 101 characters, the others a token of the
// first kMaxUnitChars; either way the rest up to the next unit end is
// dropped, reported once, so that the middle of a line never reads as a
// line of its own. A "*" at the start of the text (the sealer's answer to
// the wake-up call) is a unit of its own in the line-feed classes.
//
// CParseDataHawoValiPak takes the model's input from device information 15
// of the parser's device store, once that store is there.
//
// Called only on the thread that feeds the parser; not thread-safe.
#pragma once

#include <cstddef>

#include "parsers/char_data/parse_data_char.h"
#include "parsers/hawo_generic/token_hawo.h"

namespace kelo::parsers { class CComParser; }

namespace kelo::parsers::hawo {

// Characters a unit without its end may hold before it is cut.
inline constexpr std::size_t kMaxUnitChars = 4096;
// The short-line classes' bound.
inline constexpr std::size_t kShortLineChars = 100;

struct HawoInput {
  char unit_end;
  // A unit longer than this without its end becomes a rubbish token; 0:
  // it waits up to kMaxUnitChars and then becomes the overflow token.
  std::size_t rubbish_after;
  Recogniser recognise;
  // What an over-long unit becomes when the class waits for its end.
  Recogniser overflow;
};

extern const HawoInput kGenericInput;
extern const HawoInput kDiyInput;
// The ValiPak model's input; the ValiPak 380 for any index but 1, 2 and 3.
const HawoInput& ValiPakInput(LONG model);

class CParseDataHawo : public CParseDataCharWhitespaceRepetition {
 public:
  explicit CParseDataHawo(const HawoInput& input);

  CTokenPtr NextToken(kelo::corelib::CManagedObject* context) override;

 protected:
  bool AcceptChar(BYTE byte) override;
  virtual const HawoInput& Input() { return input_; }

 private:
  // Drops the text up to and including the next unit end; false while
  // none has come.
  bool Resynchronise(const HawoInput& input);
  CTokenPtr CutOverLong(const HawoInput& input, std::size_t kept, Recogniser make);

  const HawoInput& input_;
  bool skipping_ = false;
};

class CParseDataHawoValiPak : public CParseDataHawo {
 public:
  // The parser owns the parse data and so outlives it.
  explicit CParseDataHawoValiPak(const CComParser* parser);

  // -1 until the device store was read.
  LONG GetModel() const { return model_; }

 protected:
  const HawoInput& Input() override;

 private:
  const CComParser* parser_;
  LONG model_ = -1;
  bool model_read_ = false;
};

// Device information 15 of the parser's device store; -1 without it.
LONG ReadModelIndex(const CComParser* parser);

}  // namespace kelo::parsers::hawo
