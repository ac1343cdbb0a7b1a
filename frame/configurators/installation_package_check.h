// CInstallationPackageCheck: whether a received installation package is
// the one this installation's product data expect. A package is accepted
// only when the SHA-256 digest of a readable, non-empty regular file equals
// the non-empty SHA-256 text of the product data (digests are compared as
// the texts are written, upper-case hexadecimal). An MD5 digest never
// accepts a package on its own, an empty path or an unreadable file is
// never a match, and nothing is ever run or installed here.
//
// The log (channel kChannelLog) gets, appended: text 4016 as the check
// begins; 4018 when product data exist and the package is refused against
// them; 4017 as it ends. Without product data the package is refused
// without 4018: there is nothing it failed to match.
//
// The product data are read from the user engine at every check. The
// engines and the notifier are not owned; the engines must outlive the
// check. GUI thread, like the tasks that use it.
#pragma once

#include "platform/atl/cstring.h"
#include "platform/corelib/system/managed_object.h"
#include "frame/app/engine_services.h"
#include "frame/configurators/configurator_notifier.h"

namespace kelo::configurators {

class CInstallationPackageCheck {
 public:
  CInstallationPackageCheck(const kelo::app::CEngineServices& engines,
                            kelo::corelib::CManagedObjectPtr<CConfiguratorNotifier> notifier);

  // True when the package at `path` is accepted.
  bool Verify(const CString& path) const;

 private:
  void Log(UINT text_id) const;

  const kelo::app::CEngineServices& engines_;
  kelo::corelib::CManagedObjectPtr<CConfiguratorNotifier> notifier_;
};

}  // namespace kelo::configurators
