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

bool CParseFilter::ChainHandsOnOneByte() const {
  for (const CParseFilter* filter = this; filter != nullptr; filter = filter->GetInner()) {
    if (!filter->HandsOnOneByte()) return false;
  }
  return true;
}

unsigned CParseFilter::RunOnRun(char* bytes, unsigned count) {
  if (m_inner) count = m_inner->RunOnRun(bytes, count);
  return count != 0 ? FilterRun(bytes, count) : 0;
}

unsigned CParseFilter::FilterRun(char* bytes, unsigned count) {
  unsigned kept = 0;
  for (unsigned i = 0; i < count; ++i) {
    char scratch[4] = {bytes[i], 0, 0, 0};
    if (Filter(scratch) != 0) bytes[kept++] = scratch[0];
  }
  return kept;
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
