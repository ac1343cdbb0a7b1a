#include "parsers/spread_sheet/string_enum_map.h"

#include <string>

namespace kelo::parsers {

void CStringEnumMap::Add(const char* text, long code) {
  if (text == nullptr) return;
  codes_[text] = code;
  texts_[code] = text;
}

long CStringEnumMap::Lookup(const char* text) const { return text != nullptr ? Lookup(std::string_view(text)) : -1; }

long CStringEnumMap::Lookup(std::string_view text) const {
  auto found = codes_.find(text);
  return found != codes_.end() ? found->second : -1;
}

long CStringEnumMap::LookupField(const char* text, bool use_field, char separator) const {
  if (text == nullptr) return -1;
  std::string_view whole(text);
  return Lookup(use_field ? whole.substr(0, whole.find(separator)) : whole);
}

std::string CStringEnumMap::GetText(long code, long first, long second, long third) const {
  auto found = texts_.find(code);
  if (found == texts_.end()) return {};
  const long numbers[] = {first, second, third};
  const std::string& model = found->second;
  std::string text;
  for (std::size_t at = 0; at < model.size(); ++at) {
    if (model[at] == '%' && at + 1 < model.size() && model[at + 1] >= '1' && model[at + 1] <= '3') {
      const long number = numbers[model[at + 1] - '1'];
      if (number >= 0) {
        text += std::to_string(static_cast<unsigned long>(number));
        ++at;
        continue;
      }
    }
    text += model[at];
  }
  return text;
}

void CStringEnumMap::Assign(const CStringEnumMap& other) {
  codes_ = other.codes_;
  texts_ = other.texts_;
}

}  // namespace kelo::parsers
