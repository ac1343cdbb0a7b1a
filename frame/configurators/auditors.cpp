/*
 * Binds each kind of stored object to its permission name and rights, and builds the matching
 * auditor from a name. The constants at the top feed the constructors, GetRightId picks a right
 * from them by operation, and the base class does the auditing. Container auditors reuse the
 * constant of their child kind, and split a change of the whole container into one Audit call per
 * child. MakeAuditorFor searches a table that pairs each constant with its factories.
 */
#include "frame/configurators/auditors.h"

#include "store/kelo_store_links.h"
#include "store/kelo_store_object_device.h"
#include "store/kelo_store_object_users.h"

namespace kelo::configurators {

using kelo::store::CKeloStoreObjectAudit;
using kelo::store::CKeloStoreObjectCompany;
using kelo::store::CKeloStoreObjectDevice;
using kelo::store::CKeloStoreObjectGroup;
using kelo::store::CKeloStoreObjectLink;
using kelo::store::CKeloStoreObjectUser;
using kelo::store::CKeloStoreObjectUserSettings;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManagedAs;

namespace {

// The rights the store model gives each kind, by operation.
const AuditedKind kAudit{&CKeloStoreObjectAudit::GetStorageName, CKeloStoreObjectAudit::MODIFY, kNoRight, kNoRight};
// With kNoRight for adding and deleting, IsPermitted refuses these operations on the company and
// Audit writes nothing for them.
const AuditedKind kCompany{&CKeloStoreObjectCompany::GetStorageName, CKeloStoreObjectCompany::MODIFY, kNoRight,
                           kNoRight};
const AuditedKind kDevice{&CKeloStoreObjectDevice::GetStorageName, CKeloStoreObjectDevice::MODIFY,
                          CKeloStoreObjectDevice::ADD, CKeloStoreObjectDevice::DELETE};
const AuditedKind kGroup{&CKeloStoreObjectGroup::GetStorageName, CKeloStoreObjectGroup::MODIFY,
                         CKeloStoreObjectGroup::ADD, CKeloStoreObjectGroup::DELETE_};
const AuditedKind kLink{&CKeloStoreObjectLink::GetStorageName, CKeloStoreObjectLink::MODIFY,
                        CKeloStoreObjectLink::ADD, CKeloStoreObjectLink::DELETE_};
const AuditedKind kSettings{&CKeloStoreObjectUserSettings::GetStorageName, CKeloStoreObjectUserSettings::MODIFY,
                            kNoRight, kNoRight};
const AuditedKind kUser{&CKeloStoreObjectUser::GetStorageName, CKeloStoreObjectUser::MODIFY,
                        CKeloStoreObjectUser::ADD, CKeloStoreObjectUser::DELETE_};

}  // namespace

// The answer for an unknown operation number, such as 3, is kNoRight, which the base class treats
// as neither permitted nor audited.
int CAuditorOfKind::GetRightId(int operation) const {
  switch (operation) {
    case kOperationModify: return kind_.right_modify;
    case kOperationAdd: return kind_.right_add;
    case kOperationDelete: return kind_.right_delete;
    default: return kNoRight;
  }
}

bool CAuditorOfChildren::AuditStorages(const CKeloStorage& container_new, const CKeloStorage& container_old) {
  CCollectionChanges changes;
  // Flags of 0 keep the children present in both states in the list; with kCollectOmitKept,
  // modified children would never reach Audit.
  CollectChanges(container_new, container_old, changes, 0);
  bool written = false;
  for (const CCollectionChanges::Entry* entry = changes.GetFirst(); entry; entry = changes.GetNext()) {
    switch (entry->change) {
      case CCollectionChanges::kAdded:
        // Audit stands to the left of || on purpose: with written first, short-circuiting would
        // skip the entries of all children after the first one written. The same holds for the two
        // cases below.
        written = Audit(kOperationAdd, changes.GetStorage(entry, true), CKeloStorage()) || written;
        break;
      case CCollectionChanges::kRemoved:
        written = Audit(kOperationDelete, CKeloStorage(), changes.GetStorage(entry, false)) || written;
        break;
      // Takes the kInBoth children, changed or not; Audit drops those whose two states hold the
      // same. With three kept users of whom one was renamed inside, one entry at most results.
      default:
        written = Audit(kOperationModify, changes.GetStorage(entry, true), changes.GetStorage(entry, false)) || written;
        break;
    }
  }
  return written;
}

// The base class stores a reference to the constant, not a copy, so what is passed here must
// outlive the auditor; the namespace-scope constants do.
CAuditorAudit::CAuditorAudit(const kelo::app::CEngineServices& engines, kelo::app::IUserRights& rights)
    : CAuditorOfKind(engines, rights, kAudit) {}
CAuditorCompany::CAuditorCompany(const kelo::app::CEngineServices& engines, kelo::app::IUserRights& rights)
    : CAuditorOfKind(engines, rights, kCompany) {}
CAuditorDevice::CAuditorDevice(const kelo::app::CEngineServices& engines, kelo::app::IUserRights& rights)
    : CAuditorOfKind(engines, rights, kDevice) {}
CAuditorGroup::CAuditorGroup(const kelo::app::CEngineServices& engines, kelo::app::IUserRights& rights)
    : CAuditorOfKind(engines, rights, kGroup) {}
// Shares kGroup with CAuditorGroup, so an entry for a child carries the same object name and
// rights whether the group was audited alone or through its container.
CAuditorGroups::CAuditorGroups(const kelo::app::CEngineServices& engines, kelo::app::IUserRights& rights)
    : CAuditorOfChildren(engines, rights, kGroup) {}
CAuditorLink::CAuditorLink(const kelo::app::CEngineServices& engines, kelo::app::IUserRights& rights)
    : CAuditorOfKind(engines, rights, kLink) {}
CAuditorSettings::CAuditorSettings(const kelo::app::CEngineServices& engines, kelo::app::IUserRights& rights)
    : CAuditorOfKind(engines, rights, kSettings) {}
CAuditorUser::CAuditorUser(const kelo::app::CEngineServices& engines, kelo::app::IUserRights& rights)
    : CAuditorOfKind(engines, rights, kUser) {}
CAuditorUsers::CAuditorUsers(const kelo::app::CEngineServices& engines, kelo::app::IUserRights& rights)
    : CAuditorOfChildren(engines, rights, kUser) {}

namespace {

// Gives every auditor class a factory of one common signature, so that its address fits the
// function pointers of KnownObject.
template <class T>
CManagedObjectPtr<CAuditor> Make(const kelo::app::CEngineServices& engines, kelo::app::IUserRights& rights) {
  return MakeManagedAs<CAuditor, T>(engines, rights);
}

// A null children pointer marks a kind that has no container auditor.
struct KnownObject {
  const AuditedKind& kind;
  CManagedObjectPtr<CAuditor> (*one)(const kelo::app::CEngineServices&, kelo::app::IUserRights&);
  CManagedObjectPtr<CAuditor> (*children)(const kelo::app::CEngineServices&, kelo::app::IUserRights&);
};

// A new kind needs a row here as well as its constant and class, or MakeAuditorFor returns null
// for it.
const KnownObject kKnownObjects[] = {
    {kAudit, &Make<CAuditorAudit>, nullptr},
    {kCompany, &Make<CAuditorCompany>, nullptr},
    {kDevice, &Make<CAuditorDevice>, nullptr},
    {kGroup, &Make<CAuditorGroup>, &Make<CAuditorGroups>},
    {kLink, &Make<CAuditorLink>, nullptr},
    {kSettings, &Make<CAuditorSettings>, nullptr},
    {kUser, &Make<CAuditorUser>, &Make<CAuditorUsers>},
};

}  // namespace

CManagedObjectPtr<CAuditor> MakeAuditorFor(LPCSTR object, bool children, const kelo::app::CEngineServices& engines,
                                           kelo::app::IUserRights& rights) {
  if (object == nullptr) return nullptr;
  for (const KnownObject& known : kKnownObjects) {
    // The CString makes this a comparison of text; two bare LPCSTR would compare addresses.
    if (CString(known.kind.object_name()) != object) continue;
    const auto make = children ? known.children : known.one;
    // The first matching name decides. Asking for the device object with children set finds its
    // row but no factory, and returns null instead of falling back to the single-object auditor.
    return make ? make(engines, rights) : nullptr;
  }
  return nullptr;
}

}  // namespace kelo::configurators
