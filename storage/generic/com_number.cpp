#include "storage/generic/com_number.h"

#include <cctype>
#include <cstdlib>
#include <vector>

#include "platform/oleaut/bstr.h"
#include "platform/oleaut/variant.h"
#include "platform/text/code_page.h"

namespace kelo::storage {

namespace {

constexpr LCID kNeutralEnglish = 9;
constexpr std::size_t kMaxFormatted = 127;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (;;) {
    std::size_t cut = text.find('\n', start);
    lines.push_back(text.substr(start, cut == std::string::npos ? std::string::npos : cut - start));
    if (cut == std::string::npos) return lines;
    start = cut + 1;
  }
}

LONG LeadingInteger(const std::string& text) { return static_cast<LONG>(std::strtol(text.c_str(), nullptr, 10)); }

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  if (from.empty()) return;
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

struct Decimal {
  bool negative = false;
  std::string whole;     // digits before the point, without leading zeros
  std::string fraction;  // digits after the point
};

// A plain number: an optional sign, digits, an optional point and digits.
bool ReadDecimal(const std::string& text, Decimal* out) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) out->negative = text[i++] == '-';
  std::size_t digits = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i, ++digits) out->whole += text[i];
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i, ++digits)
      out->fraction += text[i];
  }
  if (digits == 0 || i != text.size()) return false;
  out->whole.erase(0, out->whole.find_first_not_of('0'));
  return true;
}

// Rounds half away from zero to `digits` places, as the locale formatting does.
void Round(Decimal& d, std::size_t digits) {
  if (d.fraction.size() <= digits) {
    d.fraction.append(digits - d.fraction.size(), '0');
    return;
  }
  bool up = d.fraction[digits] >= '5';
  d.fraction.resize(digits);
  if (!up) return;
  std::string all = d.whole + d.fraction;
  int i = static_cast<int>(all.size()) - 1;
  for (; i >= 0 && all[i] == '9'; --i) all[i] = '0';
  if (i < 0) {
    all.insert(all.begin(), '1');
  } else {
    ++all[i];
  }
  d.whole = all.substr(0, all.size() - digits);
  d.fraction = all.substr(all.size() - digits);
}

// Groups of `grouping` digits from the right; a grouping such as 32 means
// a first group of three and groups of two after it.
std::string Group(const std::string& whole, LONG grouping, const std::string& sep) {
  if (grouping <= 0) return whole;
  std::size_t first = static_cast<std::size_t>(grouping >= 10 ? grouping / 10 : grouping);
  std::size_t rest = static_cast<std::size_t>(grouping >= 10 ? grouping % 10 : grouping);
  std::string out;
  std::size_t left = whole.size();
  std::size_t size = first;
  std::vector<std::string> groups;
  while (left > 0) {
    if (size == 0) {
      groups.push_back(whole.substr(0, left));
      break;
    }
    std::size_t take = std::min(size, left);
    groups.push_back(whole.substr(left - take, take));
    left -= take;
    size = rest;
  }
  for (auto it = groups.rbegin(); it != groups.rend(); ++it) {
    if (!out.empty()) out += sep;
    out += *it;
  }
  return out;
}

}  // namespace

CComNumber::CComNumber(std::string value_text, const std::string& description) : value_(std::move(value_text)) {
  if (description.empty()) return;
  std::vector<std::string> lines = Lines(description);
  lines.resize(6);
  format_.digits = LeadingInteger(lines[0]);
  format_.leading_zero = LeadingInteger(lines[1]);
  format_.grouping = LeadingInteger(lines[2]);
  format_.decimal_sep = lines[3];
  format_.thousand_sep = lines[4];
  format_.negative_order = LeadingInteger(lines[5]);
}

std::string CComNumber::Format() const {
  if (value_.empty()) return {};
  LONG digits = format_.digits;
  if (digits == -1) {
    std::size_t point = value_.rfind('.');
    digits = point == std::string::npos ? 0 : static_cast<LONG>(value_.size() - point - 1);
  }
  Decimal d;
  if (digits < 0 || digits > 9 || !ReadDecimal(value_, &d)) return {};
  Round(d, static_cast<std::size_t>(digits));
  bool zero = d.whole.find_first_not_of('0') == std::string::npos &&
              d.fraction.find_first_not_of('0') == std::string::npos;
  std::string body = Group(d.whole, format_.grouping, format_.thousand_sep);
  if (body.empty() && (format_.leading_zero || digits == 0)) body = "0";
  if (digits > 0) body += format_.decimal_sep + d.fraction;
  if (d.negative && !zero) {
    switch (format_.negative_order) {
      case 0: body = "(" + body + ")"; break;
      case 2: body = "- " + body; break;
      case 3: body = body + "-"; break;
      case 4: body = body + " -"; break;
      default: body = "-" + body; break;
    }
  }
  if (body.size() > kMaxFormatted) return {};
  return body;
}

VARIANT CComNumber::ToVariant(VARTYPE vt) const {
  std::string clean = value_;
  if (!format_.thousand_sep.empty()) ReplaceAll(clean, format_.thousand_sep, "");
  if (!format_.decimal_sep.empty()) ReplaceAll(clean, format_.decimal_sep, ".");
  std::u16string wide = kelo::text::ToUtf16(clean);
  VARIANT text;
  VariantInit(&text);
  text.vt = VT_BSTR;
  text.bstrVal = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
  VARIANT out;
  VariantInit(&out);
  if (SUCCEEDED(VariantChangeTypeEx(&out, &text, kNeutralEnglish, 0, vt))) {
    VariantClear(&text);
    return out;
  }
  return text;
}

}  // namespace kelo::storage
