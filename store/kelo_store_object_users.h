// The permission objects of user management: audit trail, company, groups,
// user settings, users, program and security. Each object's rights are
// enumerations (0 no, 1 yes) made from its default-rights rows.
#pragma once

#include "store/kelo_store_object.h"

namespace kelo::store {

class CKeloStoreObjectAudit : public CKeloStoreObject {
 public:
  enum Right : ULONG { MODIFY = 4 };
  using CKeloStoreObject::CKeloStoreObject;
  static LPCSTR GetStorageName();
  bool InitRights(ULONG groupKind) override;
};

class CKeloStoreObjectCompany : public CKeloStoreObject {
 public:
  enum Right : ULONG { MODIFY = 5 };
  using CKeloStoreObject::CKeloStoreObject;
  static LPCSTR GetStorageName();
  bool InitRights(ULONG groupKind) override;
};

class CKeloStoreObjectGroup : public CKeloStoreObject {
 public:
  enum Right : ULONG { ADD = 4, MODIFY = 5, DELETE_ = 6 };
  using CKeloStoreObject::CKeloStoreObject;
  static LPCSTR GetStorageName();
  bool InitRights(ULONG groupKind) override;
};

class CKeloStoreObjectUserSettings : public CKeloStoreObject {
 public:
  enum Right : ULONG { MODIFY = 4 };
  using CKeloStoreObject::CKeloStoreObject;
  static LPCSTR GetStorageName();
  bool InitRights(ULONG groupKind) override;
};

class CKeloStoreObjectUser : public CKeloStoreObject {
 public:
  enum Right : ULONG { ADD = 4, MODIFY = 5, DELETE_ = 6 };
  using CKeloStoreObject::CKeloStoreObject;
  static LPCSTR GetStorageName();
  bool InitRights(ULONG groupKind) override;
};

class CKeloStoreObjectApplication : public CKeloStoreObject {
 public:
  enum Right : ULONG { START = 4, END = 5 };
  using CKeloStoreObject::CKeloStoreObject;
  static LPCSTR GetStorageName();
  bool InitRights(ULONG groupKind) override;
};

class CKeloStoreObjectSecurity : public CKeloStoreObject {
 public:
  enum Right : ULONG { LOG_ON = 4, LOG_OFF = 5 };
  using CKeloStoreObject::CKeloStoreObject;
  static LPCSTR GetStorageName();
  bool InitRights(ULONG groupKind) override;
};

}  // namespace kelo::store
