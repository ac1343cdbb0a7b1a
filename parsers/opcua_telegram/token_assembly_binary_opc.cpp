/*
 * Takes one step per call at the front of a byte buffer: CutMessage returns how many bytes are
 * done with, or 0 to wait for more. A whole message passes through TakeChunk, which may hold it
 * back for joining, then Decode, which hands the result to ProcessMessage. When decoding fails,
 * NextMessageWithin chooses how far to advance. The chunks in joined_ carry over from one call to
 * the next.
 */
#include "parsers/opcua_telegram/token_assembly_binary_opc.h"

#include <cstring>
#include <span>

#include "parsers/framework/parser_limits.h"

namespace kelo::parsers {

namespace {

using kelo::parsers::opcua::kMaxMessageSize;

constexpr const char* kTypes[] = {"HEL", "ACK", "OPN", "CLO", "MSG", "ERR", "RHE"};
// Header, channel id, token id, sequence number, request id.
constexpr unsigned kSymmetricHeaderSize = 24;
// 8 bytes of header plus 4 each for channel, token and sequence number put the request id at 20;
// its own 4 bytes end the header at 24.
constexpr unsigned kRequestIdOffset = 20;

bool IsType(const char* data) {
  for (const char* type : kTypes) {
    if (std::memcmp(data, type, 3) == 0) return true;
  }
  return false;
}

// Whether the bytes (fewer than 3) could begin a known type.
bool IsTypePrefix(const char* data, unsigned length) {
  for (const char* type : kTypes) {
    if (std::memcmp(data, type, length) == 0) return true;
  }
  return false;
}

std::uint32_t ReadUInt32(const char* data) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(data);
  // Going through unsigned char keeps a byte such as 0xF0 from being sign-extended over the
  // others. Bytes 2C 01 00 00 give 300.
  return bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
}

void WriteUInt32(std::string& bytes, std::size_t offset, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

unsigned CTokenAssemblyBinaryOpc::SkipToSignature(const char* data, unsigned length) {
  // Starting at 1 guarantees progress even when the data itself begins with a type. In "xxMS" the
  // search stops at 2, because "MS" may become "MSG" with the next delivery.
  for (unsigned at = 1; at < length; ++at) {
    const unsigned left = length - at;
    if (left >= 3 ? IsType(data + at) : IsTypePrefix(data + at, left)) return at;
  }
  return length;
}

unsigned CTokenAssemblyBinaryOpc::CutMessage(const char* data, unsigned length) {
  if (length < 3 ? !IsTypePrefix(data, length) : !IsType(data)) {
    const unsigned skipped = SkipToSignature(data, length);
    Log("OPC UA: " + std::to_string(skipped) + " bytes before the next message header dropped");
    return skipped;
  }
  if (length < kelo::opcua::kMessageHeaderSize) return 0;
  const std::uint32_t size = ReadUInt32(data + 4);
  if (size < kelo::opcua::kMessageHeaderSize || size > kMaxMessageSize) {
    Log("OPC UA: a " + std::string(data, 3) + " message announcing " + std::to_string(size) +
        " bytes dropped (more than " + std::to_string(kMaxMessageSize) + " or less than a header)");
    return SkipToSignature(data, length);
  }
  // Waiting has to come before TakeChunk: the same bytes are presented again later, and a chunk
  // taken early would be joined twice.
  if (size > length) return 0;
  const std::string message = TakeChunk(data, size);
  const bool decoded = message.empty() || Decode(message);
  Data().EmitNopIfEmpty();
  return decoded ? size : NextMessageWithin(data, size, length);
}

unsigned CTokenAssemblyBinaryOpc::NextMessageWithin(const char* data, unsigned size, unsigned length) {
  for (unsigned at = 1; at < size; ++at) {
    if (length - at < 3 || !IsType(data + at)) continue;
    if (length - at < kelo::opcua::kMessageHeaderSize) return at;
    const std::uint32_t claimed = ReadUInt32(data + at + 4);
    // The letters of a type can occur by chance inside a value; an impossible size gives them away
    // and the search goes on.
    if (claimed < kelo::opcua::kMessageHeaderSize || claimed > kMaxMessageSize) continue;
    if (claimed > length - at) return at;
    // A trial decode whose result is discarded: CutMessage decodes the message again once it
    // stands at the front.
    if (kelo::opcua::DecodeMessage({reinterpret_cast<const std::uint8_t*>(data + at), claimed})) return at;
  }
  return size;
}

std::string CTokenAssemblyBinaryOpc::TakeChunk(const char* data, unsigned size) {
  const bool secure = std::memcmp(data, "MSG", 3) == 0 && size >= kSymmetricHeaderSize;
  const char chunk = data[3];
  if (!secure || (chunk != 'C' && chunk != 'A')) {
    // Messages that are no full-header MSG pass through and leave joined_ alone; so does a final
    // chunk with nothing to join.
    if (!secure || joined_.empty()) return std::string(data, size);
  }
  const std::uint32_t request = ReadUInt32(data + kRequestIdOffset);
  if (!joined_.empty() && ReadUInt32(joined_.data() + kRequestIdOffset) != request) {
    Log("OPC UA: the chunks of request " + std::to_string(ReadUInt32(joined_.data() + kRequestIdOffset)) +
        " dropped for another request's");
    joined_.clear();
  }
  if (chunk == 'A') {
    joined_.clear();
    return {};
  }
  if (joined_.empty()) {
    joined_.assign(data, size);
  } else if (joined_.size() + (size - kSymmetricHeaderSize) > kMaxMessageSize) {
    Log("OPC UA: a message of chunks beyond " + std::to_string(kMaxMessageSize) + " bytes dropped");
    joined_.clear();
    return {};
  } else {
    // The first chunk keeps its header, later ones add only their bodies: chunks of 124 and 74
    // bytes make 124 + 50 = 174.
    joined_.append(data + kSymmetricHeaderSize, size - kSymmetricHeaderSize);
  }
  if (chunk == 'C') return {};
  std::string message;
  message.swap(joined_);
  // The joined bytes still carry the first chunk's letter and size; both are rewritten so the
  // decoder sees one final message of the full length.
  message[3] = 'F';
  WriteUInt32(message, 4, static_cast<std::uint32_t>(message.size()));
  return message;
}

bool CTokenAssemblyBinaryOpc::Decode(const std::string& message) {
  std::optional<kelo::opcua::DecodedMessage> decoded = kelo::opcua::DecodeMessage(
      {reinterpret_cast<const std::uint8_t*>(message.data()), message.size()});
  if (!decoded) {
    // The client's own messages never come back; a server answer that
    // does not decode is worth a line.
    if (std::memcmp(message.data(), "HEL", 3) == 0 || std::memcmp(message.data(), "CLO", 3) == 0) return true;
    Log("OPC UA: a " + message.substr(0, 3) + " message of " + std::to_string(message.size()) +
        " bytes does not decode");
    return false;
  }
  if (!decoded->complete) {
    Log("OPC UA: a Read response holds a result that does not decode; the results after it are not read");
  }
  ProcessMessage(*decoded);
  // A body cut short may have taken the next message's first bytes.
  return decoded->complete;
}

void CTokenAssemblyBinaryOpc::Log(const std::string& text) {
  if (kelo::parsers::CParserLog* log = GetLog()) log->Report(text);
}

}  // namespace kelo::parsers
