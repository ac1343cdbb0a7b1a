/*
 * Compares two states of a stored object and, when the change is real and audited, has an entry
 * added that carries copies stripped of secrets. Audit is the centre: it takes name and right from
 * the virtual getters, asks session and audit settings, compares the states, and makes the copies
 * only once nothing speaks against an entry. The permission check goes through the same two
 * getters. CollectChanges serves containers by sorting child names into added, removed and kept.
 * CAuditor keeps no answers between calls, so session and rights are asked anew.
 */
#include "frame/configurators/auditor.h"

#include <set>

#include "platform/corelib/storage_client/kelo_enumerator.h"
#include "platform/corelib/storage_client/kelo_storage_compare.h"
#include "frame/app/audit.h"
#include "frame/app/wrappers/engine_user.h"
#include "frame/app/snapshot_secrets.h"
#include "platform/atl/ccombstr.h"
#include "platform/atl/ccomvariant.h"
#include "store/kelo_store.h"

namespace kelo::configurators {

using kelo::store::CKeloStore;
using kelo::storage::smfSingleWriter;
using kelo::storage::sofNoCreate;
using kelo::user::IUserSession;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStorageCompare;
using kelo::corelib::CKeloStorageCompareMapContainer;
using kelo::corelib::CKeloStorageEnumerator;

namespace {

// Looks for a difference in what the object holds, not in the choices its
// properties offer.
class CHeldDifference : public CKeloStorageCompare {
 public:
  // A report counts unless its kind is kDifferent, both sides are present, and value and name are
  // equal. A property with value 5 on both sides that merely offers other choices therefore leaves
  // found_ false, while 5 against 6 sets it. The null tests must stay ahead of the GetValue and
  // GetName calls.
  bool OnDifference(int kind, CKeloStorageCompareMapContainer* first,
                    CKeloStorageCompareMapContainer* second) override {
    found_ = kind != kDifferent || first == nullptr || second == nullptr ||
             !(first->GetValue() == second->GetValue()) || first->GetName() != second->GetName();
    return found_;
  }
  bool Found() const { return found_; }

 private:
  bool found_ = false;
};

// A missing container yields the empty set, so CollectChanges then sees the other state's children
// as all added or all removed.
std::set<CString> ChildNames(const CKeloStorage& storage) {
  std::set<CString> names;
  if (!storage.IsValid()) return names;
  CKeloStorageEnumerator children(storage.GetStorageEnumerator());
  for (CKeloStorage child = children.GetFirst(); child.IsValid(); child = children.GetNext())
    names.insert(child.GetName());
  return names;
}

}  // namespace

bool IsChanged(const CKeloStorage& storage_new, const CKeloStorage& storage_old) {
  // Exactly one missing state is a change without any comparison; two missing states are none.
  // Past these two lines both storages are valid.
  if (storage_new.IsValid() != storage_old.IsValid()) return true;
  if (!storage_new.IsValid()) return false;
  CHeldDifference difference;
  // A failed Compare alone is not enough, since it may rest on offered choices only; the collector
  // must have found a held difference too.
  return !storage_new.Compare(storage_old, &difference) && difference.Found();
}

CKeloStorage CopyWithoutSecrets(const CKeloStorage& storage) {
  if (!storage.IsValid()) return CKeloStorage();
  // A child of its own holder keeps the object's name; it keeps the
  // holder alive. A storage of no name (a snapshot, a root of its own) is
  // copied into the holder itself.
  const CString name = storage.GetName();
  const CKeloStorage holder = CKeloStorage::CreateTemporary(smfSingleWriter);
  if (!holder.IsValid() || !holder.AddCopyOf(storage, !name.IsEmpty())) return CKeloStorage();
  const CKeloStorage copy = name.IsEmpty() ? holder : holder.GetStorage(name.GetString(), sofNoCreate);
  // Secrets are removed from the copy, after it is complete, so the caller's storage keeps its
  // own.
  kelo::app::RemoveSecrets(copy);
  return copy;
}

bool IsSessionOfNobody(IUserSession* session) {
  CComBSTR name;
  return session == nullptr || FAILED(session->GetUserName(&name)) || name.Length() == 0;
}

bool IsSessionOfNobody(IDispatch* session) {
  CComPtr<IUserSession> user;
  // With a null session, or one that does not offer IUserSession, user stays null and the overload
  // above answers true.
  if (session != nullptr)
    session->QueryInterface(kelo::user::IID_IUserSession, reinterpret_cast<void**>(&user));
  return IsSessionOfNobody(user.Get());
}

bool IsChangeAudited(IUserSession* session, const std::function<bool()>& audit_enabled) {
  // Nobody may write only on the first administrator's path, and what is
  // written then is never left out of the trail.
  return IsSessionOfNobody(session) || audit_enabled();
}

bool IsChangeAudited(IDispatch* session, const std::function<bool()>& audit_enabled) {
  return IsSessionOfNobody(session) || audit_enabled();
}

CComVariant AuditEntryState(const CKeloStorage& storage) {
  const CKeloStorage copy = CopyWithoutSecrets(storage);
  return copy.IsValid() ? CComVariant(copy.GetDispatch()) : CComVariant();
}

CAuditor::CAuditor(const kelo::app::CEngineServices& engines, kelo::app::IUserRights& rights)
    : engines_(engines), rights_(rights) {}

bool CAuditor::IsNobodyLoggedIn() const { return IsSessionOfNobody(rights_.GetUserSession()); }

bool CAuditor::AwaitsFirstUser() const {
  // Without a user engine the answer is false, so IsPermitted then refuses a session of nobody.
  return engines_.User() && !kelo::app::CEngineUser(engines_).HasUsers();
}

bool CAuditor::IsPermitted(int operation) {
  const LPCSTR name = GetObjectName();
  const int right = GetRightId(operation);
  if (name == nullptr || right == kNoRight) return false;
  // With nobody logged in and one user on file, this refuses before the rights are asked.
  if (IsNobodyLoggedIn() && !AwaitsFirstUser()) return false;
  return rights_.IsRightEnabled(CComBSTR(name), static_cast<DWORD>(right), false);
}

bool CAuditor::IsAudited(LPCSTR name, int right) const {
  return IsChangeAudited(rights_.GetUserSession(),
                         [&] { return rights_.IsAuditEnabled(CComBSTR(name), static_cast<DWORD>(right)); });
}

bool CAuditor::Audit(int operation, const CKeloStorage& storage_new, const CKeloStorage& storage_old) {
  const LPCSTR name = GetObjectName();
  const int right = GetRightId(operation);
  // kNoRight is -1 and has to be stopped before the cast to ULONG below, which would turn it into
  // a huge right number.
  if (name == nullptr || right == kNoRight || !IsAudited(name, right)) return false;
  // An addition or deletion passes here because only one of its states is valid; a modification
  // that altered nothing ends here without an entry.
  if (!IsChanged(storage_new, storage_old)) return false;
  return kelo::app::AddAuditEntry(engines_, rights_, name, static_cast<ULONG>(right), AuditEntryState(storage_new),
                                  AuditEntryState(storage_old));
}

bool CAuditor::AuditStorages(const CKeloStorage& storage_new, const CKeloStorage& storage_old) {
  return Audit(kOperationModify, storage_new, storage_old);
}

bool CAuditor::AuditStores(const CKeloStore* store_new, const CKeloStore* store_old) {
  return AuditStorages(store_new ? store_new->GetStorage() : CKeloStorage(),
                       store_old ? store_old->GetStorage() : CKeloStorage());
}

void CAuditor::CollectChanges(const CKeloStorage& storage_new, const CKeloStorage& storage_old,
                              CCollectionChanges& changes, int flags) {
  changes.Clear();
  changes.SetNewStorage(storage_new);
  changes.SetOldStorage(storage_old);
  const std::set<CString> names_new = ChildNames(storage_new);
  const std::set<CString> names_old = ChildNames(storage_old);
  std::set<CString> names = names_new;
  names.insert(names_old.begin(), names_old.end());
  // With new children A, B and old children B, C, the union gives A added, B in both, C removed;
  // kCollectOmitKept drops B. Being in both says nothing about equal content, which Audit checks
  // later.
  for (const CString& name : names) {
    const bool in_new = names_new.count(name) != 0;
    const bool in_old = names_old.count(name) != 0;
    if (in_new && in_old) {
      if ((flags & kCollectOmitKept) == 0) changes.Add(name, CCollectionChanges::kInBoth);
    } else {
      changes.Add(name, in_new ? CCollectionChanges::kAdded : CCollectionChanges::kRemoved);
    }
  }
}

}  // namespace kelo::configurators
