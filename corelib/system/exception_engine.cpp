/*
 * Ties Install to the object's lifetime; only a successful install is undone.
 */
#include "corelib/system/exception_engine.h"

CExceptionEngine::CExceptionEngine(bool install) {
  if (install) installed_ = Install();
}

CExceptionEngine::~CExceptionEngine() {
  if (installed_) Uninstall();
}
