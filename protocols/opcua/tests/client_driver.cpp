/*
 * Plays the server's side for an OpcUaClient under a clock the test moves by hand. Feed and
 * Advance step the client and pass each result through Take, which splits the bytes written into
 * messages, keeps them in order and returns those of the step. The canned openings build on this:
 * each answer carries the request id read from the client's last message and the next server
 * sequence number.
 */
#include "protocols/opcua/tests/client_driver.h"

namespace kelo::opcua_testing {

namespace {

// Little-endian; the caller makes sure that four bytes are there.
std::uint32_t Le32(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
  return value;
}

// The four-byte NodeId of a body's type (encoding 1, namespace, UInt16).
std::uint32_t BodyIdAt(const std::string& message, std::size_t at) {
  // 0 stands for a body that is cut short or whose type is not in the four-byte form.
  if (at + 4 > message.size() || message[at] != 1) return 0;
  return static_cast<std::uint8_t>(message[at + 2]) | static_cast<std::uint8_t>(message[at + 3]) << 8;
}

// Skips a String or ByteString; false when it runs past the end.
bool SkipString(const std::string& message, std::size_t& at) {
  if (at + 4 > message.size()) return false;
  // A null string has length -1: only its length field is skipped, as with an empty one.
  const auto length = static_cast<std::int32_t>(Le32(message, at));
  at += 4 + (length > 0 ? static_cast<std::size_t>(length) : 0);
  return at <= message.size();
}

}  // namespace

std::vector<SentMessage> ParseSent(const std::string& bytes) {
  std::vector<SentMessage> messages;
  std::size_t at = 0;
  while (at + 8 <= bytes.size()) {
    const std::uint32_t size = Le32(bytes, at + 4);
    // A size below the 8-byte header would leave the loop standing still or out of step, so
    // parsing ends with one "?" entry.
    if (size < 8 || at + size > bytes.size()) {
      messages.push_back({"?"});
      break;
    }
    const std::string message = bytes.substr(at, size);
    SentMessage sent{message.substr(0, 3)};
    if (sent.type == "OPN") {
      // The 8-byte header and the channel id come first; then three strings of varying length
      // (policy, certificate, thumbprint) stand before the sequence header, so its place must be
      // searched for.
      std::size_t cursor = 12;
      sent.channel_id = Le32(message, 8);
      if (SkipString(message, cursor) && SkipString(message, cursor) && SkipString(message, cursor) &&
          cursor + 8 <= message.size()) {
        sent.sequence = Le32(message, cursor);
        sent.request_id = Le32(message, cursor + 4);
        sent.body_id = BodyIdAt(message, cursor + 8);
      }
    } else if ((sent.type == "MSG" || sent.type == "CLO") && size >= 28) {
      // Here the offsets are fixed: channel, token, sequence and request id fill bytes 8 to 23,
      // and the four-byte type id at 24 makes up the 28 required.
      sent.channel_id = Le32(message, 8);
      sent.token_id = Le32(message, 12);
      sent.sequence = Le32(message, 16);
      sent.request_id = Le32(message, 20);
      sent.body_id = BodyIdAt(message, 24);
    }
    messages.push_back(sent);
    at += size;
  }
  return messages;
}

std::vector<SentMessage> ClientDriver::Take(const opcua_protocol::ClientStep& step) {
  written_ += step.to_server;
  // Stays true once set, even when the client connects again later.
  dropped_ = dropped_ || step.drop_link;
  std::vector<SentMessage> messages = ParseSent(step.to_server);
  sent_.insert(sent_.end(), messages.begin(), messages.end());
  return messages;
}

std::vector<SentMessage> ClientDriver::Feed(const std::string& answer, bool byte_by_byte) {
  if (!byte_by_byte) return Take(client_.Step(Bytes(answer), now_));
  // Collects what all the calls wrote, so a caller sees the same list as for a whole answer; an
  // empty answer makes no call at all.
  std::vector<SentMessage> all;
  for (char c : answer) {
    const std::string one(1, c);
    std::vector<SentMessage> some = Take(client_.Step(Bytes(one), now_));
    all.insert(all.end(), some.begin(), some.end());
  }
  return all;
}

std::vector<SentMessage> ClientDriver::Advance(std::uint64_t ms) {
  now_ += ms;
  return Take(client_.Step({}, now_));
}

std::vector<SentMessage> ClientDriver::AnswerUpToSession(const std::vector<TokenPolicy>& policies,
                                                        const SessionSecrets& secrets) {
  // Needs the Hello to be out already. A step on which the client writes nothing ends it with an
  // empty list.
  std::vector<SentMessage> open = Feed(Acknowledge(65536, 65536));
  if (open.empty()) return {};
  std::vector<SentMessage> create =
      Feed(OpenChannelResponse({kChannel, 1, NextServerSequence(), open[0].request_id}, 3600000));
  if (create.empty()) return {};
  return Feed(CreateSessionResponse({kChannel, 1, NextServerSequence(), create[0].request_id}, policies, 0, secrets));
}

SentMessage ClientDriver::Last(std::uint32_t body_id) const {
  for (auto it = sent_.rbegin(); it != sent_.rend(); ++it) {
    if (it->body_id == body_id) return *it;
  }
  // Nothing sent with that id gives an empty type, which tests use to show that a request never
  // went out.
  return {};
}

bool ClientDriver::OpenSession(std::uint32_t lifetime_ms, bool byte_by_byte) {
  // The tick at the current time draws the Hello, so the client must be free to connect now. On
  // success the first Read is left unanswered.
  std::vector<SentMessage> hello = Advance(0);
  if (hello.size() != 1 || hello[0].type != "HEL") return false;
  std::vector<SentMessage> open = Feed(Acknowledge(65536, 65536), byte_by_byte);
  if (open.size() != 1 || open[0].body_id != opcua::kOpenSecureChannelRequestId) return false;
  std::vector<SentMessage> create =
      Feed(OpenChannelResponse({kChannel, 1, NextServerSequence(), open[0].request_id}, lifetime_ms), byte_by_byte);
  if (create.size() != 1 || create[0].body_id != opcua::kCreateSessionRequestId) return false;
  std::vector<SentMessage> activate = Feed(
      CreateSessionResponse({kChannel, 1, NextServerSequence(), create[0].request_id}, {{"anonymous", 0, ""}}),
      byte_by_byte);
  if (activate.size() != 1 || activate[0].body_id != opcua::kActivateSessionRequestId) return false;
  std::vector<SentMessage> read =
      Feed(ActivateSessionResponse({kChannel, 1, NextServerSequence(), activate[0].request_id}), byte_by_byte);
  return read.size() == 1 && read[0].body_id == opcua::kReadRequestId &&
         client_.Phase() == opcua_protocol::ClientPhase::kActive;
}

}  // namespace kelo::opcua_testing
