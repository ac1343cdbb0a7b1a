// IUserRights: what the user who works with the program now may do, and
// whose name the audit trail writes. A right is asked as (permission
// object name, right number). Without a session nothing that needs a
// right is allowed and nothing is audited.
//
// The application implements it over its own user session; the parts of
// the frame that check rights or write audit entries are handed it and
// must not outlive it. GUI thread only: asking may offer the log-in.
#pragma once

#include "platform/atl/cstring.h"
#include "platform/base/wintypes.h"
#include "platform/contracts/user_interfaces.h"

namespace kelo::app {

class IUserRights {
 public:
  virtual ~IUserRights() = default;

  // With `ask`, a missing session is first offered the log-in.
  virtual bool IsRightEnabled(LPCWSTR object, DWORD right, bool ask) = 0;
  virtual bool IsAuditEnabled(LPCWSTR object, DWORD right) = 0;
  // Offers the log-in; true when someone logged in, whose rights are then
  // asked.
  virtual bool Login() = 0;
  // The session of the user engine the audit entries are written for;
  // null without one. Owned by the implementation.
  virtual kelo::user::IUserSession* GetUserSession() = 0;
  // The name of the session's user, empty without a session.
  virtual CString GetUserNameA() = 0;
};

}  // namespace kelo::app
