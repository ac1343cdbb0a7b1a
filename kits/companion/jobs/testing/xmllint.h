// The documents of the job tests checked by xmllint, a reader that shares
// no code with ours.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/sys/testing/run_command.h"
#include "platform/sys/testing/temp_folder.h"

namespace kelo::controller::testing {

inline ::testing::AssertionResult PassesXmllint(const std::string& document) {
  sys::testing::TempFolder folder("job_xmllint");
  std::ofstream(folder / "job.xml", std::ios::binary) << document;
  const auto checked = sys::testing::RunCommand("xmllint --noout " + sys::testing::Quoted(folder / "job.xml"));
  if (checked.status == 0 && checked.output.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << checked.output << " in " << document;
}

}  // namespace kelo::controller::testing
