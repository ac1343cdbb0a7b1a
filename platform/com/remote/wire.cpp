/*
 * Turns requests and replies into flat byte frames and back, and moves such frames over a stream
 * socket. Encoding appends fields to a Writer; decoding takes them in the same order from a
 * Reader, and one check at the end decides whether the frame counts. The op selects which fields
 * are present, so an encoder and its decoder must change together. A reply does not say which
 * request it answers, so both of its functions are told that op by the caller.
 */
#include "platform/com/remote/wire.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/oleaut/oleaut_types.h"

namespace kelo::com::remote {
namespace {

class Writer {
 public:
  void U8(std::uint8_t v) { bytes_.push_back(v); }
  void U16(std::uint16_t v) { Raw(&v, sizeof v); }
  void U32(std::uint32_t v) { Raw(&v, sizeof v); }
  void F64(double v) { Raw(&v, sizeof v); }
  // The length goes first and no terminator follows: "in" becomes 2, 0, 0, 0, 'i', 'n'. Embedded
  // zero characters therefore survive.
  void Text(const std::string& s) {
    U32(static_cast<std::uint32_t>(s.size()));
    Raw(s.data(), s.size());
  }
  void Bytes(const std::vector<std::uint8_t>& b) {
    U32(static_cast<std::uint32_t>(b.size()));
    Raw(b.data(), b.size());
  }
  // Written field by field, 16 bytes in all, so the layout does not depend on how the struct is
  // laid out in memory.
  void Guid(const GUID& g) {
    U32(g.Data1);
    U16(g.Data2);
    U16(g.Data3);
    Raw(g.Data4, sizeof g.Data4);
  }
  // Moves the buffer out, so it is the last call on a Writer.
  std::vector<std::uint8_t> Take() { return std::move(bytes_); }

 private:
  // The wire is little-endian, as every machine this runs on.
  void Raw(const void* p, std::size_t n) {
    const auto* b = static_cast<const std::uint8_t*>(p);
    bytes_.insert(bytes_.end(), b, b + n);
  }
  std::vector<std::uint8_t> bytes_;
};

// Every read checks what is left; the first failure sticks, so a decoder
// reads on and asks once at the end.
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  // Starts from zero because Raw leaves the target untouched on failure; after a failed read the
  // number readers all return 0.
  std::uint8_t U8() {
    std::uint8_t v = 0;
    Raw(&v, sizeof v);
    return v;
  }
  std::uint16_t U16() {
    std::uint16_t v = 0;
    Raw(&v, sizeof v);
    return v;
  }
  std::uint32_t U32() {
    std::uint32_t v = 0;
    Raw(&v, sizeof v);
    return v;
  }
  double F64() {
    double v = 0;
    Raw(&v, sizeof v);
    return v;
  }
  std::string Text() {
    // Length has already compared n with the bytes left, so a forged length cannot cause an
    // allocation larger than the frame.
    std::uint32_t n = Length();
    std::string s(n, '\0');
    Raw(s.data(), n);
    return s;
  }
  std::vector<std::uint8_t> Bytes() {
    std::uint32_t n = Length();
    std::vector<std::uint8_t> b(n);
    Raw(b.data(), n);
    return b;
  }
  GUID Guid() {
    GUID g{};
    g.Data1 = U32();
    g.Data2 = U16();
    g.Data3 = U16();
    Raw(g.Data4, sizeof g.Data4);
    return g;
  }
  // A count of items of at least min_item_size bytes each.
  std::uint32_t Count(std::uint32_t cap, std::size_t min_item_size) {
    std::uint32_t n = U32();
    // The cap is tested first, so the product is formed only for a small n and cannot overflow.
    // With 11 bytes left, 3 names of at least 4 bytes each are refused before any is read.
    if (n > cap || n * min_item_size > Left()) failed_ = true;
    // Zero after a failure keeps the caller's loop from running.
    return failed_ ? 0 : n;
  }
  void Fail() { failed_ = true; }
  // Bytes left over count as a failure just like missing ones.
  bool Whole() const { return !failed_ && at_ == bytes_.size(); }

 private:
  std::size_t Left() const { return bytes_.size() - at_; }
  std::uint32_t Length() {
    std::uint32_t n = U32();
    // A claimed length of 0x7FFFFFFF with one byte left fails here and is returned as 0.
    if (n > Left()) failed_ = true;
    return failed_ ? 0 : n;
  }
  void Raw(void* p, std::size_t n) {
    // Compares n with what is left instead of adding it to at_, so the test cannot wrap around.
    if (failed_ || n > Left()) {
      failed_ = true;
      return;
    }
    // An empty string or vector may hand in a null pointer, which memcpy must not get even for
    // zero bytes.
    if (n) std::memcpy(p, bytes_.data() + at_, n);
    at_ += n;
  }
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
  bool failed_ = false;
};

// The type word alone, which is all that VT_EMPTY and VT_NULL take up; Count uses it to bound the
// number of values.
constexpr std::size_t kMinValueSize = 2;

void PutValue(Writer& w, const WireValue& v) {
  w.U16(v.type);
  // The payload is the same with or without VT_BYREF; the flag itself has already gone out in the
  // type word.
  switch (v.type & ~VT_BYREF) {
    case VT_I4:
    case VT_UI4:
    case VT_ERROR:
      // Keeps the low 32 bits: -5 goes out as 0xFFFFFFFB, and GetValue restores the sign from the
      // type.
      w.U32(static_cast<std::uint32_t>(v.integer));
      break;
    case VT_BOOL:
      w.U8(v.integer ? 1 : 0);
      break;
    case VT_DATE:
      w.F64(v.date);
      break;
    case VT_BSTR:
      w.Text(v.text);
      break;
    case VT_ARRAY | VT_UI1:
      w.Bytes(v.bytes);
      break;
    case VT_DISPATCH:
    case VT_UNKNOWN:
      w.U32(v.handle);
      break;
    default:  // VT_EMPTY, VT_NULL
      break;
  }
}

WireValue GetValue(Reader& r) {
  WireValue v;
  v.type = r.U16();
  switch (v.type & ~VT_BYREF) {
    case VT_EMPTY:
    case VT_NULL:
      // There is no value that a reference to empty or null could point to.
      if (v.type & VT_BYREF) r.Fail();
      break;
    case VT_I4:
    case VT_ERROR:
      // Passing through int32 extends the sign, so 0xFFFFFFFB becomes -5 again, whereas VT_UI4
      // below keeps 0xFFFFFFFF as 4294967295.
      v.integer = static_cast<std::int32_t>(r.U32());
      break;
    case VT_UI4:
      v.integer = r.U32();
      break;
    case VT_BOOL: {
      std::uint8_t b = r.U8();
      // Only 0 and 1 are accepted, so each boolean has a single encoding; true comes back as -1,
      // the VARIANT form.
      if (b > 1) r.Fail();
      v.integer = b ? -1 : 0;
      break;
    }
    case VT_DATE:
      v.date = r.F64();
      break;
    case VT_BSTR:
      v.text = r.Text();
      break;
    case VT_ARRAY | VT_UI1:
      v.bytes = r.Bytes();
      break;
    case VT_DISPATCH:
    case VT_UNKNOWN:
      v.handle = r.U32();
      break;
    // An unknown kind has no known length, so nothing after it could be read correctly.
    default:
      r.Fail();
  }
  return v;
}

// A range test, which holds only while the request ops stay consecutive from kCreate to kCallback.
// kReply lies above it and is refused as a request.
bool KnownRequest(std::uint8_t op) {
  return op >= static_cast<std::uint8_t>(Op::kCreate) && op <= static_cast<std::uint8_t>(Op::kCallback);
}

}  // namespace

// Fields that the op does not use are dropped silently and decode as their defaults.
std::vector<std::uint8_t> EncodeRequest(const Request& request) {
  Writer w;
  w.U8(static_cast<std::uint8_t>(request.op));
  switch (request.op) {
    case Op::kCreate:
      w.Guid(request.clsid);
      break;
    case Op::kGetIDsOfNames:
      w.U32(request.handle);
      w.U32(static_cast<std::uint32_t>(request.names.size()));
      for (const auto& name : request.names) w.Text(name);
      break;
    case Op::kAdvise:
      w.U32(request.handle);
      w.Guid(request.iid);
      break;
    case Op::kInvoke:
    case Op::kCallback:
      w.U32(request.handle);
      w.Guid(request.iid);
      w.U32(static_cast<std::uint32_t>(request.dispid));
      w.U16(request.flags);
      w.U32(static_cast<std::uint32_t>(request.args.size()));
      for (const auto& arg : request.args) PutValue(w, arg);
      break;
    default:  // kAddRef, kRelease
      w.U32(request.handle);
  }
  return w.Take();
}

std::optional<Request> DecodeRequest(std::span<const std::uint8_t> frame) {
  Reader r(frame);
  Request request;
  std::uint8_t op = r.U8();
  // An empty frame ends here as well, because the failed read gives 0, which is below kCreate.
  if (!KnownRequest(op)) return std::nullopt;
  request.op = static_cast<Op>(op);
  if (request.op == Op::kCreate) {
    request.clsid = r.Guid();
  } else {
    request.handle = r.U32();
  }
  if (request.op == Op::kGetIDsOfNames) {
    // Even an empty name takes its four length bytes.
    std::uint32_t n = r.Count(kMaxNames, sizeof(std::uint32_t));
    for (std::uint32_t i = 0; i < n; ++i) request.names.push_back(r.Text());
  } else if (request.op == Op::kAdvise) {
    request.iid = r.Guid();
  } else if (request.op == Op::kInvoke || request.op == Op::kCallback) {
    request.iid = r.Guid();
    request.dispid = static_cast<LONG>(r.U32());
    request.flags = r.U16();
    std::uint32_t n = r.Count(kMaxArguments, kMinValueSize);
    for (std::uint32_t i = 0; i < n; ++i) request.args.push_back(GetValue(r));
  }
  // The reads above are not checked one by one; a partly filled request is discarded here.
  if (!r.Whole()) return std::nullopt;
  return request;
}

// The fields follow from the answered op alone and not from hr, so a failed invoke still carries a
// result, a description and a byref count.
std::vector<std::uint8_t> EncodeReply(Op answered, const Reply& reply) {
  Writer w;
  w.U8(static_cast<std::uint8_t>(Op::kReply));
  w.U32(static_cast<std::uint32_t>(reply.hr));
  if (answered == Op::kCreate || answered == Op::kAdvise) w.U32(reply.handle);
  if (answered == Op::kGetIDsOfNames) {
    w.U32(static_cast<std::uint32_t>(reply.dispids.size()));
    for (LONG id : reply.dispids) w.U32(static_cast<std::uint32_t>(id));
  }
  if (answered == Op::kInvoke || answered == Op::kCallback) {
    PutValue(w, reply.result);
    w.Text(reply.description);
    w.U32(static_cast<std::uint32_t>(reply.byref.size()));
    for (const auto& v : reply.byref) PutValue(w, v);
  }
  return w.Take();
}

std::optional<Reply> DecodeReply(Op answered, std::span<const std::uint8_t> frame) {
  Reader r(frame);
  Reply reply;
  // Both a request op and an empty frame are turned away here.
  if (r.U8() != static_cast<std::uint8_t>(Op::kReply)) return std::nullopt;
  reply.hr = static_cast<HRESULT>(r.U32());
  if (answered == Op::kCreate || answered == Op::kAdvise) reply.handle = r.U32();
  if (answered == Op::kGetIDsOfNames) {
    std::uint32_t n = r.Count(kMaxNames, sizeof(std::uint32_t));
    for (std::uint32_t i = 0; i < n; ++i) reply.dispids.push_back(static_cast<LONG>(r.U32()));
  }
  if (answered == Op::kInvoke || answered == Op::kCallback) {
    reply.result = GetValue(r);
    reply.description = r.Text();
    std::uint32_t n = r.Count(kMaxArguments, kMinValueSize);
    for (std::uint32_t i = 0; i < n; ++i) reply.byref.push_back(GetValue(r));
  }
  if (!r.Whole()) return std::nullopt;
  return reply;
}

namespace {

// Repeats because send may take only part of the bytes. MSG_NOSIGNAL turns a closed peer into an
// error return, where SIGPIPE would by default end the process.
bool WriteAll(int fd, const void* p, std::size_t n) {
  const auto* b = static_cast<const std::uint8_t*>(p);
  while (n) {
    ssize_t sent = ::send(fd, b, n, MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    if (sent <= 0) return false;
    b += sent;
    n -= static_cast<std::size_t>(sent);
  }
  return true;
}

bool ReadAll(int fd, void* p, std::size_t n) {
  auto* b = static_cast<std::uint8_t*>(p);
  while (n) {
    ssize_t got = ::recv(fd, b, n, 0);
    if (got < 0 && errno == EINTR) continue;
    // Zero means that the peer closed the connection; in the middle of a frame that is a failure
    // too.
    if (got <= 0) return false;
    b += got;
    n -= static_cast<std::size_t>(got);
  }
  return true;
}

}  // namespace

bool WriteFrame(int fd, std::span<const std::uint8_t> payload) {
  // Tested before anything is sent, so an oversized payload leaves the stream usable for the next
  // frame.
  if (payload.size() > kMaxFrame) return false;
  auto length = static_cast<std::uint32_t>(payload.size());
  // Length and payload go out in separate sends, so threads sharing a socket must take turns, or
  // another frame could land between them.
  return WriteAll(fd, &length, sizeof length) && WriteAll(fd, payload.data(), payload.size());
}

bool ReadFrame(int fd, std::vector<std::uint8_t>& payload) {
  std::uint32_t length = 0;
  // A frame needs at least its kind byte, so length 0 is refused. The cap is checked before the
  // resize, which limits what a peer can make this side allocate to 1 MiB.
  if (!ReadAll(fd, &length, sizeof length) || length == 0 || length > kMaxFrame) return false;
  payload.resize(length);
  return ReadAll(fd, payload.data(), length);
}

}  // namespace kelo::com::remote
