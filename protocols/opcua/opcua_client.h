// OpcUaClient: the client side of an OPC UA TCP conversation in the
// security policy None, as a pure function of the bytes the server sent
// and the clock: Hello, OpenSecureChannel (issue, then renew at 75 % of the
// revised lifetime), CreateSession, ActivateSession (anonymous), then a
// Read of the variable list every read period while the session lasts.
//
// What it promises whatever the server sends:
// - every chunk is bounded before it is buffered: by what the client
//   offered in its Hello until the Acknowledge, by the server's send
//   buffer size after it; a session answer cut into chunks is joined up
//   to kMaxMessageSize; anything larger, malformed or unexpected, an
//   Error message, a ServiceFault, a Bad service result or an answer that
//   does not come within kAnswerTimeoutMs ends the connection (Step's
//   drop_link) and a new one starts after the back-off (1 s, doubling up
//   to 60 s, back to 1 s once a session is active);
// - sequence numbers and request ids only grow, across renewals and
//   reconnections alike (a sequence number starts again at 1 before it
//   nears 2^32, a request id skips 0);
// - a password is never sent in clear: with a user name set the client
//   logs in with the UserName token only where the server's user-token
//   policy (on its endpoint without security) names a policy that
//   encrypts with RSA-OAEP, the secret encrypted with the certificate of
//   the CreateSession answer (user_secret.h) once the installation trusts
//   that certificate (server_trust.h); otherwise it refuses the session
//   with a reason. Neither the password nor its secret appears in
//   an event.
//
// Why the client, as it stands, records nothing although the server may
// answer (Obstacle) lasts from the refusal on, across reconnections, until
// a session answers a Read; a device kind without a variable list never
// loses it.
//
// The client does not see the bytes the parser gets: its owner hands the
// server's bytes on as they are.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/corelib/opcua/request_builder.h"
#include "protocols/opcua/server_trust.h"

namespace kelo::opcua_protocol {

struct ClientSettings {
  std::string endpoint_url;
  std::vector<opcua::ReadTarget> variables;
  // Empty: the anonymous login.
  std::string user_name;
  // nullopt: the stored password does not open here (the session is
  // refused rather than sent with another password).
  std::optional<std::string> password = std::string();
  // Why the server's certificate (DER) is not trusted, empty when it is;
  // a password is encrypted only for a trusted one (server_trust.h).
  std::function<std::string(std::string_view certificate_der)> server_distrust = ServerCertificateDistrust;
};

// What one step answers: the bytes to write to the server, and whether the
// connection must end (after those bytes are written).
struct ClientStep {
  std::string to_server;
  bool drop_link = false;
};

enum class ClientPhase {
  kDisconnected,
  kAwaitAcknowledge,
  kAwaitChannel,
  kAwaitSession,
  kAwaitActivation,
  kActive,
};

// What keeps the client from reading, for the device's message.
enum class Obstacle {
  kNone,
  kNoVariableList,
  kServerUntrusted,     // the certificate a password would be encrypted for
  kPasswordUnsendable,  // no user-name policy encrypts it, or it does not encrypt
  kPasswordUnopened,    // the stored password does not open with the installation's key
  kLoginRefused,        // the server refused the session's activation
  kNoAnonymousLogin,
};

class OpcUaClient {
 public:
  // What the client offers in its Hello: Read responses up to the parsers'
  // message cap arrive in one chunk.
  static constexpr std::uint32_t kMaxMessageSize = 1024 * 1024;
  static constexpr std::uint32_t kReceiveBufferSize = kMaxMessageSize;
  static constexpr std::uint32_t kSendBufferSize = 65536;
  static constexpr std::uint32_t kMaxChunkCount = 64;
  // The smallest buffer the protocol allows a peer to announce.
  static constexpr std::uint32_t kMinBufferSize = 8192;
  static constexpr std::uint32_t kReadPeriodMs = 2000;
  static constexpr std::uint32_t kAnswerTimeoutMs = 10000;
  // A server answers a Hello at once; a Hello that found no connection
  // (the transport was still connecting again) is given up sooner.
  static constexpr std::uint32_t kAcknowledgeTimeoutMs = 3000;
  static constexpr std::uint32_t kRequestedLifetimeMs = 3600000;
  static constexpr double kSessionTimeoutMs = 120000;
  static constexpr std::uint64_t kFirstBackOffMs = 1000;
  static constexpr std::uint64_t kMaxBackOffMs = 60000;
  static constexpr std::size_t kMaxEvents = 32;

  explicit OpcUaClient(ClientSettings settings);

  // The server's bytes since the last call (none for a tick) at now_ms, a
  // monotonic millisecond clock.
  ClientStep Step(std::span<const std::uint8_t> received, std::uint64_t now_ms);
  // The connection is gone: a new one starts after the back-off.
  void OnPeerClosed(std::uint64_t now_ms);
  // CloseSession and CloseSecureChannel for what is open; the client is
  // disconnected afterwards.
  std::string Close(std::uint64_t now_ms);

  ClientPhase Phase() const { return phase_; }
  std::uint32_t ChannelId() const { return channel_id_; }
  std::uint32_t TokenId() const { return token_id_; }
  std::uint64_t BackOffMs() const { return back_off_ms_; }
  std::size_t BufferedBytes() const { return received_.size() + partial_.size(); }
  // What happened, oldest first (connection ends and their reasons); the
  // oldest lines go once kMaxEvents are kept.
  std::vector<std::string> TakeEvents();
  // The newest of them; empty when none is kept.
  std::string LastEvent() const { return events_.empty() ? std::string() : events_.back(); }
  Obstacle CurrentObstacle() const { return obstacle_; }
  // With kServerUntrusted, the SHA-1 thumbprint (hex) of the certificate.
  const std::string& UntrustedThumbprint() const { return untrusted_thumbprint_; }

 private:
  struct Pending {
    std::uint32_t request_id = 0;
    std::uint64_t sent_at = 0;
  };
  enum class Answer { kNone, kCreate, kActivate };

  void Connect(std::uint64_t now, ClientStep& step);
  void Fail(const std::string& reason, std::uint64_t now, ClientStep& step);
  // The same, the obstacle standing from then on.
  void Refuse(Obstacle obstacle, const std::string& reason, std::uint64_t now, ClientStep& step);
  void Disconnect(std::uint64_t now);
  void Note(std::string text);
  // Takes whole chunks off the buffer; false once the connection failed.
  bool TakeChunks(std::uint64_t now, ClientStep& step);
  bool OnChunk(std::span<const std::uint8_t> chunk, std::uint64_t now, ClientStep& step);
  bool OnAcknowledge(std::span<const std::uint8_t> chunk, std::uint64_t now, ClientStep& step);
  bool OnError(std::span<const std::uint8_t> chunk, std::uint64_t now, ClientStep& step);
  bool OnChannelOpened(std::span<const std::uint8_t> chunk, std::uint64_t now, ClientStep& step);
  bool OnMessageChunk(std::span<const std::uint8_t> chunk, std::uint64_t now, ClientStep& step);
  bool OnResponse(std::uint32_t request_id, std::span<const std::uint8_t> message, std::uint64_t now,
                  ClientStep& step);
  bool OnSessionCreated(const opcua::Node& body, std::uint64_t now, ClientStep& step);
  bool ActivateWithUserName(const opcua::Node& body, std::uint64_t now, ClientStep& step);
  bool SendActivation(const opcua::SecureMessageIds& ids, const std::string& request, std::uint64_t now,
                      ClientStep& step);
  void OnTimers(std::uint64_t now, ClientStep& step);

  // Ids and header for the next request; the request id is also the handle.
  opcua::SecureMessageIds NextIds();
  opcua::RequestHeaderParts Header(std::uint32_t request_id) const;
  // Appends a request when the server can take it; false (and failed)
  // when it exceeds what the server announced.
  bool Send(std::string request, std::uint64_t now, ClientStep& step);

  ClientSettings settings_;
  ClientPhase phase_ = ClientPhase::kDisconnected;
  std::string received_;
  // The bodies of a chunked answer so far, and whose they are.
  std::string partial_;
  std::uint32_t partial_request_ = 0;
  std::uint32_t partial_chunks_ = 0;

  std::uint32_t max_chunk_in_ = kReceiveBufferSize;
  std::uint32_t max_chunk_out_ = kMinBufferSize;
  std::uint32_t max_message_out_ = 0;  // 0: no limit announced

  std::uint32_t next_sequence_ = 1;
  std::uint32_t next_request_ = 1;
  std::uint32_t channel_id_ = 0;
  std::uint32_t token_id_ = 0;
  std::string authentication_token_;

  // The request each phase waits for (its id and when it went out).
  Pending awaited_;
  Answer awaited_answer_ = Answer::kNone;
  std::optional<Pending> renewal_;
  std::optional<Pending> read_;
  std::uint64_t renew_at_ = 0;
  std::uint64_t next_read_at_ = 0;

  std::uint64_t connect_at_ = 0;
  std::uint64_t back_off_ms_ = kFirstBackOffMs;
  std::deque<std::string> events_;
  Obstacle obstacle_ = Obstacle::kNone;
  std::string untrusted_thumbprint_;
};

}  // namespace kelo::opcua_protocol
