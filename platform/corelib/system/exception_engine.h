// The crash-handler object that the application object and every worker
// thread hold for their lifetime. It installs nothing: a crash takes the
// system's default course, and no report of its own is written.
#pragma once

#include "platform/corelib/system/managed_object.h"

namespace kelo::corelib {

class CExceptionEngine : public CManagedObject {
 public:
  // `install` asks for installation, which does nothing here.
  explicit CExceptionEngine(bool install);
  ~CExceptionEngine() override;

  bool IsInstalled() const { return installed_; }

 private:
  bool Install() { return false; }
  void Uninstall() {}

  bool installed_ = false;
};

}  // namespace kelo::corelib
