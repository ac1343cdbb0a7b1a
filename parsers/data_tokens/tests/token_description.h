// What a test compares of a token: its values by kind and its samples by
// name, as one line of text.
#pragma once

#include <string>
#include <vector>

#include "parsers/framework/token.h"
#include "platform/atl/ccomvariant.h"
#include "platform/oleaut/variant.h"

namespace kelo::parsers::testing {

inline std::string DescribeValue(const VARIANT& value) {
  CComVariant text;
  if (value.vt == VT_EMPTY) return "empty";
  if (FAILED(VariantChangeType(&text, &value, 0, VT_BSTR))) return "?";
  std::string out;
  for (const char16_t* c = text.bstrVal; c != nullptr && *c != 0; ++c) out += static_cast<char>(*c);
  return out;
}

inline std::string Describe(CToken* token) {
  CTokenGeneric* generic = AsGeneric(token);
  if (generic == nullptr) return "not generic";
  std::string out;
  for (const auto& [kind, value] : generic->ByKind().Items()) {
    out += std::to_string(kind) + "=" + DescribeValue(value) + " ";
  }
  for (const auto& [name, sample] : generic->ByName().Items()) out += name + ":" + std::to_string(sample) + " ";
  if (!out.empty()) out.pop_back();
  return out;
}

}  // namespace kelo::parsers::testing
