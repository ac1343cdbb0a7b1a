#include "parsers/framework/token_assembly_regex.h"

#include "parsers/framework/parser_limits.h"
#include "parsers/framework/token_bytes.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kelo::parsers {

namespace {

// Whether the text holds CR, LF or a form feed: sixteen bytes at a time
// where the processor can, the last sixteen overlapping the ones before.
bool HasSeparator(const char* text, unsigned length) {
  unsigned i = 0;
#if defined(__SSE2__)
  if (length >= 16) {
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i ff = _mm_set1_epi8('\f');
    auto holds = [&](unsigned at) {
      __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at));
      __m128i hits = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(chunk, cr), _mm_cmpeq_epi8(chunk, lf)),
                                  _mm_cmpeq_epi8(chunk, ff));
      return _mm_movemask_epi8(hits) != 0;
    };
    for (; i + 16 <= length; i += 16) {
      if (holds(i)) return true;
    }
    return i != length && holds(length - 16);
  }
#endif
  for (; i < length; ++i) {
    if (text[i] == '\n' || text[i] == '\r' || text[i] == '\f') return true;
  }
  return false;
}

// Whether the pattern has a choice outside all groups: a line may then
// match by another branch than the one the literal start belongs to. When
// in doubt (a bracket left open) it answers yes.
bool HasTopLevelChoice(const char* p) {
  int depth = 0;
  while (*p != '\0') {
    char c = *p++;
    if (c == '\\' && *p == 'Q') {
      // Quoted up to \E: nothing in between is syntax.
      const char* close = std::strstr(p, "\\E");
      if (close == nullptr) return false;
      p = close + 2;
    } else if (c == '\\') {
      if (*p == '\0') return true;
      ++p;
    } else if (c == '[') {
      if (*p == '^') ++p;
      if (*p == ']') ++p;
      while (*p != ']') {
        if (*p == '\0') return true;
        if (*p == '\\' && p[1] != '\0') ++p;
        ++p;
      }
      ++p;
    } else if (c == '(') {
      ++depth;
    } else if (c == ')') {
      if (depth > 0) --depth;
    } else if (c == '|' && depth == 0) {
      return true;
    }
  }
  return false;
}

}  // namespace

CTokenAssemblyRegEx::CTokenAssemblyRegEx(int maxLineLength, CComParser* parser)
    : CTokenAssemblyLine(maxLineLength, parser) {}

CTokenAssemblyRegEx::CTokenAssemblyRegEx(GroupViews, int maxLineLength, CComParser* parser)
    : CTokenAssemblyLine(maxLineLength, parser), group_views_(true) {}

bool CTokenAssemblyRegEx::AddExpression(const char* pattern, int tokenId, unsigned syntaxFlags) {
  if (pattern == nullptr) return false;
  try {
    auto flags = static_cast<boost::regex_constants::syntax_option_type>(syntaxFlags);
    Row row{kelo::parsers::AnsiRegex(pattern, flags), tokenId, AnchoredPrefix(pattern, syntaxFlags), nullptr};
    if (syntaxFlags == 0) row.quick = kelo::parsers::LineRegex::Compile(pattern);
    rows_.push_back(std::move(row));
    ListCandidates();
    return true;
  } catch (...) {
    return false;
  }
}

bool CTokenAssemblyRegEx::MayBeginWith(const Row& row, char c) {
  return (row.prefix.empty() || row.prefix[0] == c) &&
         !(row.quick && row.quick->IsAnchored() && !row.quick->MayBeginAt(&c, 1, 0));
}

void CTokenAssemblyRegEx::ListCandidates() {
  candidates_.clear();
  candidate_start_.assign(257, 0);
  for (unsigned c = 0; c < 256; ++c) {
    candidate_start_[c] = static_cast<std::uint32_t>(candidates_.size());
    for (std::size_t r = 0; r < rows_.size(); ++r) {
      if (MayBeginWith(rows_[r], static_cast<char>(c))) candidates_.push_back(static_cast<std::uint32_t>(r));
    }
  }
  candidate_start_[256] = static_cast<std::uint32_t>(candidates_.size());
}

CTokenPtr CTokenAssemblyRegEx::MatchLine(const char* text, unsigned length) {
  std::size_t before = GetQueuedCount();
  bool matched = false;
  // The quick matcher reads a line only without line separators inside.
  bool plain = !HasSeparator(text, length);
  if (plain && length != 0) {
    // Only the rows the first character leaves, in their order.
    auto c = static_cast<unsigned char>(text[0]);
    const std::uint32_t* candidate = candidates_.data() + candidate_start_[c];
    const std::uint32_t* end = candidates_.data() + candidate_start_[c + 1];
    for (; candidate != end; ++candidate) {
      const Row& row = rows_[*candidate];
      // The first character is known to fit; only the rest of a literal
      // start is left to look at.
      const std::string& prefix = row.prefix;
      if (prefix.size() > 1 && (length < prefix.size() || std::memcmp(text, prefix.data(), prefix.size()) != 0)) {
        continue;
      }
      if (MatchRow(row, text, length, plain)) {
        matched = true;
        break;
      }
    }
  } else {
    for (const Row& row : rows_) {
      if (CannotMatch(row, text, length, plain)) continue;
      if (MatchRow(row, text, length, plain)) {
        matched = true;
        break;
      }
    }
  }
  if (matched && GetQueuedCount() == before) EmitBool(tvkNop, false);
  return CTokenHelper::PopToken();
}

bool CTokenAssemblyRegEx::MatchRow(const Row& row, const char* text, unsigned length, bool plain) {
  using kelo::parsers::LineRegex;
  if (row.quick && plain) {
    LineRegex::Result result = row.quick->Search(text, length, slots_);
    if (result == LineRegex::Result::kNoMatch) return false;
    if (result == LineRegex::Result::kMatch) {
      auto groups = static_cast<int>(row.quick->GetGroupCount());
      if (group_views_) {
        for (int group = groups - 1; group >= 0; --group) {
          int first = slots_[2 * group];
          int last = slots_[2 * group + 1];
          std::size_t n = first >= 0 && last >= first ? static_cast<std::size_t>(last - first) : 0;
          OnGroupView(std::string_view(text + (n != 0 ? first : 0), n), row.tokenId, group);
        }
        return true;
      }
      // Every group lies within the whole match: the buffer is made long
      // enough for all of them at once.
      auto longest = static_cast<std::size_t>(slots_[1] - slots_[0]);
      if (group_.size() < longest + 1) group_.resize(longest + 1);
      for (int group = groups - 1; group >= 0; --group) {
        int first = slots_[2 * group];
        int last = slots_[2 * group + 1];
        std::size_t n = first >= 0 && last >= first ? static_cast<std::size_t>(last - first) : 0;
        char* out = group_.data();
        CopyShort(out, text + (n != 0 ? first : 0), n);
        out[n] = '\0';
        OnMatch(out, row.tokenId, group);
      }
      return true;
    }
    // Too much work for the quick matcher: the general engine decides.
  }
  try {
    if (!boost::regex_search(text, text + length, match_, row.expression, boost::match_default)) return false;
  } catch (...) {
    // Too complex for the engine: no match for this row.
    if (kelo::parsers::CParserLog* log = GetLog()) {
      log->ReportOnce(ParserLimit::kRegexComplexity,
                      "a line was too complex for a regular expression and counts as no match");
    }
    return false;
  }
  for (int group = static_cast<int>(match_.size()) - 1; group >= 0; --group) {
    const auto& sub = match_[group];
    if (sub.matched) {
      OnGroup(sub.first, sub.second, row.tokenId, group);
    } else {
      OnGroup(text, text, row.tokenId, group);
    }
  }
  return true;
}

std::string CTokenAssemblyRegEx::AnchoredPrefix(const char* pattern, unsigned syntaxFlags) {
  if (syntaxFlags != 0 || pattern[0] != '^' || HasTopLevelChoice(pattern)) return {};
  std::string prefix;
  for (const char* p = pattern + 1; *p != '\0'; ++p) {
    unsigned char c = static_cast<unsigned char>(*p);
    bool literal = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' ||
                   c == ':' || c == '=' || c == '-' || c == '_' || c == '/' || c == '#' || c == '<' || c == '>';
    if (!literal) {
      // A quantifier makes the last literal optional.
      if (c == '*' || c == '?' || c == '{') {
        if (!prefix.empty()) prefix.pop_back();
      }
      break;
    }
    prefix.push_back(static_cast<char>(c));
  }
  return prefix;
}

bool CTokenAssemblyRegEx::CannotMatch(const Row& row, const char* text, unsigned length, bool plain) {
  // Without line separators an anchored expression can only match from the
  // line start, and the first character alone may rule that out.
  if (plain && row.quick && row.quick->IsAnchored() && !row.quick->MayBeginAt(text, length, 0)) return true;
  const std::string& prefix = row.prefix;
  if (prefix.empty()) return false;
  if (length >= prefix.size() && text[0] == prefix[0] && std::memcmp(text, prefix.data(), prefix.size()) == 0) {
    return false;
  }
  return plain || std::memchr(text, '\f', length) == nullptr;
}

void CTokenAssemblyRegEx::OnGroup(const char* begin, const char* end, int tokenId, int group) {
  auto length = static_cast<std::size_t>(end - begin);
  if (group_views_) {
    OnGroupView(std::string_view(begin, length), tokenId, group);
    return;
  }
  // The group is copied out with its terminating zero into a buffer kept
  // between lines; it only grows, and only for a longer group.
  if (group_.size() < length + 1) group_.resize(length + 1);
  char* out = group_.data();
  CopyShort(out, begin, length);
  out[length] = '\0';
  OnMatch(out, tokenId, group);
}

}  // namespace kelo::parsers
