// CPramixLink: the registry values that a list of links writes, the
// conflicts between them, and writing or removing them under
// HKEY_CURRENT_USER.
//
// A link may write only below "Software\": a key path that names a hive,
// climbs with "..", or has empty parts is refused as a failure of Apply and
// never opened.
#pragma once

#include <map>
#include <vector>

#include "platform/atl/cstring.h"
#include "platform/corelib/system/managed_object.h"
#include "store/kelo_store_links.h"

namespace kelo::database {

class CPramixLink : public kelo::corelib::CManagedObject {
 public:
  enum ConflictKind { kTypesDiffer = 1, kBothExclusive = 2 };

  struct Value {
    CString keyPath;
    CString valueName;
    CString type;
    CString data;
    CString exclusive;
    CString dataOwner;
    CString flagOwner;
    ULONG count = 0;
    ULONG enabledCount = 0;
  };
  struct Conflict {
    CString linkName;
    ConflictKind kind;
    Value with;
  };

  // Rebuilds the value table from every link of the list; true when
  // nothing conflicts. No list counts as an empty one.
  bool Analyse(kelo::store::CKeloStoreLinks* links);
  // Tests one link against the table without changing it.
  bool CheckLink(kelo::store::CKeloStoreLink& link);
  // The message of the first conflict whose other link is in the list.
  CString DescribeConflict(kelo::store::CKeloStoreLinks* links) const;
  // Writes (activate) or removes every value of the table; true when every
  // registry operation succeeded. A failure does not stop the others.
  bool Apply(bool activate) const;

  const std::vector<Conflict>& GetConflicts() const { return conflicts_; }
  const std::map<CString, Value>& GetValues() const { return values_; }

  // A key path a link may write to.
  static bool IsAllowedKeyPath(const CString& keyPath);

 private:
  // True when the definition is accepted against the entry.
  bool Test(const CString& linkName, const Value& definition, const Value& entry);

  std::map<CString, Value> values_;
  std::vector<Conflict> conflicts_;
};

}  // namespace kelo::database
