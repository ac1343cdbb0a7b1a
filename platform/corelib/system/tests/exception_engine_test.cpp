/*
 * Builds and destroys a CExceptionEngine and checks that the process stays as it was: the SIGSEGV
 * handler and the terminate handler read before its life must equal those read after it.
 */
#include "platform/corelib/system/exception_engine.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <exception>

namespace {

using kelo::corelib::CExceptionEngine;
using kelo::corelib::CManagedObjectPtr;

TEST(ExceptionEngineTest, InstallsNothing) {
  struct sigaction before {}, after {};
  sigaction(SIGSEGV, nullptr, &before);
  std::terminate_handler terminateBefore = std::get_terminate();
  {
    CManagedObjectPtr<CExceptionEngine> engine(new CExceptionEngine(true));
    EXPECT_FALSE(engine->IsInstalled());
  }
  sigaction(SIGSEGV, nullptr, &after);
  EXPECT_EQ(after.sa_handler, before.sa_handler);
  EXPECT_EQ(std::get_terminate(), terminateBefore);
}

}  // namespace
