#include "programs/kelocontroller/core/peer_log_limit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelo::controller {
namespace {

// Beyond the cap the lines of one address are counted, and the count goes
// out in one line naming the address once its window is over: at the next
// line of that address or when the windows are ended, whichever is first.
// Another address has a window of its own.
TEST(PeerLogLimit, LinesBeyondTheCapOfAWindowAreCountedInOneLineNamingTheAddress) {
  std::vector<std::string> lines;
  CPeerLogLimit limit({3, 1000}, [&](const std::string& line) { lines.push_back(line); });
  for (int i = 0; i < 10; ++i) limit.Log("10.0.0.1", "a" + std::to_string(i), 100 + i);
  limit.Log("10.0.0.2", "b", 150);
  limit.EndWindows(1099);
  EXPECT_EQ(lines, (std::vector<std::string>{"a0", "a1", "a2", "b"}));
  limit.EndWindows(1100);
  limit.Log("10.0.0.1", "c0", 1200);
  for (int i = 1; i < 5; ++i) limit.Log("10.0.0.1", "c" + std::to_string(i), 1300);
  limit.Log("10.0.0.1", "d", 2200);
  EXPECT_EQ(lines, (std::vector<std::string>{"a0", "a1", "a2", "b",
                                             "7 more lines about 10.0.0.1 were left out of the log within 1 s", "c0",
                                             "c1", "c2",
                                             "2 more lines about 10.0.0.1 were left out of the log within 1 s", "d"}));
}

}  // namespace
}  // namespace kelo::controller
