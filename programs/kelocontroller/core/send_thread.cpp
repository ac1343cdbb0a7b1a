/*
 * Packs bytes or text with zlib, and sends a prepared buffer over a socket from a separate thread.
 * Run reports its start, then either a lost client or the closed connection.
 */
#include "programs/kelocontroller/core/send_thread.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>

#include "kits/companion/service/text_catalog.h"

namespace kelo::controller {

Bytes Compress(std::span<const std::uint8_t> bytes) {
  uLongf size = compressBound(static_cast<uLong>(bytes.size()));
  Bytes out(size);
  // size goes in as the buffer's capacity and comes back as the compressed length, hence the
  // resize below.
  if (compress2(out.data(), &size, bytes.data(), static_cast<uLong>(bytes.size()), Z_DEFAULT_COMPRESSION) != Z_OK)
    return {};
  out.resize(size);
  return out;
}

Bytes EncodeCompressedText(std::u16string_view text) {
  Bytes units;
  for (char16_t unit : text) {
    units.push_back(static_cast<std::uint8_t>(unit));
    units.push_back(static_cast<std::uint8_t>(unit >> 8));
  }
  // The closing zero unit counts in the length: "AB" gives 6, sent low byte first as 6, 0, 0, 0,
  // and the length itself stays uncompressed.
  units.push_back(0);
  units.push_back(0);
  const auto length = static_cast<std::uint32_t>(units.size());
  Bytes out = {static_cast<std::uint8_t>(length), static_cast<std::uint8_t>(length >> 8),
               static_cast<std::uint8_t>(length >> 16), static_cast<std::uint8_t>(length >> 24)};
  const Bytes compressed = Compress(units);
  out.insert(out.end(), compressed.begin(), compressed.end());
  return out;
}

CSocketSendThread::CSocketSendThread(int fd, Bytes bytes, Report report)
    : fd_(fd), bytes_(std::move(bytes)), report_(std::move(report)) {}

CSocketSendThread::~CSocketSendThread() {
  Stop();
  if (fd_ >= 0) ::close(fd_);
}

void CSocketSendThread::Run() {
  report_(Tr("Send thread startet"), false);
  // Blocking with a 10-second time-out from here on.
  ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
  timeval timeout{10, 0};
  ::setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
  std::size_t sent = 0;
  while (sent < bytes_.size()) {
    // MSG_NOSIGNAL makes a closed peer an error instead of a SIGPIPE. A time-out also returns -1
    // and counts as a lost client.
    const ssize_t wrote = ::send(fd_, bytes_.data() + sent, bytes_.size() - sent, MSG_NOSIGNAL);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) {
      report_("ERROR: Client connection endet unexpectedly", true);
      return;
    }
    sent += static_cast<std::size_t>(wrote);
  }
  ::shutdown(fd_, SHUT_WR);
  ::close(fd_);
  // Keeps the destructor from closing a descriptor number that may be in use again.
  fd_ = -1;
  report_(kSendEndedLine, false);
}

}  // namespace kelo::controller
