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

unsigned CParseFilterChange::FilterRun(char* bytes, unsigned count) {
  if (m_set.empty()) {
    const char from = m_from;
    const char to = m_to;
    for (unsigned i = 0; i < count; ++i) bytes[i] = bytes[i] == from ? to : bytes[i];
    return count;
  }
  return TransformRun(*this, bytes, count);
}

bool CParseFilterCtrl::Transform(char* scratch) { return Keeps(static_cast<unsigned char>(scratch[0])); }

unsigned CParseFilterCtrl::FilterRun(char* bytes, unsigned count) {
  // Every byte is written back and the count of kept ones grows by its
  // verdict: no branch on what the printout holds.
  unsigned kept = 0;
  for (unsigned i = 0; i < count; ++i) {
    char c = bytes[i];
    bytes[kept] = c;
    kept += Keeps(static_cast<unsigned char>(c)) ? 1u : 0u;
  }
  return kept;
}
