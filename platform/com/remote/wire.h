// The bytes that go between an automation client and the program over the
// local socket. Everything here is read from another process, so decoding
// trusts nothing: every frame carries its length and is capped, every count
// and string length is checked against what is left, and a frame that does
// not decode whole is refused (the connection that sent it ends).
//
// A frame is a little-endian u32 length and that many bytes; its first byte
// says what it holds. Values are the VARIANT kinds a dispatch call needs,
// objects travel as handles into the serving side's table of the connection.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/base/guid.h"
#include "platform/base/hresult.h"
#include "platform/base/wintypes.h"

namespace kelo::com::remote {

inline constexpr std::uint32_t kMaxFrame = 1u << 20;
inline constexpr std::uint32_t kMaxArguments = 32;
inline constexpr std::uint32_t kMaxNames = 16;

// The VARIANT kinds that cross the socket, with VT_BYREF for in-out
// arguments; VT_ARRAY only over bytes.
struct WireValue {
  USHORT type = 0;  // VT_EMPTY
  std::int64_t integer = 0;  // VT_I4, VT_UI4, VT_BOOL (0 or -1), VT_ERROR
  double date = 0;
  std::string text;  // VT_BSTR as UTF-8
  std::vector<std::uint8_t> bytes;  // VT_ARRAY | VT_UI1
  std::uint32_t handle = 0;  // VT_DISPATCH, VT_UNKNOWN; 0 is a null object

  bool operator==(const WireValue&) const = default;
};

enum class Op : std::uint8_t {
  kCreate = 1,
  kAddRef = 2,
  kRelease = 3,
  kGetIDsOfNames = 4,
  kInvoke = 5,
  // Connects a sink on the client to an event interface of the object;
  // the reply's handle is the sink's number in later callbacks.
  kAdvise = 6,
  // From the server: an event or question for a client's sink, laid out as
  // kInvoke with the sink's number as handle. The client answers kReply.
  kCallback = 7,
  kReply = 0x80,
};

struct Request {
  Op op = Op::kCreate;
  GUID clsid{};  // kCreate
  std::uint32_t handle = 0;  // every other kind
  GUID iid{};  // kInvoke, kAdvise
  LONG dispid = 0;
  WORD flags = 0;
  std::vector<WireValue> args;  // in declaration order
  std::vector<std::string> names;  // kGetIDsOfNames, UTF-8

  bool operator==(const Request&) const = default;
};

struct Reply {
  HRESULT hr = S_OK;
  std::uint32_t handle = 0;  // kCreate
  WireValue result;  // kInvoke
  std::string description;  // kInvoke: the error information's text
  std::vector<WireValue> byref;  // kInvoke: the in-out arguments after the call
  std::vector<LONG> dispids;  // kGetIDsOfNames

  bool operator==(const Reply&) const = default;
};

std::vector<std::uint8_t> EncodeRequest(const Request& request);
std::optional<Request> DecodeRequest(std::span<const std::uint8_t> frame);
// A reply's layout depends on the request it answers.
std::vector<std::uint8_t> EncodeReply(Op answered, const Reply& reply);
std::optional<Reply> DecodeReply(Op answered, std::span<const std::uint8_t> frame);

// Whole frames on a connected stream socket. A peer that closes, sends a
// length above kMaxFrame or a short frame ends the read with false.
bool WriteFrame(int fd, std::span<const std::uint8_t> payload);
bool ReadFrame(int fd, std::vector<std::uint8_t>& payload);

}  // namespace kelo::com::remote
