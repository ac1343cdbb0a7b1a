/*
 * Hands a page its storage for editing and records what a commit changed. With an audit object the
 * constructor copies the storage without its secrets, and Commit makes a second copy, compares the
 * two and writes both into the audit entry. That second copy is then the base for the next commit.
 * Without an audit object there is no copy, and Commit does not commit the storage itself.
 */
#include "frame/dialogs/devices/working_set_storage.h"

#include "frame/app/audit.h"
#include "frame/app/snapshot_secrets.h"
#include "platform/atl/ccombstr.h"
#include "platform/atl/ccomvariant.h"

namespace kelo::dialogs {

CKeloStorage CopyWithoutSecrets(const CKeloStorage& storage) {
  CKeloStorage copy = CKeloStorage::CreateTemporary(smfSingleWriter);
  if (!copy.IsValid() || !copy.AddCopyOf(storage, false)) return CKeloStorage();
  kelo::app::RemoveSecrets(copy);
  return copy;
}

CWorkingSetStorage::CWorkingSetStorage(const CKeloStorage& storage) : storage_(storage) {}

CWorkingSetStorage::CWorkingSetStorage(const CKeloStorage& storage, const char* audit_object,
                                       const AuditServices& services)
    : storage_(storage), audit_(services), audit_object_(audit_object ? audit_object : "") {
  // A null or empty object name makes this set a draft, even though services were given.
  if (!audit_object_.empty()) before_ = CopyWithoutSecrets(storage_);
}

bool HoldsRight(kelo::app::IUserRights& rights, const char* object, ULONG right) {
  return object && rights.IsRightEnabled(CComBSTR(object), right, false);
}

bool CWorkingSetStorage::IsWritable() const {
  return audit_object_.empty() ||
         (audit_ && HoldsRight(audit_->rights, audit_object_.c_str(), kRightModify));
}

bool CWorkingSetStorage::Commit() {
  if (!storage_.IsValid()) return false;
  if (audit_object_.empty()) return true;
  // If the commit below fails, before_ stays as it was, so a later attempt still compares with the
  // last recorded state.
  CKeloStorage after = CopyWithoutSecrets(storage_);
  if (!storage_.Commit()) return false;
  if (after.IsValid() && before_.IsValid() && after.Compare(before_, nullptr)) return true;
  if (audit_ && audit_->rights.IsAuditEnabled(CComBSTR(audit_object_.c_str()), kRightModify))
    kelo::app::AddAuditEntry(audit_->engines, audit_->rights, audit_object_.c_str(), kRightModify,
                             CComVariant(after.GetDispatch()), CComVariant(before_.GetDispatch()));
  // The copy moves on even when auditing is off, so a later entry does not include changes
  // committed before it.
  before_ = after;
  return true;
}

}  // namespace kelo::dialogs
