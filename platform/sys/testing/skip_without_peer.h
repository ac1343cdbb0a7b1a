// SkipOrFailWithoutPeer: what a test does when a peer it needs (a server, a
// tool, a locale, a kernel feature the machine is set up with) is not there.
// CI installs every such peer (scripts/packages.txt, the npm lock files), so
// there its absence is a fault of the machine and fails the test: a check
// that never ran must not pass for a green run. Elsewhere the test skips,
// saying why, and the test runner lists the skip with that reason.
//
// The caller returns at once, as after GTEST_SKIP:
//   if (const std::string why = PeerMissing(); !why.empty())
//     return kelo::sys::testing::SkipOrFailWithoutPeer(why);
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace kelo::sys::testing {

// Whether the tests run under CI, which sets the variable CI (to "true").
inline bool UnderCi() { return std::getenv("CI") != nullptr; }

inline void SkipOrFailWithoutPeer(const std::string& reason) {
  if (UnderCi()) FAIL() << reason << " (CI installs this peer, so it must be there)";
  GTEST_SKIP() << reason;
}

}  // namespace kelo::sys::testing
