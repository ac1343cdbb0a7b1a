// ProtocolStage: a protocol object as a stage of a transport's chunk path.
// A chunk read from the line goes in as the protocol's input as it lies;
// what the protocol answers for the parser comes out as a chunk that holds
// the protocol's own array, ready for the parser cache, and what it answers
// for the line stays a value the transport writes. The stage makes no copy
// of its own.
//
// Threads: one thread at a time (the transport's worker) calls a stage.
#pragma once

#include <optional>
#include <string_view>

#include "platform/contracts/protocol_interfaces.h"
#include "platform/atl/ccomvariant.h"
#include "platform/com/com_ptr.h"
#include "transports/framework/array_chunk.h"

namespace kelo::transports {

// What one step of the protocol answered.
struct ProtocolStep {
  // The bytes to write to the line (a byte array), or nothing.
  CComVariant output;
  // A link status the protocol reports instead of data (a VT_UI4 result).
  std::optional<ULONG> status;
  // The bytes for the parser; empty when there are none.
  ArrayChunk data;
};

class ProtocolStage {
 public:
  // Creates the protocol of the class text (a class id) and gives it its
  // parameters (a storage, or none). False, and no protocol, when the text
  // names no class that can be made.
  bool Create(std::string_view class_text, IDispatch* parameters);
  // A protocol made by the caller (hosts and tests).
  void Use(kelo::protocols::IProtocol* protocol) { protocol_ = protocol; }
  void Release() { protocol_.Release(); }
  kelo::protocols::IProtocol* Get() const { return protocol_.Get(); }
  explicit operator bool() const { return protocol_ != nullptr; }

  // One call of Process with the chunk as input (an empty chunk is a tick).
  // Requires a protocol.
  ProtocolStep Pass(const ArrayChunk& input);
  // A hint with its argument to the protocol; the answer is not used.
  void Control(LONG hint, const VARIANT& in);
  // A hint without argument whose answer is wanted: the protocol's Out.
  CComVariant Ask(LONG hint);

 private:
  CComPtr<kelo::protocols::IProtocol> protocol_;
};

}  // namespace kelo::transports
