// CParseDataEntrhal: the Entrhal sealer's text with blanks and line ends
// folded (runs of blanks and tabs become one blank, any run of line ends
// one line feed) and control bytes dropped, cut into lines. A keep-alive
// "[KA]" is put on a line of its own the moment it is complete, so that it
// is answered at once, whatever surrounds it.
//
// A line is kept up to kMaxLineBytes: a longer one is dropped whole,
// reported once on the diagnostic output, and the text starts again after
// its line end, so that a sealer that never ends a line costs no more.
// Unknown keys and values that are no readable number are reported the
// same way (the first of them).
//
// Called only on the thread that delivers data to the parser; no locking.
#pragma once

#include <cstddef>

#include "parsers/entrhal_seal/token_entrhal.h"
#include "parsers/stream/parse_data_stream_lines.h"

namespace kelo::parsers::entrhal_seal {

// Far beyond any "KEY = value" line of the sealer.
inline constexpr std::size_t kMaxLineBytes = 4096;

class CParseDataEntrhal : public CParseDataStreamLines {
 public:
  CParseDataEntrhal() : CParseDataStreamLines(0) {}

  // What the text holds of the line being received (bytes after its last
  // line feed).
  std::size_t GetOpenLineLength() const { return open_line_; }

 protected:
  bool PutChar(const BYTE*& in, char*& out) override;
  bool AcceptChar(BYTE byte) override;
  unsigned CutUnit() override;
  CTokenPtr MakeToken(const char* data, unsigned length) override;

 private:
  // Puts the first keep-alive of the first line on a line of its own.
  void IsolateKeepAlive();
  void ReportTrouble(const CTokenEntrhalData& line);

  std::size_t open_line_ = 0;
  // A line beyond the bound is being dropped until its line end.
  bool dropping_line_ = false;
};

}  // namespace kelo::parsers::entrhal_seal
