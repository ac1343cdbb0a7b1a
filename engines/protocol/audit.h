// The entry writers: one class per kind of permission object, each turning
// the object before and after an action into the texts of one audit entry.
#pragma once

#include "platform/atl/cstring.h"
#include "corelib/storage_client/kelo_storage.h"
#include "corelib/system/managed_object.h"
#include "platform/oleaut/oleaut_types.h"

struct IUserSession;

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

class CAudit : public CManagedObject {
 public:
  ~CAudit() override = default;

  virtual HRESULT BuildEntry(IUserSession* session, ULONG id, const VARIANT& newValue, const VARIANT& oldValue,
                             AuditTexts& entry);
  virtual CString GetObjectName() const = 0;
  virtual CString GetTypeText(IUserSession* session) const;
  virtual CString GetActionText(IUserSession* session, ULONG id) const;
  virtual CString GetUserName(IUserSession* session) const;
  virtual CString DescribeChanges(ULONG id, const CKeloStorage& after, const CKeloStorage& before) const;
  virtual CString DescribeObject(ULONG id, const CKeloStorage& storage) const;

 protected:
  void TextsFromSession(IUserSession* session, ULONG id, AuditTexts& entry) const;
};

// The writer for a permission object's 26-character name; empty for a name
// that no writer knows.
CManagedObjectPtr<CAudit> CreateAudit(LPCSTR objectName);

// The storage a VARIANT carries (VT_DISPATCH only).
CKeloStorage StorageOf(const VARIANT& value);
// The text of string 5000 for a VT_BOOL true, of 5001 for false.
CString OutcomeText(const VARIANT& value);

}  // namespace kelo::protocol
