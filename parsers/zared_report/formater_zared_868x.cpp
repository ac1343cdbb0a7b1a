#include "parsers/zared_report/formater_zared_868x.h"

#include <algorithm>
#include <cstdio>

#include "platform/corelib/storage_client/wrapper_support.h"
#include "parsers/framework/token_value.h"
#include "platform/atl/coledatetime.h"
#include "platform/com/module_resources.h"
#include "platform/oleaut/variant.h"
#include "platform/text/code_page.h"

namespace kelo::parsers::zared_report {
namespace {

constexpr LCID kEnglish = 1033;
constexpr LCID kGerman = 1031;
constexpr UINT kIdsDateFormat = 20301;
constexpr UINT kIdsTimeFormat = 20308;
constexpr std::size_t kPadWidth = 3;

struct FlagText {
  unsigned flag;
  const char* text;
};
// In the order in which the first set flag of each group counts.
constexpr FlagText kIndents[] = {{LF_INDENT2, "  "}, {LF_INDENT3, "   "}, {LF_INDENT4, "    "}};
constexpr FlagText kSeparators[] = {{LF_SEP1, " "}, {LF_SEP2, "  "}, {LF_SEP3, "   "}, {LF_SEP_DASH, " - "}};

template <std::size_t N>
const char* First(const FlagText (&table)[N], unsigned flags) {
  for (const FlagText& entry : table) {
    if ((flags & entry.flag) != 0) return entry.text;
  }
  return "";
}

bool IsMissing(const VARIANT& value) { return value.vt == VT_EMPTY || value.vt == VT_NULL; }

std::string AnsiText(const VARIANT& value) {
  if (value.vt == VT_BSTR) return kelo::corelib::AnsiOf(value.bstrVal).GetString();
  CComVariant text;
  if (FAILED(VariantChangeTypeEx(&text, &value, kEnglish, 0, VT_BSTR))) return {};
  return kelo::corelib::AnsiOf(text.bstrVal).GetString();
}

std::string ModuleFormat(UINT id, const char* fallback) {
  const std::u16string text = kelo::com::LoadString(id);
  if (text.empty()) return fallback;
  return kelo::corelib::AnsiOf(CComBSTR(reinterpret_cast<const OLECHAR*>(text.c_str()))).GetString();
}

// The number a value in tenths or hundredths shows, or the error text.
std::string Scaled(const VARIANT& value, double divisor, const char* format) {
  const std::string text = AnsiText(value);
  const LCID locale = text.find('.') != std::string::npos || text.find(',') == std::string::npos ? kEnglish : kGerman;
  CComVariant source(text.c_str());
  CComVariant number;
  if (text.empty() || FAILED(VariantChangeTypeEx(&number, &source, locale, 0, VT_R4))) return kDeviceDataError;
  char out[64];
  std::snprintf(out, sizeof out, format, static_cast<double>(number.fltVal) / divisor);
  return CFormaterZared868x::TrimNumber(out);
}

std::string DateTimeText(const VARIANT& value, bool date) {
  if (value.vt != VT_DATE) return kDeviceDataError;
  const COleDateTime time(value.date);
  const std::string format = date ? ModuleFormat(kIdsDateFormat, "%d.%m.%y") : ModuleFormat(kIdsTimeFormat, "%H:%M:%S");
  return std::string(time.Format(format.c_str()).GetString());
}

}  // namespace

void CFormaterZared868x::AddItem(const VARIANT& value, unsigned flags) { items_.push_back({CComVariant(value), flags}); }

std::string CFormaterZared868x::TrimNumber(std::string text) {
  if (text.find_first_of(".,") == std::string::npos || text.find('e') != std::string::npos) return text;
  while (!text.empty() && text.back() == '0') text.pop_back();
  while (!text.empty() && (text.back() == '.' || text.back() == ',')) text.pop_back();
  return text;
}

std::string CFormaterZared868x::ItemText(const Item& item) const {
  const unsigned flags = item.flags;
  std::string text;
  if (IsMissing(item.value)) {
    if ((flags & LF_OPTIONAL) == 0) text = kDeviceDataError;
  } else if ((flags & style_.tenths) != 0) {
    text = Scaled(item.value, 10.0, "%.1f");
  } else if ((flags & style_.hundredths) != 0) {
    text = Scaled(item.value, 100.0, "%.2f");
  } else if ((flags & LF_DATE) != 0) {
    text = DateTimeText(item.value, true);
  } else if ((flags & LF_TIME) != 0) {
    text = DateTimeText(item.value, false);
  } else {
    text = AnsiText(item.value);
  }
  if ((flags & LF_PAD3) != 0 && text.size() < kPadWidth) text.insert(0, kPadWidth - text.size(), ' ');
  if ((flags & LF_COLON) != 0) text += ':';
  if ((flags & LF_DASHES) != 0) text += "----";
  if ((flags & LF_PARENS) != 0) text = "(" + text + ")";
  return First(kIndents, flags) + text;
}

std::vector<std::string> CFormaterZared868x::Lines() const {
  std::vector<std::string> lines;
  std::string line;
  for (const Item& item : items_) {
    if ((item.flags & LF_NEW_LINE) != 0 && !line.empty()) {
      lines.push_back(line);
      line.clear();
    }
    const std::string text = ItemText(item);
    if (text.empty()) continue;
    if (!line.empty()) line += First(kSeparators, item.flags);
    line += text;
  }
  if (!line.empty()) lines.push_back(line);
  if (style_.plain_dash) {
    for (std::string& text : lines) std::replace(text.begin(), text.end(), '\x96', '-');
  }
  return lines;
}

void CFormaterZared868x::WriteLines(CTokenHelper& queue) const {
  for (const std::string& line : Lines()) queue.EmitValue(CTokenValueText(line.c_str(), 0, CP_THREAD_ACP));
}

}  // namespace kelo::parsers::zared_report
