// A binary assembly for tests of the base: messages of a length byte and
// that many bytes, each byte of a message an operation on the token
// builder: a digit adds a cycle counter, 't' emits a text, 'e' emits an
// empty text that the skip flag drops, 'n' adds a value with neither kind
// nor name, 'c' commits; other bytes do nothing. Every message ends with the
// Nop when it queued nothing, as vendor assemblies end theirs.
#pragma once

#include "parsers/data_tokens/token_assembly_binary.h"

namespace kelo::parsers::testing {

class CTokenAssemblyLengthPrefixed : public CTokenAssemblyBinary {
 public:
  // Whether the bytes begin with a message that more bytes would complete.
  static bool IsIncomplete(const BYTE* data, unsigned length) {
    return length > 0 && length < 1u + data[0];
  }

 protected:
  unsigned CutMessage(const char* data, unsigned length) override {
    const auto size = static_cast<unsigned char>(data[0]);
    if (length < 1u + size) return 0;
    for (unsigned i = 1; i <= size; ++i) Process(data[i]);
    Data().EmitNopIfEmpty();
    return 1u + size;
  }

 private:
  void Process(char op) {
    if (op >= '0' && op <= '9') {
      Data().AddValue(CTokenValueCycleCounter(static_cast<int>(op - '0')), 0);
    } else if (op == 't') {
      Data().EmitValue(CTokenValueText("t"), 0);
    } else if (op == 'e') {
      Data().EmitValue(CTokenValueText(""), kDataSkipEmpty);
    } else if (op == 'n') {
      Data().AddValue(CTokenValue(""), 0);
    } else if (op == 'c') {
      Data().CommitToken();
    }
  }
};

}  // namespace kelo::parsers::testing
