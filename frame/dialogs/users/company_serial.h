// The serial numbers the user administration decides its pages by: the
// one of the company's certificate and the one of its issuer (the
// authority key identifier), as the certificate layer writes them in
// upper-case hexadecimal. Empty when the user engine, the company or its
// certificate is missing or the certificate cannot be read.
#pragma once

#include "frame/app/user_administration_host.h"
#include "platform/atl/cstring.h"

namespace kelo::dialogs {

CString GetCompanySerial(bool issuer);
// The installation's issuing certificate that company certificates are
// made under: the machine's "Certificates" value "Serial", else the
// default certificate of `administration`.
CString GetInstallationIssuerSerial(const kelo::app::IUserAdministrationHost& administration);

}  // namespace kelo::dialogs
