/*
 * Decodes Base64 pieces into one held byte buffer and scans it for text fragments by plain pattern
 * search. ExtractText, called after Append, emits the finished fragments and consumes the bytes up
 * to the end of the last one. open_from_ and close_from_ are offsets from the first held byte, so
 * each removal at the front has to reset or shift them. position_ survives from call to call, so a
 * gap between lines is noticed across pieces too.
 */
#include "parsers/pdf_text/parse_data_pdf.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/corelib/text/base64.h"
#include "parsers/framework/token_value.h"

namespace kelo::parsers {

namespace {

constexpr std::string_view kFragmentOpen = " TD (";
constexpr std::string_view kFragmentClose = ") Tj ET";
constexpr std::string_view kEndMark = "%%EOF";
// A position of more digits than this is no coordinate of a page; reading
// stops there rather than overflow.
constexpr std::size_t kMaxPositionDigits = 9;

// Where a search for a pattern of that size must begin again once more
// bytes arrive: a match may begin in the last size - 1 bytes.
std::size_t SearchResumesAt(std::size_t held, std::size_t size) { return held >= size ? held - size + 1 : 0; }

bool IsPdfWhitespace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0'; }

}  // namespace

bool CParseDataPdf::Append(const BYTE* text, unsigned length) {
  std::vector<BYTE> bytes;
  if (!corelib::CBase64::Decode(reinterpret_cast<const char*>(text), length, &bytes)) return false;
  if (bytes.empty()) return true;
  // With a bound of 96, 90 held bytes and a piece of 40, the 90 are dropped and the 40 kept.
  if (GetLength() + bytes.size() > bound_) {
    const std::size_t held = GetLength();
    Clear();
    if (Log() != nullptr) {
      Log()->ReportOnce(ParserLimit::kBufferedBytes, "PDF report without end beyond " + std::to_string(bound_) +
                                                         " bytes: " + std::to_string(held) + " bytes dropped");
    }
  }
  return CParseDataBinary::Append(bytes.data(), static_cast<unsigned>(bytes.size()));
}

bool CParseDataPdf::Consume(unsigned count) {
  ForgetSearch();
  return CParseDataBinary::Consume(count);
}

bool CParseDataPdf::Clear() {
  ForgetSearch();
  return CParseDataBinary::Clear();
}

bool CParseDataPdf::IsComplete() const {
  // With fewer bytes the window would begin before the buffer.
  if (GetLength() < kEndWindow) return false;
  std::string_view tail(reinterpret_cast<const char*>(GetData()) + GetLength() - kEndWindow, kEndWindow);
  return tail.find(kEndMark) != std::string_view::npos;
}

void CParseDataPdf::ExtractText(CTokenHelper* tokens) {
  if (tokens == nullptr || GetLength() == 0) return;
  const std::string_view held(reinterpret_cast<const char*>(GetData()), GetLength());
  std::size_t handled = 0;
  std::size_t open_from = open_from_;
  std::size_t close_from = close_from_;
  while (handled < held.size()) {
    const std::size_t open = held.find(kFragmentOpen, std::max(handled, open_from));
    if (open == std::string_view::npos) {
      // With 100 bytes held and a 5-byte pattern the next search starts at 96; a match at 95 would
      // already have been whole.
      open_from = SearchResumesAt(held.size(), kFragmentOpen.size());
      close_from = 0;
      break;
    }
    const std::size_t text = open + kFragmentOpen.size();
    const std::size_t close = text < held.size() ? held.find(kFragmentClose, std::max(text, close_from)) : held.npos;
    if (close == std::string_view::npos) {  // the rest comes with a later piece
      open_from = open;
      close_from = std::max(text, SearchResumesAt(held.size(), kFragmentClose.size()));
      break;
    }
    long position = 0;
    // The gap is noted first so that its empty line comes out ahead of the text. Starting at
    // handled keeps the search out of the previous fragment.
    if (ReadPosition(held.data(), handled, open, &position)) NotePosition(position, tokens);
    tokens->EmitValue(CTokenValueText(std::string(held.substr(text, close - text)).c_str()));
    handled = close + kFragmentClose.size();
  }
  // Runs even for a count of 0 and resets both offsets, which is why the loop works on local
  // copies.
  Consume(static_cast<unsigned>(handled));
  // Consume forgot the search; what was searched stays searched.
  open_from_ = open_from > handled ? open_from - handled : 0;
  // Offsets shift with the bytes: 120 with 80 consumed becomes 40.
  close_from_ = close_from > handled ? close_from - handled : 0;
}

bool CParseDataPdf::ReadPosition(const char* data, std::size_t from, std::size_t operator_at, long* position) {
  std::size_t begin = operator_at;
  while (begin > from && !IsPdfWhitespace(data[begin - 1])) --begin;
  if (begin == from) return false;  // no separator in front of the operand
  std::size_t at = begin;
  const bool negative = at < operator_at && data[at] == '-';
  if (negative || (at < operator_at && data[at] == '+')) ++at;
  long value = 0;
  std::size_t digits = 0;
  // Stops at the first non-digit, so 700.5 reads as 700. Nine digits at most keep the value within
  // a 32-bit long.
  for (; at < operator_at && data[at] >= '0' && data[at] <= '9' && digits < kMaxPositionDigits; ++at, ++digits) {
    value = value * 10 + (data[at] - '0');
  }
  if (digits == 0) return false;
  *position = negative ? -value : value;
  return true;
}

void CParseDataPdf::NotePosition(long position, CTokenHelper* tokens) {
  // Both directions count: 700 to 680 or to 720 gives one empty line, 700 to 690 none. A larger
  // gap still gives just one.
  if (has_position_ && std::max(position, position_) - std::min(position, position_) > kLineStep) {
    tokens->EmitValue(CTokenValueText(""));
  }
  position_ = position;
  has_position_ = true;
}

}  // namespace kelo::parsers
