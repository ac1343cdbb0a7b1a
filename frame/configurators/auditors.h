// The auditors of the kinds of stored objects: each names its permission
// object and the right of each operation (kNoRight where the kind has
// none); the containers (all groups, all users) audit child by child, one
// entry per added (the child as the new state), removed (the child as the
// old state) or changed child, in ascending name order.
// Same contract as CAuditor.
#pragma once

#include "frame/configurators/auditor.h"

namespace kelo::configurators {

// The permission object of a kind and its rights, by operation.
struct AuditedKind {
  LPCSTR (*object_name)();
  int right_modify;
  int right_add;
  int right_delete;
};

// An auditor of one kind of object, as the table in auditors.cpp says.
class CAuditorOfKind : public CAuditor {
 public:
  CAuditorOfKind(const kelo::app::CEngineServices& engines, kelo::app::IUserRights& rights, const AuditedKind& kind)
      : CAuditor(engines, rights), kind_(kind) {}

  LPCSTR GetObjectName() const override { return kind_.object_name(); }
  int GetRightId(int operation) const override;

 private:
  const AuditedKind& kind_;
};

// A container whose children are audited one by one.
class CAuditorOfChildren : public CAuditorOfKind {
 public:
  using CAuditorOfKind::CAuditorOfKind;
  bool AuditStorages(const kelo::corelib::CKeloStorage& container_new, const kelo::corelib::CKeloStorage& container_old) override;
};

// The audit trail's own settings.
class CAuditorAudit : public CAuditorOfKind {
 public:
  CAuditorAudit(const kelo::app::CEngineServices& engines, kelo::app::IUserRights& rights);
};

// The company.
class CAuditorCompany : public CAuditorOfKind {
 public:
  CAuditorCompany(const kelo::app::CEngineServices& engines, kelo::app::IUserRights& rights);
};

// One device.
class CAuditorDevice : public CAuditorOfKind {
 public:
  CAuditorDevice(const kelo::app::CEngineServices& engines, kelo::app::IUserRights& rights);
};

// One group.
class CAuditorGroup : public CAuditorOfKind {
 public:
  CAuditorGroup(const kelo::app::CEngineServices& engines, kelo::app::IUserRights& rights);
};

// All groups, child by child.
class CAuditorGroups : public CAuditorOfChildren {
 public:
  CAuditorGroups(const kelo::app::CEngineServices& engines, kelo::app::IUserRights& rights);
};

// One link.
class CAuditorLink : public CAuditorOfKind {
 public:
  CAuditorLink(const kelo::app::CEngineServices& engines, kelo::app::IUserRights& rights);
};

// The user settings.
class CAuditorSettings : public CAuditorOfKind {
 public:
  CAuditorSettings(const kelo::app::CEngineServices& engines, kelo::app::IUserRights& rights);
};

// One user.
class CAuditorUser : public CAuditorOfKind {
 public:
  CAuditorUser(const kelo::app::CEngineServices& engines, kelo::app::IUserRights& rights);
};

// All users, child by child.
class CAuditorUsers : public CAuditorOfChildren {
 public:
  CAuditorUsers(const kelo::app::CEngineServices& engines, kelo::app::IUserRights& rights);
};

// The auditor of the permission object of that name: of one object, or
// with `children` of a container of them (users, groups); none for an
// object no auditor knows.
kelo::corelib::CManagedObjectPtr<CAuditor> MakeAuditorFor(LPCSTR object, bool children, const kelo::app::CEngineServices& engines,
                                           kelo::app::IUserRights& rights);

}  // namespace kelo::configurators
