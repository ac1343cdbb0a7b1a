// A user session for the audit-trail tests: the user's name as given, and
// texts of object kinds and actions made from the object name and right.
#pragma once

#include <string>

#include "platform/atl/cstring.h"
#include "platform/com/com_object.h"
#include "platform/contracts/user_interfaces.h"

class FakeSession : public ComObject<kelo::user::IUserSession> {
 public:
  explicit FakeSession(std::string user) : user_(std::move(user)) {}
  HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return E_NOTIMPL;
  }
  HRESULT Get(BSTR, ULONG, ULONG* word) override {
    *word = 0;
    return S_OK;
  }
  HRESULT GetAuditNames(BSTR object, ULONG right, BSTR* type, BSTR* action) override {
    const CString name(object, static_cast<int>(SysStringLen(object)));
    if (type) *type = CString("Type " + name).AllocSysString();
    if (action) {
      CString text;
      text.Format("Action %lu", right);
      *action = text.AllocSysString();
    }
    return S_OK;
  }
  HRESULT GetUserName(BSTR* name) override {
    *name = CString(user_.c_str()).AllocSysString();
    return S_OK;
  }

 private:
  std::string user_;
};
