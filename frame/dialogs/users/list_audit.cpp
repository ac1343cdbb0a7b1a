/*
 * Compares two states of a list and writes an audit entry for each difference. Both states are
 * first put into maps sorted by storage name, then walked side by side in one pass, so each name
 * is met once. Entries present on both sides go through a storage comparison whose callback
 * decides which differences count.
 */
#include "frame/dialogs/users/list_audit.h"

#include <map>

#include "corelib/storage_client/kelo_storage_compare.h"

#include "corelib/storage_client/kelo_enumerator.h"
#include "frame/app/audit.h"
#include "platform/atl/ccomvariant.h"

namespace kelo::dialogs {
namespace {

constexpr ULONG kRightAdded = 4;
constexpr ULONG kRightChanged = 5;
constexpr ULONG kRightRemoved = 6;

// The map's order is what the side-by-side walk relies on. Of several children with the same name
// the first one is kept, as emplace does not overwrite.
std::map<CString, CKeloStorage> EntriesByName(const CKeloStorage& list) {
  std::map<CString, CKeloStorage> entries;
  CKeloStorageEnumerator children(list.GetStorageEnumerator());
  for (CKeloStorage child = children.GetFirst(); child.IsValid(); child = children.GetNext())
    entries.emplace(child.GetName(), child);
  return entries;
}

// Looks for a difference in what the entry holds. The choices a property
// offers are not the entry's own: a new group changes every user's group
// choices, and no user is changed by that.
class CEntryDifference : public CKeloStorageCompare {
 public:
  bool OnDifference(int kind, CKeloStorageCompareMapContainer* first,
                    CKeloStorageCompareMapContainer* second) override {
    // A difference of another kind, or one with a side missing, counts at once. For kDifferent the
    // value or the name must really differ. The null tests stand first because the later terms
    // dereference both sides.
    found_ = kind != kDifferent || first == nullptr || second == nullptr || !(first->GetValue() == second->GetValue()) ||
             first->GetName() != second->GetName();
    return found_;
  }
  bool Found() const { return found_; }

 private:
  bool found_ = false;
};

bool IsChanged(const CKeloStorage& now, const CKeloStorage& before) {
  CEntryDifference difference;
  // An unequal comparison alone is not enough: if the callback saw only differences that do not
  // count, the entry is unchanged.
  return !now.Compare(before, &difference) && difference.Found();
}

CComVariant Value(const CKeloStorage& storage) {
  // An invalid storage becomes an empty variant, which is how an added or removed entry is written
  // without an old value.
  return storage.IsValid() ? CComVariant(storage.GetDispatch()) : CComVariant();
}

void Write(const AuditServices& services, LPCSTR object, ULONG right, const CKeloStorage& new_value,
           const CKeloStorage& old_value) {
  // The audit trail refusing an entry does not undo the change.
  static_cast<void>(
      kelo::app::AddAuditEntry(services.engines, services.rights, object, right, Value(new_value), Value(old_value)));
}

}  // namespace

void AuditListChanges(const AuditServices& services, LPCSTR object, const CKeloStorage& current,
                      const CKeloStorage& snapshot) {
  // Without this, an invalid snapshot could pass for an empty list and have every current entry
  // audited as added.
  if (!current.IsValid() || !snapshot.IsValid()) return;
  const std::map<CString, CKeloStorage> now = EntriesByName(current);
  const std::map<CString, CKeloStorage> before = EntriesByName(snapshot);
  auto next_now = now.begin();
  auto next_before = before.begin();
  while (next_now != now.end() || next_before != before.end()) {
    // The name that sorts first is handled first, and the end tests precede each dereference. With
    // A, C now and A, B before, A is compared, B is written as removed, then C as added.
    if (next_before == before.end() || (next_now != now.end() && next_now->first < next_before->first)) {
      Write(services, object, kRightAdded, next_now->second, CKeloStorage());
      ++next_now;
    } else if (next_now == now.end() || next_before->first < next_now->first) {
      Write(services, object, kRightRemoved, next_before->second, CKeloStorage());
      ++next_before;
    } else {
      if (IsChanged(next_now->second, next_before->second))
        Write(services, object, kRightChanged, next_now->second, next_before->second);
      ++next_now;
      ++next_before;
    }
  }
}

}  // namespace kelo::dialogs
