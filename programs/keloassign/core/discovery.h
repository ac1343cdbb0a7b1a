// Finding the controller: one "GetKVDDSServiceAddr" datagram to the local
// subnet's broadcast address (or to `target` when given), then the replies
// of the next `wait_ms` on the process clock; the configured controller's
// reply wins over the others.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "programs/keloassign/core/controller_link.h"

namespace kelo::assign {

inline constexpr std::uint64_t kDiscoveryWaitMs = 1000;

struct DiscoveryResult {
  std::optional<DiscoveryReply> reply;
  std::string reason;  // why none was found, for the log
};

DiscoveryResult DiscoverController(const std::string& local_address, const std::string& configured_address,
                                   int udp_port, std::uint64_t wait_ms = kDiscoveryWaitMs);

}  // namespace kelo::assign
