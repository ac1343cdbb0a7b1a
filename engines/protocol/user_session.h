// The user session of the user engine, as far as the audit trail asks it
// for texts: the display texts of a permission object and one of its
// rights, and the name of the session's user.
#pragma once

#include "platform/oleaut/dispatch.h"
#include "platform/oleaut/oleaut_types.h"

struct IUserSession : IDispatch {
  KELO_IID(0xE17215DE, 0xC190, 0x42F6, 0xAC, 0x40, 0x4F, 0xD5, 0xD5, 0xCF, 0xCA, 0xB7);
  using Base = IDispatch;

  // Either out pointer may be null.
  virtual HRESULT GetAuditNames(BSTR ObjectName, ULONG RightId, BSTR* Type, BSTR* Action) = 0;
  virtual HRESULT GetUserName(BSTR* UserName) = 0;
};
