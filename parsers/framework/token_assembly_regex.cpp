#include "parsers/framework/token_assembly_regex.h"

#include "parsers/framework/parser_limits.h"

#include <cstring>

using kelo::parsers::ParserLimit;

CTokenAssemblyRegEx::CTokenAssemblyRegEx(int maxLineLength, CComParser* parser)
    : CTokenAssemblyLine(maxLineLength, parser) {}

bool CTokenAssemblyRegEx::AddExpression(const char* pattern, int tokenId, unsigned syntaxFlags) {
  if (pattern == nullptr) return false;
  try {
    auto flags = static_cast<boost::regex_constants::syntax_option_type>(syntaxFlags);
    m_rows.push_back(Row{kelo::parsers::AnsiRegex(pattern, flags), tokenId, AnchoredPrefix(pattern, syntaxFlags)});
    return true;
  } catch (...) {
    return false;
  }
}

CTokenPtr CTokenAssemblyRegEx::MatchLine(const char* text, unsigned length) {
  std::size_t before = GetQueuedCount();
  bool matched = false;
  for (const Row& row : m_rows) {
    if (CannotMatch(row, text, length)) continue;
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

std::string CTokenAssemblyRegEx::AnchoredPrefix(const char* pattern, unsigned syntaxFlags) {
  if (syntaxFlags != 0 || pattern[0] != '^') return {};
  std::string prefix;
  for (const char* p = pattern + 1; *p != '\0'; ++p) {
    unsigned char c = static_cast<unsigned char>(*p);
    bool literal = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' ||
                   c == ':' || c == '=' || c == '-' || c == '_' || c == '/' || c == '#' || c == '<' || c == '>';
    if (!literal) {
      // A quantifier or an alternation makes the last literal optional.
      if (c == '*' || c == '?' || c == '{' || c == '|') {
        if (c == '|') return {};
        if (!prefix.empty()) prefix.pop_back();
      }
      break;
    }
    prefix.push_back(static_cast<char>(c));
  }
  return prefix;
}

bool CTokenAssemblyRegEx::CannotMatch(const Row& row, const char* text, unsigned length) {
  const std::string& prefix = row.prefix;
  if (prefix.empty()) return false;
  if (length >= prefix.size() && std::memcmp(text, prefix.data(), prefix.size()) == 0) return false;
  return std::memchr(text, '\f', length) == nullptr;
}

void CTokenAssemblyRegEx::OnGroup(const char* begin, const char* end, int tokenId, int group) {
  m_group.assign(begin, end);
  OnMatch(m_group.c_str(), tokenId, group);
}
