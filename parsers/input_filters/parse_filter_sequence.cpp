#include "parsers/input_filters/parse_filter_sequence.h"

namespace kelo::parsers {

using kelo::parsers::CParseFilter;
using kelo::parsers::CParseFilterChar;

CParseFilterSequence::CParseFilterSequence(char start, char end, CParseFilter* inner) : CParseFilterChar(inner) {
  AddStart(start);
  AddEnd(end);
}

CParseFilterSequence::CParseFilterSequence(const char* starts, const char* ends, CParseFilter* inner)
    : CParseFilterChar(inner) {
  AddStart(starts);
  AddEnd(ends);
}

CParseFilterSequence::CParseFilterSequence(const char* starts, const char* ends, const char* replacement,
                                           CParseFilter* inner)
    : CParseFilterSequence(starts, ends, inner) {
  SetReplacement(replacement);
}

CParseFilterSequence::CParseFilterSequence(char start, char end, char replacement, CParseFilter* inner)
    : CParseFilterSequence(start, end, inner) {
  AddReplacement(replacement);
}

void CParseFilterSequence::AddStart(const char* starts) {
  for (const char* p = starts; p != nullptr && *p != '\0'; ++p) starts_.insert(*p);
}

void CParseFilterSequence::AddEnd(const char* ends) {
  for (const char* p = ends; p != nullptr && *p != '\0'; ++p) ends_.insert(*p);
}

void CParseFilterSequence::SetReplacement(const char* replacement) {
  replacement_.clear();
  for (const char* p = replacement; p != nullptr && *p != '\0'; ++p) replacement_.push_back(*p);
}

bool CParseFilterSequence::Transform(char* scratch) {
  if (!in_sequence_) {
    if (starts_.count(*scratch) == 0) return true;
    in_sequence_ = true;
    return false;
  }
  if (ends_.count(*scratch) == 0) return false;
  in_sequence_ = false;
  if (replacement_.empty()) return false;
  *scratch = replacement_.front();
  return true;
}

}  // namespace kelo::parsers
