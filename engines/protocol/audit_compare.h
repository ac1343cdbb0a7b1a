// Change lists of audit entries: the comparison of an object's storage
// after an action with the storage before it, collected as three texts
// (added, changed, deleted).
//
// A property of the password type, or one flagged secure, is listed by its
// name only: an audit trail is read by many and must never carry a secret.
// Personal data (flagged GDPR, a user's names among them) is listed with
// its value: an entry must say whom it concerns, and the trail names its
// users anyway; only exports to outside mask it.
#pragma once

#include <set>

#include "platform/atl/cstring.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/corelib/storage_client/kelo_storage_compare.h"

namespace kelo::protocol {

class CKeloStorageCompareGeneric : public kelo::corelib::CKeloStorageCompare {
 public:
  enum Flags : ULONG {
    kGroupPrefix = 1,  // "[group] " before a named item
    kSkipUnnamed = 2,
    kSkipNoValue = 4,
  };

  explicit CKeloStorageCompareGeneric(ULONG flags) : flags_(flags) {}

  bool OnDifference(int kind, kelo::corelib::CKeloStorageCompareMapContainer* first,
                    kelo::corelib::CKeloStorageCompareMapContainer* second) override;

  // Compares the storage after the action with the one before it; an empty
  // `before` lists every item of `after` as added.
  void Run(const kelo::corelib::CKeloStorage& after, const kelo::corelib::CKeloStorage& before);

  const CString& GetAdded() const { return added_; }
  const CString& GetChanged() const { return changed_; }
  const CString& GetDeleted() const { return deleted_; }

  // `text`, then for each list that is not empty ", ", its caption and the list.
  CString AppendLists(CString text) const;

 private:
  void Describe(const kelo::corelib::CKeloStorageCompareMapContainer& item, CString& text) const;
  bool IsSecret(const kelo::corelib::CKeloStorageCompareMapContainer& item) const;
  // The comparison's keys of every secret property below the storage.
  void CollectSecrets(const kelo::corelib::CKeloStorage& storage, const CString& path);

  ULONG flags_;
  CString added_;
  CString changed_;
  CString deleted_;
  std::set<CString> secret_keys_;
};

// The flag words of the kinds of object.
struct CKeloStorageCompareAudit : CKeloStorageCompareGeneric {
  CKeloStorageCompareAudit() : CKeloStorageCompareGeneric(kGroupPrefix) {}
};
struct CKeloStorageCompareCompany : CKeloStorageCompareGeneric {
  explicit CKeloStorageCompareCompany(bool listing = false)
      : CKeloStorageCompareGeneric(listing ? kGroupPrefix | kSkipUnnamed | kSkipNoValue : kGroupPrefix) {}
};
struct CKeloStorageCompareDevice : CKeloStorageCompareGeneric {
  CKeloStorageCompareDevice() : CKeloStorageCompareGeneric(0) {}
};
struct CKeloStorageCompareGroup : CKeloStorageCompareGeneric {
  CKeloStorageCompareGroup() : CKeloStorageCompareGeneric(kGroupPrefix) {}
};
struct CKeloStorageCompareLink : CKeloStorageCompareGeneric {
  CKeloStorageCompareLink() : CKeloStorageCompareGeneric(0) {}
};
struct CKeloStorageCompareSettings : CKeloStorageCompareGeneric {
  CKeloStorageCompareSettings() : CKeloStorageCompareGeneric(0) {}
};
struct CKeloStorageCompareUser : CKeloStorageCompareGeneric {
  explicit CKeloStorageCompareUser(bool listing = false)
      : CKeloStorageCompareGeneric(listing ? kGroupPrefix | kSkipUnnamed | kSkipNoValue : kGroupPrefix) {}
};
struct CKeloStorageCompareRecord : CKeloStorageCompareGeneric {
  CKeloStorageCompareRecord() : CKeloStorageCompareGeneric(0) {}
};

// Joins `part` to `text` with " - " (and "label: " before it), trimming;
// an empty part adds nothing.
void AuditJoin(CString& text, const CString& part, LPCSTR label = nullptr);

}  // namespace kelo::protocol
