#include "parsers/stream/line_units.h"

#include <cctype>
#include <cstring>

#include "platform/corelib/storage_client/wrapper_support.h"
#include "parsers/framework/whole_sample.h"
#include "platform/atl/ccomvariant.h"
#include "platform/com/module_resources.h"
#include "platform/oleaut/variant.h"
#include "record_format/sensors.h"

namespace kelo::parsers::stream {

std::string UnitText(const char* data, unsigned length) {
  const void* line_feed = std::memchr(data, '\n', length);
  const std::size_t size = line_feed != nullptr ? static_cast<const char*>(line_feed) - data + 1 : length;
  return std::string(data, size);
}

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> fields;
  std::size_t begin = 0;
  for (;;) {
    const std::size_t end = text.find(separator, begin);
    if (end == std::string::npos) {
      fields.push_back(text.substr(begin));
      return fields;
    }
    fields.push_back(text.substr(begin, end - begin));
    begin = end + 1;
  }
}

std::string FieldOf(const std::vector<std::string>& fields, std::size_t index) {
  return index < fields.size() ? fields[index] : std::string();
}

std::string ReduceDoubleSpaces(std::string text) {
  for (std::size_t at = text.find("  "); at != std::string::npos; at = text.find("  ", at)) text.erase(at, 1);
  return text;
}

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::string TextOf(const VARIANT* value) {
  if (value == nullptr || value->vt != VT_BSTR) return {};
  return kelo::corelib::AnsiOf(value->bstrVal).GetString();
}

CComVariant ModuleText(UINT id) { return CComVariant(kelo::com::LoadString(id).c_str()); }

bool ReadSample(const std::string& text, double factor, ULONG& sample) {
  std::string number;
  for (char c : text) {
    if (c != ' ' && c != '\t') number += c;
  }
  if (number.empty()) return false;
  CComVariant source(number.c_str());
  CComVariant parsed;
  if (FAILED(VariantChangeTypeEx(&parsed, &source, kEnglish, 0, VT_R8))) return false;
  const double value = kelo::parsers::WholeSample(parsed.dblVal * factor, kelo::parsers::kDoubleReading);
  if (!(value > -2147483648.0 && value < 2147483648.0)) return false;
  const auto whole = static_cast<LONG>(value);
  if (whole == -1) return false;
  sample = static_cast<ULONG>(whole);
  return true;
}

std::optional<ULONG> SampleTime(double days) {
  const double seconds = (days + 1.0 / 172800) * 86400;
  // Bounded before the conversion, which a double past 64 bits would not survive.
  if (!(seconds >= 0 && seconds < 9.2e18)) return std::nullopt;
  return record_format::sensors::TimeLineEntry(static_cast<LONGLONG>(seconds));
}

}  // namespace kelo::parsers::stream
