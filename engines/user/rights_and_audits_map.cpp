/*
 * Keeps a right and its audit value in one word, so either can be set first.
 */
#include "engines/user/rights_and_audits_map.h"

namespace kelo::user {

void CRightsAndAuditsMap::SetRight(const CString& object, ULONG id, ULONG value) {
  ULONG& word = words_[{object.str(), id}];
  word = (word & 0xFFFF0000u) | (value & 0xFFFFu);
}

void CRightsAndAuditsMap::SetAudit(const CString& object, ULONG id, ULONG value) {
  ULONG& word = words_[{object.str(), id}];
  // Audit 5 set on 0x00020001 gives 0x00050001; bits of the value above 16 are dropped.
  word = (word & 0xFFFFu) | ((value & 0xFFFFu) << 16);
}

ULONG CRightsAndAuditsMap::Get(const CString& object, ULONG id) const {
  const auto found = words_.find({object.str(), id});
  return found == words_.end() ? 0 : found->second;
}

}  // namespace kelo::user
