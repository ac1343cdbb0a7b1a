#include "programs/keloassign/core/client_log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "platform/sys/clock.h"

namespace kelo::assign {
namespace {

TEST(ClientLogTest, TheLogFileGetsOneStampedLineAFailure) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("keloassign_log_" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  const std::int64_t seconds = kelo::sys::DaysFromCivil(2026, 12, 30) * 86400 + 17 * 3600 + 5 * 60 + 9;
  kelo::sys::ManualClock clock(0, static_cast<ULONGLONG>(kelo::sys::UnixSecondsToFileTime(seconds)));
  kelo::sys::ScopedClockOverride test_clock(clock);
  const ClientLogSink previous = SetClientLog(ClientLogFile(folder / "client.log"));
  LogFailure("request 190", "no answer");
  LogFailure("connect to 10.0.0.1:3000", "no connection within the wait");
  SetClientLog(previous);

  std::ifstream in(folder / "client.log", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(),
            "2026-12-30 17:05:09 request 190: no answer\r\n"
            "2026-12-30 17:05:09 connect to 10.0.0.1:3000: no connection within the wait\r\n");
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace kelo::assign
