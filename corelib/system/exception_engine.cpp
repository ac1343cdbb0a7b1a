#include "corelib/system/exception_engine.h"

CExceptionEngine::CExceptionEngine(bool install) {
  if (install) m_installed = Install();
}

CExceptionEngine::~CExceptionEngine() {
  if (m_installed) Uninstall();
}
