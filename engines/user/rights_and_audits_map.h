// CRightsAndAuditsMap: the rights words of one session, by (permission
// object name, right id). The low half of a word is the right's value, the
// high half the audit value of the same right; setting one half keeps the
// other. A key that is not in the map reads as 0.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "platform/atl/cstring.h"
#include "platform/base/wintypes.h"

namespace kelo::user {

class CRightsAndAuditsMap {
 public:
  void SetRight(const CString& object, ULONG id, ULONG value);
  void SetAudit(const CString& object, ULONG id, ULONG value);
  ULONG Get(const CString& object, ULONG id) const;
  ULONG GetRight(const CString& object, ULONG id) const { return Get(object, id) & 0xFFFF; }
  bool IsEmpty() const { return words_.empty(); }
  void Clear() { words_.clear(); }

 private:
  using Key = std::pair<std::string, ULONG>;
  std::map<Key, ULONG> words_;
};

}  // namespace kelo::user
