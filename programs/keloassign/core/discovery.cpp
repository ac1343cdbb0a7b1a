#include "programs/keloassign/core/discovery.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/sys/clock.h"

namespace kelo::assign {
namespace {

constexpr int kPollSliceMs = 20;

class UdpSocket {
 public:
  UdpSocket() : fd_(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0)) {}
  ~UdpSocket() {
    if (fd_ >= 0) ::close(fd_);
  }
  UdpSocket(const UdpSocket&) = delete;
  UdpSocket& operator=(const UdpSocket&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

DiscoveryResult DiscoverController(const std::string& local_address, const std::string& configured_address,
                                   int udp_port, std::uint64_t wait_ms) {
  const std::string target_text = BroadcastTarget(local_address);
  sockaddr_in target{};
  target.sin_family = AF_INET;
  target.sin_port = htons(static_cast<std::uint16_t>(udp_port));
  if (udp_port < 1 || udp_port > 65535 || ::inet_pton(AF_INET, target_text.c_str(), &target.sin_addr) != 1)
    return {std::nullopt, "no discovery target for port " + std::to_string(udp_port)};
  UdpSocket socket;
  const int on = 1;
  if (socket.fd() < 0 || ::setsockopt(socket.fd(), SOL_SOCKET, SO_BROADCAST, &on, sizeof on) != 0)
    return {std::nullopt, "no UDP socket"};
  const std::size_t request_length = std::strlen(kDiscoveryRequest);
  if (::sendto(socket.fd(), kDiscoveryRequest, request_length, 0, reinterpret_cast<const sockaddr*>(&target),
               sizeof target) != static_cast<ssize_t>(request_length))
    return {std::nullopt, "discovery not sent to " + target_text};

  DiscoveryChoice choice(configured_address);
  const std::uint64_t start = kelo::sys::CurrentClock().MonotonicMilliseconds();
  std::uint8_t datagram[512];
  while (kelo::sys::CurrentClock().MonotonicMilliseconds() - start < wait_ms) {
    pollfd entry{socket.fd(), POLLIN, 0};
    if (::poll(&entry, 1, kPollSliceMs) <= 0) continue;
    sockaddr_in sender{};
    socklen_t sender_size = sizeof sender;
    const ssize_t got = ::recvfrom(socket.fd(), datagram, sizeof datagram, MSG_DONTWAIT,
                                   reinterpret_cast<sockaddr*>(&sender), &sender_size);
    if (got <= 0) continue;
    char sender_text[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &sender.sin_addr, sender_text, sizeof sender_text);
    if (choice.Offer(sender_text, std::span<const std::uint8_t>(datagram, static_cast<std::size_t>(got)))) break;
  }
  if (!choice.chosen()) return {std::nullopt, "no controller answered at " + target_text};
  return {choice.chosen(), {}};
}

}  // namespace kelo::assign
