// Holds an answer to what any client's reader takes: well-formed (xmllint)
// and of the answers' schema.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/sys/testing/run_command.h"
#include "platform/sys/testing/temp_folder.h"

namespace kelo::automation::testing {

inline ::testing::AssertionResult PassesSchema(const std::string& answer) {
  kelo::sys::testing::TempFolder folder("kelo_answer");
  const auto file = folder.path() / "answer.xml";
  std::ofstream(file, std::ios::binary) << answer;
  const auto result = kelo::sys::testing::RunCommand("xmllint --noout --relaxng " KELO_ANSWER_SCHEMA " " +
                                                     kelo::sys::testing::Quoted(file));
  if (result.status == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << result.output << "\n" << answer;
}

}  // namespace kelo::automation::testing
