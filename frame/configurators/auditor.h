// CAuditor: decides whether a change of a stored object is audited, tells a
// real change from none and writes one audit-trail entry per changed
// object; it also answers whether the user may perform an operation on
// that kind of object. The base holds the rules; each kind of object
// (auditors.h) names its permission object and its rights.
//
// Rights are asked of `rights` without offering a log-in. With nobody
// logged in, a right is granted only while the user file holds no user
// (the first administrator's path, on which the user engine grants the
// session of nobody its rights), and every change written then is audited
// whatever the audit settings say; otherwise the user administration's
// audit settings decide.
//
// An entry carries copies of both states without their secrets (every
// secret property and secret section is left out, so no secret value
// reaches the trail); a missing state is an empty VARIANT. A
// deletion carries the object as the old state. Entries the engine refuses
// are not retried and do not undo the change.
//
// `engines` and `rights` are not owned and must outlive the auditor. GUI
// thread only.
#pragma once

#include <functional>

#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/corelib/system/managed_object.h"
#include "frame/app/engine_services.h"
#include "frame/app/user_rights.h"
#include "frame/configurators/collection_changes.h"
#include "platform/atl/ccomvariant.h"
#include "platform/base/wintypes.h"

namespace kelo::store {
class CKeloStore;
}

namespace kelo::configurators {

// The operations on a stored object that rights and audit entries name.
enum Operation : int { kOperationModify = 0, kOperationAdd = 1, kOperationDelete = 2 };
// A right number that no operation has.
inline constexpr int kNoRight = -1;
// CollectChanges: list only the children added or removed.
inline constexpr int kCollectOmitKept = 1;

class CAuditor : public kelo::corelib::CManagedObject {
 public:
  CAuditor(const kelo::app::CEngineServices& engines, kelo::app::IUserRights& rights);

  // Whether the user holds the right of the operation on this kind of
  // object; false for an object or operation without one.
  virtual bool IsPermitted(int operation);
  // The storages of two store objects (a missing one counts as empty).
  virtual bool AuditStores(const kelo::store::CKeloStore* store_new, const kelo::store::CKeloStore* store_old);
  // One object as modified; the containers audit each child instead.
  // True when an entry was written.
  virtual bool AuditStorages(const kelo::corelib::CKeloStorage& storage_new, const kelo::corelib::CKeloStorage& storage_old);
  // The 26-character permission object name, null for none.
  virtual LPCSTR GetObjectName() const { return nullptr; }
  virtual int GetRightId(int operation) const { return kNoRight; }

  // One entry when the change is audited and real; true when written.
  bool Audit(int operation, const kelo::corelib::CKeloStorage& storage_new, const kelo::corelib::CKeloStorage& storage_old);

  // The children of both states by name, ascending (names compared
  // case-sensitively); only child storages count.
  static void CollectChanges(const kelo::corelib::CKeloStorage& storage_new, const kelo::corelib::CKeloStorage& storage_old,
                             CCollectionChanges& changes, int flags);

  const kelo::app::CEngineServices& GetEngines() const { return engines_; }

 protected:
  // Nobody is logged in: the session names no user, or there is none.
  bool IsNobodyLoggedIn() const;
  // The user file holds no user yet: the first administrator's path, on
  // which the user engine's session of nobody holds the rights it grants.
  bool AwaitsFirstUser() const;

 private:
  bool IsAudited(LPCSTR name, int right) const;

  const kelo::app::CEngineServices& engines_;
  kelo::app::IUserRights& rights_;
};

// Whether two states of one object differ in what the object holds: the
// choices a property offers are not its own (a new group changes every
// user's group choices, and no user is changed by that). A missing state
// differs from a present one.
bool IsChanged(const kelo::corelib::CKeloStorage& storage_new, const kelo::corelib::CKeloStorage& storage_old);

// A copy of the storage, under its name, in a temporary storage of its
// own (a storage of no name: that temporary storage itself), without its
// secrets; empty for an empty storage or when no copy can be made.
kelo::corelib::CKeloStorage CopyWithoutSecrets(const kelo::corelib::CKeloStorage& storage);

// The rules above for an editor that writes its entry itself.
//
// Whether the session names nobody: none, no user session, or one
// without a user name.
bool IsSessionOfNobody(kelo::user::IUserSession* session);
bool IsSessionOfNobody(IDispatch* session);
// Whether a change under that session is audited: always while it names
// nobody, else as the audit settings answer through `audit_enabled`.
bool IsChangeAudited(kelo::user::IUserSession* session, const std::function<bool()>& audit_enabled);
bool IsChangeAudited(IDispatch* session, const std::function<bool()>& audit_enabled);
// The state an entry carries: the object's copy without its secrets; an
// empty VARIANT for a missing state or when no copy can be made.
CComVariant AuditEntryState(const kelo::corelib::CKeloStorage& storage);

}  // namespace kelo::configurators
