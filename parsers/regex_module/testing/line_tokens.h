// For every regex parser's handler tests: one line through the token
// assembly, the tokens it queued as texts ("kind=value ...", dates as
// "d.m.Y H:M:S", sensor samples as "name=value").
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/atl/coledatetime.h"
#include "platform/text/code_page.h"
#include "parsers/framework/parse_data.h"
#include "parsers/framework/token.h"
#include "parsers/framework/token_assembly_regex.h"

namespace kelo::parsers::regex::testing {

using Tokens = std::vector<std::string>;

inline std::string ValueText(const VARIANT& value) {
  switch (value.vt) {
    case VT_EMPTY: return "empty";
    case VT_BOOL: return value.boolVal ? "true" : "false";
    case VT_UI2: return std::to_string(value.uiVal);
    case VT_UI4: return std::to_string(value.ulVal);
    case VT_I4: return std::to_string(value.lVal);
    case VT_R8: return std::to_string(value.dblVal);
    case VT_BSTR: return kelo::text::FromUtf16(value.bstrVal);
    case VT_DATE: return COleDateTime(value.date).Format("%d.%m.%Y %H:%M:%S").GetString();
    default: return "vt" + std::to_string(value.vt);
  }
}

inline std::string Describe(CToken* token) {
  CTokenGeneric* generic = AsGeneric(token);
  if (generic == nullptr) return "?";
  std::string out;
  for (const auto& [kind, value] : generic->ByKind().Items()) {
    out += (out.empty() ? "" : " ") + std::to_string(kind) + "=" + ValueText(value);
  }
  for (const auto& [sensor, sample] : generic->ByName().Items()) {
    out += (out.empty() ? "" : " ") + std::string(sensor) + "=" + std::to_string(sample);
  }
  return out;
}

// Any line assembly with a token queue (the regex ones, the column ones).
template <class TAssembly>
Tokens Feed(TAssembly& assembly, const std::string& line) {
  Tokens out;
  for (CTokenPtr token = assembly.MatchLine(line.data(), static_cast<unsigned>(line.size())); token;
       token = assembly.PopToken()) {
    out.push_back(Describe(token.Get()));
  }
  return out;
}

// The same for parse data that cuts its own units (the character road):
// the bytes are appended and every token it then hands out is described.
inline Tokens FeedData(CParseData& data, const std::string& bytes) {
  Tokens out;
  data.Append(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<unsigned>(bytes.size()));
  for (CTokenPtr token = data.NextToken(nullptr); token; token = data.NextToken(nullptr)) {
    out.push_back(Describe(token.Get()));
  }
  return out;
}

struct Step {
  std::string line;
  Tokens tokens;
};

// Each step's line through the assembly, in order, gives its tokens.
inline void ExpectSteps(CTokenAssemblyRegEx& assembly, const std::vector<Step>& steps) {
  for (const Step& step : steps) EXPECT_EQ(Feed(assembly, step.line), step.tokens) << step.line;
}

// A new assembly of the parser, as the parser's device subtype leaves it.
template <class TAssembly>
kelo::corelib::CManagedObjectPtr<TAssembly> AssemblyWithSubtype(int subtype) {
  kelo::corelib::CManagedObjectPtr<TAssembly> assembly(new TAssembly);
  assembly->SetDeviceSubtype(subtype);
  return assembly;
}

}  // namespace kelo::parsers::regex::testing
