// CSocketSendThread: streams one transfer to a client on a thread of its
// own and closes the connection: a file as one zlib stream (client update,
// document file), or a text as its 4-byte length and its UTF-16 bytes as
// one zlib stream (charge history). The connection is handed over by the
// server and no longer served by the loop; the thread reports each step and
// its end through the report function (which posts to the loop).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "kits/companion/wire/framing.h"
#include "platform/corelib/system/thread_base.h"

namespace kelo::controller {

// The report after the last byte went out and the connection was closed.
inline constexpr char kSendEndedLine[] = " --> Socket closed";

// The bytes of a charge history on the wire.
Bytes EncodeCompressedText(std::u16string_view text);
// One zlib stream (RFC 1950, default level) of the bytes.
Bytes Compress(std::span<const std::uint8_t> bytes);

class CSocketSendThread : public kelo::corelib::CThreadBase {
 public:
  // text: the line to log; failed: the client was lost during the transfer.
  using Report = std::function<void(const std::string& text, bool failed)>;

  // Takes the connection's descriptor; `bytes` are sent as they are.
  CSocketSendThread(int fd, Bytes bytes, Report report);
  ~CSocketSendThread() override;

 protected:
  void Run() override;

 private:
  int fd_;
  Bytes bytes_;
  Report report_;
};

}  // namespace kelo::controller
