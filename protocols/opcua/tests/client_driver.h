// Drives an OpcUaClient through a conversation with answers built in the
// test (server_answers.h), and reads back what it sent.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "protocols/opcua/opcua_client.h"
#include "protocols/opcua/tests/server_answers.h"

namespace kelo::opcua_testing {

// One message the client wrote, with the numbers every test looks at.
struct SentMessage {
  std::string type;              // "HEL", "OPN", "MSG", "CLO"
  std::uint32_t channel_id = 0;  // OPN, MSG, CLO
  std::uint32_t token_id = 0;    // MSG, CLO
  std::uint32_t sequence = 0;
  std::uint32_t request_id = 0;
  std::uint32_t body_id = 0;  // the request's encoding id
};

// The messages of a step's output; a message that does not parse is
// reported with the type "?".
std::vector<SentMessage> ParseSent(const std::string& bytes);

inline std::span<const std::uint8_t> Bytes(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

constexpr std::uint32_t kChannel = 5;

class ClientDriver {
 public:
  explicit ClientDriver(opcua_protocol::ClientSettings settings) : client_(std::move(settings)) {}

  opcua_protocol::OpcUaClient& Client() { return client_; }
  // Every byte the client wrote so far, in order.
  const std::string& Written() const { return written_; }
  std::uint64_t Now() const { return now_; }

  // Steps with the answer (whole, or one byte a call when byte_by_byte)
  // at the current time; returns what this step wrote.
  std::vector<SentMessage> Feed(const std::string& answer, bool byte_by_byte = false);
  // Ticks at now + ms.
  std::vector<SentMessage> Advance(std::uint64_t ms);
  // Moves the clock on without a tick.
  void Skip(std::uint64_t ms) { now_ += ms; }
  bool Dropped() const { return dropped_; }

  // Hello to the first Read of an active session (anonymous, channel
  // kChannel, token 1, lifetime lifetime_ms); false when a step went
  // otherwise than a server expects.
  bool OpenSession(std::uint32_t lifetime_ms = 3600000, bool byte_by_byte = false);
  // Once a Hello went out: the Acknowledge, the channel (kChannel, token 1)
  // and a session offering the policies; returns what the client wrote on
  // the session's answer.
  std::vector<SentMessage> AnswerUpToSession(const std::vector<TokenPolicy>& policies,
                                             const SessionSecrets& secrets = {});
  // The last request of the given encoding id that was sent.
  SentMessage Last(std::uint32_t body_id) const;
  const std::vector<SentMessage>& AllSent() const { return sent_; }

 private:
  std::vector<SentMessage> Take(const opcua_protocol::ClientStep& step);

  opcua_protocol::OpcUaClient client_;
  std::uint64_t now_ = 1000;
  std::string written_;
  std::vector<SentMessage> sent_;
  std::uint32_t server_sequence_ = 1;
  bool dropped_ = false;

 public:
  std::uint32_t NextServerSequence() { return server_sequence_++; }
};

}  // namespace kelo::opcua_testing
