/*
 * Gives the KS classes their common helpers: protocol lines for the token queue, tolerant integer
 * reading, comparison without case and texts from the string table.
 */
#include "parsers/zared_xml_ks/ks_process.h"

#include <cctype>
#include <limits>

#include "parsers/framework/token_value.h"
#include "parsers/stream/line_units.h"
#include "platform/text/code_page.h"

namespace kelo::parsers::zared_ks {

void CProcessBase::QueueLine(const std::string& line) {
  tokens_.EmitValue(CTokenValueText(line.c_str(), 0, CP_THREAD_ACP));
}

std::int64_t ReadInteger(const std::string& text) {
  std::size_t at = text.find_first_not_of(" \t\r\n");
  if (at == std::string::npos) return 0;
  bool negative = text[at] == '-';
  if (text[at] == '-' || text[at] == '+') ++at;
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  std::int64_t value = 0;
  for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at) {
    int digit = text[at] - '0';
    // Tested before multiplying, so the signed value cannot overflow. With 922337203685477580 read
    // so far, a digit 7 still fits and gives the maximum, while an 8 is clamped, to the minimum if
    // a minus sign came first.
    if (value > (kMax - digit) / 10) return negative ? std::numeric_limits<std::int64_t>::min() : kMax;
    value = value * 10 + digit;
  }
  return negative ? -value : value;
}

bool EqualsNoCase(const std::string& a, const char* b) {
  std::size_t i = 0;
  for (; i < a.size() && b[i] != 0; ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  // Both must have ended, so a mere prefix is not equal.
  return i == a.size() && b[i] == 0;
}

std::string Text(unsigned id) {
  const CComVariant text = stream::ModuleText(id);
  return stream::TextOf(&text);
}

}  // namespace kelo::parsers::zared_ks
