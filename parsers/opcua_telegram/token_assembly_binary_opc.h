// CTokenAssemblyBinaryOpc: cuts the OPC UA TCP messages a server sends out
// of the parser's buffer, decodes each and hands the decoded message to the
// vendor (ProcessMessage), which turns it into tokens in Data().
//
// Framing, for the bytes at the front of the buffer (8-byte header: type,
// chunk letter, little-endian size of the whole message):
// - a header of a known type ("HEL", "ACK", "OPN", "CLO", "MSG", "ERR",
//   "RHE") whose message is not yet all there waits for more bytes;
// - bytes that begin no known type, and a header whose size is below 8 or
//   above kMaxMessageSize, are dropped up to the next type signature (a
//   size beyond the cap would otherwise have the buffer wait for bytes
//   that never come, and grow with whatever the peer claims); such a drop
//   gives one log line per delivery;
// - a complete message is consumed whole and gives at least one token (the
//   Nop when the vendor queued none), so the state engine keeps its
//   time-outs by every message; a server message that does not decode to
//   its end (one
//   cut short by lost bytes takes the next message's first bytes for its
//   own) is consumed only up to the first header inside it that begins a
//   message still arriving or one that decodes, so that the next good
//   message is not lost with it;
// - the intermediate chunks ("C") of a MSG are joined with its final chunk
//   ("F") of the same request id into one message, up to kMaxMessageSize;
//   an abort chunk ("A"), another request's chunk or a joined size beyond
//   the cap drops what was joined.
//
// Not thread-safe; the assembly runs on the thread that calls PutData.
#pragma once

#include <cstdint>
#include <string>

#include "platform/corelib/opcua/codec.h"
#include "parsers/data_tokens/token_assembly_binary.h"

namespace kelo::parsers::opcua {

// The largest message (and chunk) taken: a Read of a steriliser's variable
// list is a few hundred bytes; the client that feeds the parser asks the
// server for no larger receive buffer and message size. Below the parse
// data's bound, so that a message within the cap always fits the buffer.
inline constexpr std::uint32_t kMaxMessageSize = 1u << 20;

}  // namespace kelo::parsers::opcua

namespace kelo::parsers {

class CTokenAssemblyBinaryOpc : public CTokenAssemblyBinary {
 public:
  explicit CTokenAssemblyBinaryOpc(kelo::parsers::CComParser* parser = nullptr) : CTokenAssemblyBinary(parser) {}

  void Reset() override { joined_.clear(); }

 protected:
  unsigned CutMessage(const char* data, unsigned length) final;

  // The vendor's handling of one decoded server message; the base makes no
  // token.
  virtual void ProcessMessage(const kelo::opcua::DecodedMessage& message) { (void)message; }

 private:
  // The bytes before the next position where a known type could begin.
  static unsigned SkipToSignature(const char* data, unsigned length);
  // One complete message or chunk; the bytes to decode, or empty while
  // chunks are being joined.
  std::string TakeChunk(const char* data, unsigned size);
  // False when a server answer did not decode, or not to its end (its
  // results before the fault are handed on).
  bool Decode(const std::string& message);
  // Where the bytes of a message that did not decode may hold the next
  // one: the first header from offset 1 on that begins a message not yet
  // all buffered, or a whole one that decodes; size when there is none.
  static unsigned NextMessageWithin(const char* data, unsigned size, unsigned length);
  void Log(const std::string& text);

  std::string joined_;  // the chunks of one MSG so far, as one message
};

}  // namespace kelo::parsers
