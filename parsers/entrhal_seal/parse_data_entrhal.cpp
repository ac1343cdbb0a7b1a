#include "parsers/entrhal_seal/parse_data_entrhal.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "parsers/entrhal_seal/token_entrhal.h"
#include "parsers/framework/parser_limits.h"

namespace kelo::parsers::entrhal_seal {

using kelo::corelib::MakeManagedAs;

namespace {

constexpr std::string_view kKeepAliveMark = "[KA]";

// Which bytes a line keeps: printable ASCII and every byte above 0x7F (code
// page 1252 text, its umlauts and "§" among them); the C0 controls and DEL
// are dropped. Blanks and line ends are folded before this is asked.
constexpr std::array<bool, 256> kTextBytes = [] {
  std::array<bool, 256> table{};
  for (std::size_t byte = 0; byte < table.size(); ++byte) table[byte] = byte >= 0x20 && byte != 0x7F;
  return table;
}();

}  // namespace

bool CParseDataEntrhal::AcceptChar(BYTE byte) { return kTextBytes[byte]; }

bool CParseDataEntrhal::PutChar(const BYTE*& in, char*& out) {
  const bool line_end = *in == '\r' || *in == '\n';
  if (dropping_line_) {
    ++in;
    if (line_end) {
      dropping_line_ = false;
      state_ = kAfterLineFeed;
    }
    return true;
  }
  char* const before = out;
  CParseDataStreamLines::PutChar(in, out);
  if (out == before) return true;
  if (out[-1] == '\n') {
    open_line_ = 0;
    return true;
  }
  if (++open_line_ <= kMaxLineBytes) return true;
  // The whole line goes: a line cut to the bound could read as another value.
  out -= std::min<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(open_line_), out - GetText());
  open_line_ = 0;
  dropping_line_ = true;
  if (Log() != nullptr) {
    Log()->ReportOnce(ParserLimit::kBufferedBytes, "a line longer than " + std::to_string(kMaxLineBytes) +
                                                       " characters was dropped up to its line end");
  }
  return true;
}

unsigned CParseDataEntrhal::CutUnit() {
  IsolateKeepAlive();
  return CParseDataStreamLines::CutUnit();
}

void CParseDataEntrhal::IsolateKeepAlive() {
  const std::string_view text(GetText(), GetLength());
  const std::size_t first_end = text.find('\n');
  const std::size_t at = text.substr(0, first_end == std::string_view::npos ? text.size() : first_end).find(kKeepAliveMark);
  if (at == std::string_view::npos) return;
  const std::size_t after = at + kKeepAliveMark.size();
  const bool break_after = after == text.size() || text[after] != '\n';
  const bool break_before = at > 0 && text[at - 1] != '\n';
  if (break_after) {
    // A line end the sealer sends after it is then the end of an empty line.
    if (after == text.size()) state_ = kAfterLineFeed;
    InsertAt(after, '\n');
  }
  if (break_before) InsertAt(at, '\n');
  const std::string_view changed(GetText(), GetLength());
  const std::size_t last_end = changed.rfind('\n');
  open_line_ = last_end == std::string_view::npos ? changed.size() : changed.size() - last_end - 1;
}

CTokenPtr CParseDataEntrhal::MakeToken(const char* data, unsigned length) {
  CTokenPtr token = RecogniseEntrhal(data, length);
  if (!token) return MakeManagedAs<CToken, CTokenStreamRubbish>(data, length);
  ReportTrouble(static_cast<const CTokenEntrhalData&>(*token));
  return token;
}

void CParseDataEntrhal::ReportTrouble(const CTokenEntrhalData& line) {
  if (Log() == nullptr || Log()->WasReported(ParserLimit::kUnreadableLine)) return;
  switch (line.GetTrouble()) {
    case LineTrouble::kUnknownKey:
      Log()->ReportOnce(ParserLimit::kUnreadableLine, "a sealer line with a key this parser does not know was "
                                                      "ignored: " + line.GetText());
      break;
    case LineTrouble::kUnreadableNumber:
      Log()->ReportOnce(ParserLimit::kUnreadableLine, "a sealer value that is no number within range gave no "
                                                      "sample: " + line.GetText());
      break;
    case LineTrouble::kNone: break;
  }
}

}  // namespace kelo::parsers::entrhal_seal
