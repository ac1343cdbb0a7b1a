#include "parsers/framework/parse_filter.h"

#include <cctype>
#include <cstring>

unsigned char CParseFilter::Run(char* scratch) {
  if (!m_inner) return Filter(scratch);
  unsigned char inner = m_inner->Run(scratch);
  if (inner == 0) return 0;
  unsigned char own = Filter(scratch);
  if (inner == 1) return own;
  return own != 0 ? inner : 0;
}

void CParseFilter::ResetChain() {
  if (m_inner) m_inner->ResetChain();
  Reset();
}

CParseFilterChange::CParseFilterChange(const char* set, char to, CParseFilter* inner)
    : CParseFilterChar(inner), m_to(to), m_set(set != nullptr ? set : "") {}

bool CParseFilterChange::Transform(char* scratch) {
  if (m_set.empty()) {
    if (scratch[0] == m_from) scratch[0] = m_to;
  } else if (m_set.find(scratch[0]) != std::string::npos) {
    scratch[0] = m_to;
  }
  return true;
}

bool CParseFilterCtrl::Transform(char* scratch) {
  auto c = static_cast<unsigned char>(scratch[0]);
  if (c == '\n' || c == '\r') return true;
  if (m_mode == 1) return !(c == 0x7F || c < 0x1F);
  // The "C" classification: 0x00-0x1F and 0x7F, whatever locale is set.
  return !(c < 0x20 || c == 0x7F);
}
