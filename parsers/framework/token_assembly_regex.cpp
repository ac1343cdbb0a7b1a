#include "parsers/framework/token_assembly_regex.h"

#include "parsers/framework/parser_limits.h"

using kelo::parsers::ParserLimit;

CTokenAssemblyRegEx::CTokenAssemblyRegEx(int maxLineLength, CComParser* parser)
    : CTokenAssemblyLine(maxLineLength, parser) {}

bool CTokenAssemblyRegEx::AddExpression(const char* pattern, int tokenId, unsigned syntaxFlags) {
  if (pattern == nullptr) return false;
  try {
    auto flags = static_cast<boost::regex_constants::syntax_option_type>(syntaxFlags);
    m_rows.push_back(Row{kelo::parsers::AnsiRegex(pattern, flags), tokenId});
    return true;
  } catch (...) {
    return false;
  }
}

CTokenPtr CTokenAssemblyRegEx::MatchLine(const char* text, unsigned length) {
  std::size_t before = GetQueuedCount();
  bool matched = false;
  for (const Row& row : m_rows) {
    try {
      if (!boost::regex_search(text, text + length, m_match, row.expression, boost::match_default)) continue;
    } catch (...) {
      // Too complex for the engine: no match for this row.
      if (kelo::parsers::CParserLog* log = GetLog()) {
        log->ReportOnce(ParserLimit::kRegexComplexity,
                                    "a line was too complex for a regular expression and counts as no match");
      }
      continue;
    }
    matched = true;
    for (int group = static_cast<int>(m_match.size()) - 1; group >= 0; --group) {
      const auto& sub = m_match[group];
      if (sub.matched) {
        OnGroup(sub.first, sub.second, row.tokenId, group);
      } else {
        OnGroup(text, text, row.tokenId, group);
      }
    }
    break;
  }
  if (matched && GetQueuedCount() == before) EmitBool(tvkNop, false);
  return CTokenHelper::PopToken();
}

void CTokenAssemblyRegEx::OnGroup(const char* begin, const char* end, int tokenId, int group) {
  m_group.assign(begin, end);
  OnMatch(m_group.c_str(), tokenId, group);
}
