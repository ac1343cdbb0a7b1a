// IUserAdministrationHost: what the user administration asks of the
// application beyond the engines and the rights: the maintenance flags,
// which offer a certificate's renewal to whoever may renew, and the
// log-out that follows when the company gets a new certificate, since the
// session was opened under the old one, or when the first administrator
// was made, so that nobody's session follows the user file as it is now;
// and the maker's issuer that company certificates are made under when the
// machine names none. The application provides it; the
// user administration is handed it and must not outlive it. GUI thread.
#pragma once

#include "platform/atl/cstring.h"
#include "platform/base/wintypes.h"

namespace kelo::app {

class IUserAdministrationHost {
 public:
  virtual ~IUserAdministrationHost() = default;

  virtual DWORD GetMaintenanceFlags() const = 0;
  // Whether a named user is logged in.
  virtual bool OnUpdateFileLogout() = 0;
  // Ends the named user's session; nobody is logged in afterwards.
  virtual void OnFileLogout() = 0;
  virtual CString GetDefaultCertificate() const = 0;
};

}  // namespace kelo::app
