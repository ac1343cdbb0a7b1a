#include "platform/corelib/system/exception_engine.h"

namespace kelo::corelib {

CExceptionEngine::CExceptionEngine(bool install) {
  if (install) installed_ = Install();
}

CExceptionEngine::~CExceptionEngine() {
  if (installed_) Uninstall();
}

}  // namespace kelo::corelib
