/*
 * Decides whether an operation is permitted by asking up to two parties: the auditor for the
 * user's right, then the user engine for its consent on a given storage. Both must agree where
 * both are asked.
 */
#include "frame/configurators/working_set.h"

#include "frame/app/wrappers/engine_user.h"

namespace kelo::configurators {

using kelo::corelib::CKeloStorage;

namespace {

// The bit of the user engine's answer that allows each operation; modify
// needs none.
constexpr ULONG kEngineAllowsAdd = 0x1;
constexpr ULONG kEngineAllowsDelete = 0x2;
constexpr ULONG kEngineAllowsEngineOnly = 0x4;

ULONG EngineBitOf(int operation) {
  switch (operation) {
    case kOperationAdd: return kEngineAllowsAdd;
    case kOperationDelete: return kEngineAllowsDelete;
    case kOperationEngineOnly: return kEngineAllowsEngineOnly;
    default: return 0;
  }
}

bool IsKnownOperation(int operation) {
  return operation == kOperationModify || operation == kOperationAdd || operation == kOperationDelete;
}

}  // namespace

bool CWorkingSet::IsPermitted(int operation, const CKeloStorage* storage) const {
  if (!auditor_) return (flags_ & kPermitWithoutAuditor) != 0;
  // The engine-only operation skips the auditor's right; an unknown number is refused here, before
  // EngineBitOf could return 0 for it and let it pass as needing no bit.
  if (operation != kOperationEngineOnly && !(IsKnownOperation(operation) && auditor_->IsPermitted(operation)))
    return false;
  if (storage == nullptr) return true;
  const ULONG needed = EngineBitOf(operation);
  if (needed == 0) return true;
  // For delete the needed bit is 0x2: an answer of 0x3 permits it, 0x5 does not.
  const ULONG allowed = kelo::app::CEngineUser(auditor_->GetEngines()).GetPossibleOperations(*storage);
  return (allowed & needed) != 0;
}

bool CWorkingSet::Audit(const CKeloStorage& storage_new, const CKeloStorage& storage_old) {
  return auditor_ && auditor_->AuditStorages(storage_new, storage_old);
}

}  // namespace kelo::configurators
