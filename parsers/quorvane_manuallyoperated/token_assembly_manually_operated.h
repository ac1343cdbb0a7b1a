// CTokenAssemblyManuallyOperated: every non-empty line (cut at CR, LF, a
// CR LF or LF CR pair, or after 120 bytes without a break) becomes a line
// of the record's text, its bytes as they are: Running = true, then the
// line. An empty line gives only the assembly's Nop.
//
// A record holds at most kMaxRecordLines lines: the line that fills it
// closes it (Running = false), and the next line opens the next record, so
// that a transport that never falls silent does not grow one record for
// twelve hours. The count starts afresh whenever the record ends, however
// it ends (the parse data is reset then).
//
// Not thread-safe; the assembly runs on the thread that calls PutData.
#pragma once

#include <cstddef>

#include "parsers/telegram_data/token_assembly_line_ext.h"

namespace kelo::parsers::manual {

inline constexpr int kMaxLineLength = 120;
inline constexpr std::size_t kMaxRecordLines = 1000;

class CTokenAssemblyManuallyOperated : public CTokenAssemblyLineExt {
 public:
  // `parser` may be null.
  explicit CTokenAssemblyManuallyOperated(CComParser* parser = nullptr)
      : CTokenAssemblyLineExt(parser, kMaxLineLength) {}

  bool OnLine(const char* text, unsigned length) override;
  void Reset() override { lines_ = 0; }

 private:
  std::size_t lines_ = 0;  // of the record open now
};

}  // namespace kelo::parsers::manual
