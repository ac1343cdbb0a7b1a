#include "frame/dialogs/users/user_file_working_set.h"

#include <map>

#include "corelib/storage_client/kelo_enumerator.h"
#include "frame/app/audit.h"
#include "frame/app/kelo_app.h"
#include "frame/app/wrappers/engine_user.h"
#include "frame/dialogs/users/list_audit.h"
#include "platform/atl/ccombstr.h"
#include "platform/atl/ccomvariant.h"

namespace kelo::dialogs {
namespace {

std::map<CString, CKeloStorage> EntriesByName(const CKeloStorage& list) {
  std::map<CString, CKeloStorage> entries;
  CKeloStorageEnumerator children(list.GetStorageEnumerator());
  for (CKeloStorage child = children.GetFirst(); child.IsValid(); child = children.GetNext())
    entries.emplace(child.GetName(), child);
  return entries;
}

constexpr ULONG kRightAdded = 4;
constexpr ULONG kRightChanged = 5;
constexpr ULONG kRightRemoved = 6;

bool IsAudited(kelo::app::IUserRights& rights, LPCSTR object, ULONG right) {
  return rights.IsAuditEnabled(CComBSTR(object), right);
}

}  // namespace

CUserFileWorkingSet::CUserFileWorkingSet(const CKeloStorage& storage, LPCSTR object, ULONG modify_right,
                                         bool is_list, const AuditServices& services)
    : services_(services),
      storage_(storage), object_(object), modify_right_(modify_right), is_list_(is_list) {
  Keep();
}

void CUserFileWorkingSet::Keep() {
  copy_ = CKeloStorage::CreateTemporary(1);
  if (!copy_.IsValid() || !copy_.AddCopyOf(storage_, true)) copy_ = CKeloStorage();
  bound_ = copy_.IsValid() ? copy_.GetStorage(storage_.GetName(), sofNoCreate) : CKeloStorage();
}

bool CUserFileWorkingSet::IsWritable() const {
  return services_.rights.IsRightEnabled(CComBSTR(object_), modify_right_, false);
}

std::vector<CUserFileWorkingSet::Change> CUserFileWorkingSet::GetChanges() const {
  std::vector<Change> changes;
  if (!is_list_ || !bound_.IsValid()) return changes;
  const std::map<CString, CKeloStorage> now = EntriesByName(storage_);
  const std::map<CString, CKeloStorage> before = EntriesByName(bound_);
  for (const auto& [name, entry] : now) {
    const auto found = before.find(name);
    if (found == before.end())
      changes.push_back({kAdded, entry});
    else if (!entry.Compare(found->second, nullptr))
      changes.push_back({kChanged, entry});
  }
  for (const auto& [name, entry] : before)
    if (!now.count(name)) changes.push_back({kRemoved, entry});
  return changes;
}

bool CUserFileWorkingSet::Commit() {
  if (!storage_.IsValid()) return false;
  if (is_list_) {
    if (IsAudited(services_.rights, object_, kRightAdded) || IsAudited(services_.rights, object_, kRightChanged) || IsAudited(services_.rights, object_, kRightRemoved))
      AuditListChanges(services_, object_, storage_, bound_);
  } else if (bound_.IsValid() && !storage_.Compare(bound_, nullptr)) {
    if (IsAudited(services_.rights, object_, modify_right_))
      // The audit trail refusing the entry does not undo the change.
      static_cast<void>(kelo::app::AddAuditEntry(services_.engines, services_.rights, object_, modify_right_, CComVariant(storage_.GetDispatch()),
                                                 CComVariant(bound_.GetDispatch())));
  }
  if (!kelo::app::CEngineUser(services_.engines).Commit()) return false;
  Keep();
  return true;
}

bool CUserFileWorkingSet::Discard() {
  if (!bound_.IsValid()) return true;
  bool restored = storage_.Merge(bound_, true, true, true);
  if (is_list_) {
    // Merging puts values back but no entry that was removed; the user
    // engine's validation indexes a restored entry again.
    const std::map<CString, CKeloStorage> now = EntriesByName(storage_);
    for (const auto& [name, entry] : EntriesByName(bound_)) {
      if (now.count(name)) continue;
      const bool added = storage_.AddCopyOf(entry, true);
      const CKeloStorage back = added ? storage_.GetStorage(name.GetString(), sofNoCreate) : CKeloStorage();
      kelo::app::UserValidationResult result;
      restored = back.IsValid() && kelo::app::CEngineUser(services_.engines).Validate(back, &result) && restored;
    }
  }
  return restored;
}

}  // namespace kelo::dialogs
