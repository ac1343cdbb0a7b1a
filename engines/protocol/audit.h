// The entry writers: one class per kind of permission object, each turning
// the object before and after an action into the texts of one audit entry.
#pragma once

#include "platform/atl/cstring.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/corelib/system/managed_object.h"
#include "platform/oleaut/oleaut_types.h"

namespace kelo::user {
struct IUserSession;
}  // namespace kelo::user

namespace kelo::protocol {

// What one entry says.
struct AuditTexts {
  CString type;
  CString action;
  CString user;
  CString description;
  // The user's name alone makes no entry.
  bool IsEmpty() const { return type.IsEmpty() && action.IsEmpty() && description.IsEmpty(); }
};

class CAudit : public kelo::corelib::CManagedObject {
 public:
  ~CAudit() override = default;

  virtual HRESULT BuildEntry(kelo::user::IUserSession* session, ULONG id, const VARIANT& newValue, const VARIANT& oldValue,
                             AuditTexts& entry);
  virtual CString GetObjectName() const = 0;
  virtual CString GetTypeText(kelo::user::IUserSession* session) const;
  virtual CString GetActionText(kelo::user::IUserSession* session, ULONG id) const;
  virtual CString GetUserName(kelo::user::IUserSession* session) const;
  virtual CString DescribeChanges(ULONG id, const kelo::corelib::CKeloStorage& after, const kelo::corelib::CKeloStorage& before) const;
  virtual CString DescribeObject(ULONG id, const kelo::corelib::CKeloStorage& storage) const;

 protected:
  void TextsFromSession(kelo::user::IUserSession* session, ULONG id, AuditTexts& entry) const;
};

// The writer for a permission object's 26-character name; empty for a name
// that no writer knows.
kelo::corelib::CManagedObjectPtr<CAudit> CreateAudit(LPCSTR objectName);

// The storage a VARIANT carries (VT_DISPATCH only).
kelo::corelib::CKeloStorage StorageOf(const VARIANT& value);
// The text of string 5000 for a VT_BOOL true, of 5001 for false.
CString OutcomeText(const VARIANT& value);

}  // namespace kelo::protocol
