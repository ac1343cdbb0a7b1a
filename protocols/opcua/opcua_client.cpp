/*
 * Drives one client conversation as a state machine that does no I/O itself: received bytes and
 * the time go into Step, and the bytes to write plus a drop flag come out. Step passes the input
 * through TakeChunks and OnChunk to the handler for the chunk's type, and during the handshake a
 * good answer sends the next request and moves phase_ on. OnTimers then works on the same state:
 * it starts connections, checks deadlines and sends renewals and Reads. A handler returns false
 * once Fail has run; Disconnect has then emptied the buffers and ids, so callers must return at
 * once.
 */
#include "protocols/opcua/opcua_client.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "platform/corelib/opcua/codec.h"
#include "protocols/opcua/user_secret.h"

namespace kelo::opcua_protocol {

namespace {

using opcua::DecodedMessage;
using opcua::MessageKind;
using opcua::Node;

// Message header (8), channel header (8) and sequence header (8).
constexpr std::size_t kSymmetricHeaderSize = 24;

// Reads four bytes at the given offset, lowest first: 00 20 00 00 gives 8192. Nothing is checked
// here, so the caller must have made sure that at + 4 bytes exist.
std::uint32_t Le32(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
         static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

// The view points into the chunk and needs at least three bytes; TakeChunks guarantees a whole
// message header before any handler runs.
std::string_view TypeOf(std::span<const std::uint8_t> chunk) {
  return {reinterpret_cast<const char*>(chunk.data()), 3};
}

// Borrows the string's storage, so the span is invalid as soon as the string is changed or
// destroyed.
std::span<const std::uint8_t> AsBytes(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// A missing node reads as 0, the same as a real 0. Callers build on this: an Acknowledge without
// buffer sizes, for example, fails the minimum size check.
std::uint64_t NumberAt(const Node& root, const std::string& path) {
  const Node* node = root.Find(path);
  return node != nullptr ? node->AsUInt64() : 0;
}

// A missing node and an empty value both give an empty string, so callers cannot tell them apart.
std::string TextAt(const Node& node, const char* path) {
  const Node* found = node.Find(path);
  return found != nullptr ? found->ByteValue() : std::string();
}

// The largest 64-bit value, used by OnTimers as a connection time that is not reached and as the
// mark that the missing variable list has been noted.
constexpr std::uint64_t kNever = ~std::uint64_t{0};
constexpr std::uint64_t kTokenAnonymous = 0;
constexpr std::uint64_t kTokenUserName = 1;

// The user-token policies of the server's endpoints without security (the
// only ones this client can talk to), in the server's order.
std::vector<const Node*> PoliciesWithoutSecurity(const Node& body) {
  // The pointers lead into the decoded message, so the list must not outlive it. The result is
  // empty when the endpoints are absent or none of them qualifies.
  std::vector<const Node*> policies;
  const Node* endpoints = body.Member("ServerEndpoints");
  for (std::size_t e = 0; endpoints != nullptr && e < endpoints->Count(); ++e) {
    const Node& endpoint = *endpoints->At(e);
    // Both the policy and the mode must say None; an endpoint that matches in one of them alone is
    // skipped with all its tokens.
    if (TextAt(endpoint, "SecurityPolicyUri") != opcua::kSecurityPolicyNone ||
        NumberAt(endpoint, "SecurityMode") != opcua::kSecurityModeNone) {
      continue;
    }
    const Node* tokens = endpoint.Member("UserIdentityTokens");
    for (std::size_t t = 0; tokens != nullptr && t < tokens->Count(); ++t) policies.push_back(tokens->At(t));
  }
  return policies;
}
// This is 2^32 - 1025. The number itself is still sent; the request after it carries sequence
// number 1.
constexpr std::uint32_t kLastSequenceNumber = 4294966271u;

// Severity Bad: the top bit of a status code.
bool IsBad(std::uint64_t status) { return (status & 0x80000000u) != 0; }

// Prints eight digits with leading zeros, so 5 becomes 0x00000005; with the prefix and the
// terminator that takes 11 of the 16 characters.
std::string Hex(std::uint64_t status) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(status));
  return text;
}

// The service result sits below a node named after the message kind, so the path has to be built
// for the kind that was actually decoded.
std::string ServiceResultPath(MessageKind kind) {
  return std::string(opcua::MessageKindName(kind)) + "/ResponseHeader/ServiceResult";
}

}  // namespace

OpcUaClient::OpcUaClient(ClientSettings settings) : settings_(std::move(settings)) {
  // The check reads settings_ because the parameter has already been moved from.
  if (settings_.variables.empty()) obstacle_ = Obstacle::kNoVariableList;
}

// Hands over the kept events and empties the queue, so each event is delivered once; LastEvent
// reads the newest without removing it.
std::vector<std::string> OpcUaClient::TakeEvents() {
  std::vector<std::string> events(events_.begin(), events_.end());
  events_.clear();
  return events;
}

void OpcUaClient::Note(std::string text) {
  // The oldest entry goes before the new one is added, so the queue holds at most kMaxEvents lines
  // however often connections fail.
  if (events_.size() == kMaxEvents) events_.pop_front();
  events_.push_back(std::move(text));
}

// Input is handled before the timers, so an answer that arrives in the same call as its deadline
// still counts, and a session that has just become active sends its first Read in this very step.
ClientStep OpcUaClient::Step(std::span<const std::uint8_t> received, std::uint64_t now) {
  ClientStep step;
  // Bytes that arrive while disconnected belong to a conversation already ended and are dropped;
  // buffered, they would be taken for the start of the next one.
  if (phase_ != ClientPhase::kDisconnected && !received.empty()) {
    received_.append(reinterpret_cast<const char*>(received.data()), received.size());
    if (!TakeChunks(now, step)) return step;
  }
  OnTimers(now, step);
  return step;
}

void OpcUaClient::OnPeerClosed(std::uint64_t now) {
  // A close that follows the client's own drop finds it disconnected already. Without this return,
  // Disconnect would run twice for one connection and double the back-off twice.
  if (phase_ == ClientPhase::kDisconnected) return;
  Note("the server closed the connection");
  Disconnect(now);
}

std::string OpcUaClient::Close(std::uint64_t now) {
  ClientStep step;
  // The session is closed first because its request travels over the secure channel closed next.
  // In earlier phases there is no active session, and the channel alone is closed if one is open.
  if (phase_ == ClientPhase::kActive) {
    const opcua::SecureMessageIds ids = NextIds();
    Send(opcua::EncodeCloseSession(ids, Header(ids.request_id)), now, step);
  }
  if (channel_id_ != 0 && phase_ != ClientPhase::kDisconnected) {
    const opcua::SecureMessageIds ids = NextIds();
    Send(opcua::EncodeCloseSecureChannel(ids, Header(ids.request_id)), now, step);
  }
  phase_ = ClientPhase::kDisconnected;
  Disconnect(now);
  return step.to_server;
}

// Ends the conversation and schedules the next one. The request and sequence counters, the
// obstacle and the events survive on purpose; the chunk limits are set again by Connect.
void OpcUaClient::Disconnect(std::uint64_t now) {
  phase_ = ClientPhase::kDisconnected;
  received_.clear();
  // Clearing alone may keep the capacity of a large answer; shrinking asks for the memory back
  // while the client waits.
  received_.shrink_to_fit();
  partial_.clear();
  partial_.shrink_to_fit();
  partial_chunks_ = 0;
  channel_id_ = 0;
  token_id_ = 0;
  // An empty token makes the requests of the next connection start without the identity of the old
  // session.
  authentication_token_.clear();
  renewal_.reset();
  read_.reset();
  awaited_answer_ = Answer::kNone;
  // The current back-off is used before it is doubled: failures in a row wait 1, 2, 4, 8, 16, 32
  // and then 60 s, since 64 s is cut to the maximum.
  connect_at_ = now + back_off_ms_;
  back_off_ms_ = std::min(back_off_ms_ * 2, kMaxBackOffMs);
}

// The common end of every failed conversation: it notes the reason, asks the owner to drop the
// link and disconnects. Bytes already placed in the step stay there, with the closing request
// after them.
void OpcUaClient::Fail(const std::string& reason, std::uint64_t now, ClientStep& step) {
  Note(reason);
  // A channel that is open is closed in order before the connection ends.
  if (channel_id_ != 0) {
    const opcua::SecureMessageIds ids = NextIds();
    // Appended directly and not through Send, which calls Fail for an oversized request and would
    // lead back here. It must also come before Disconnect, which sets the channel and token ids to
    // 0.
    step.to_server += opcua::EncodeCloseSecureChannel(ids, Header(ids.request_id));
  }
  step.drop_link = true;
  Disconnect(now);
}

// The obstacle explains the refusal to the user but does not stop the client: it connects again
// after the back-off and may be refused again.
void OpcUaClient::Refuse(Obstacle obstacle, const std::string& reason, std::uint64_t now, ClientStep& step) {
  obstacle_ = obstacle;
  Fail(reason, now, step);
}

opcua::SecureMessageIds OpcUaClient::NextIds() {
  // Sequence numbers start again below 1024 before they near 2^32, as
  // servers expect; a request id only has to differ from the pending ones.
  if (next_sequence_ > kLastSequenceNumber) next_sequence_ = 1;
  // The counter wraps from 4294967295 to 0, and 0 is taken: Connect stores it for the Hello, which
  // has no request id, and OnChannelOpened reads it as no response expected.
  if (next_request_ == 0) next_request_ = 1;
  opcua::SecureMessageIds ids{channel_id_, token_id_, next_sequence_++, next_request_++};
  return ids;
}

// Until CreateSession is answered the authentication token is empty, so the channel and session
// requests go out without one.
opcua::RequestHeaderParts OpcUaClient::Header(std::uint32_t request_id) const {
  return {authentication_token_, 0, request_id, kAnswerTimeoutMs};
}

// A request is sent as a single chunk, so it has to fit the server's chunk limit as well as its
// message limit. Callers must record the new phase or pending request only after true; after false
// the client is disconnected, and writing that state would undo it.
bool OpcUaClient::Send(std::string request, std::uint64_t now, ClientStep& step) {
  if (request.size() > max_chunk_out_ || (max_message_out_ != 0 && request.size() > max_message_out_)) {
    Fail("a request of " + std::to_string(request.size()) + " bytes exceeds what the server takes", now, step);
    return false;
  }
  step.to_server += request;
  return true;
}

void OpcUaClient::Connect(std::uint64_t now, ClientStep& step) {
  // Limits agreed with the previous server connection must not carry over. Until the Acknowledge,
  // input is bounded by the client's own offer and output by the protocol's minimum.
  max_chunk_in_ = kReceiveBufferSize;
  max_chunk_out_ = kMinBufferSize;
  max_message_out_ = 0;
  step.to_server += opcua::EncodeHello({kReceiveBufferSize, kSendBufferSize, kMaxMessageSize, kMaxChunkCount,
                                        settings_.endpoint_url});
  phase_ = ClientPhase::kAwaitAcknowledge;
  awaited_ = {0, now};
}

// Does the work that depends on time. While disconnected that is only the reconnection; otherwise
// deadlines are checked first, and an active session may then send a renewal and a Read in the
// same call.
void OpcUaClient::OnTimers(std::uint64_t now, ClientStep& step) {
  if (phase_ == ClientPhase::kDisconnected) {
    if (settings_.variables.empty()) {
      // Nothing to read: no conversation at all, noted once.
      if (connect_at_ != kNever) Note("no variable list for this device kind: nothing is read");
      connect_at_ = kNever;
      return;
    }
    if (now >= connect_at_ && !step.drop_link) Connect(now, step);
    return;
  }
  const bool awaiting = phase_ != ClientPhase::kActive;
  const std::uint64_t bound = phase_ == ClientPhase::kAwaitAcknowledge ? kAcknowledgeTimeoutMs : kAnswerTimeoutMs;
  // Three waits are watched: the current handshake step, a renewal and a Read. The comparison is
  // strict, so an Acknowledge may take exactly 3000 ms and fails at 3001. The subtraction is
  // unsigned and relies on a clock that does not go back.
  if ((awaiting && now - awaited_.sent_at > bound) ||
      (renewal_ && now - renewal_->sent_at > kAnswerTimeoutMs) ||
      (read_ && now - read_->sent_at > kAnswerTimeoutMs)) {
    return Fail("the server did not answer within " + std::to_string(bound / 1000) + " s", now, step);
  }
  if (phase_ != ClientPhase::kActive) return;
  // The renewal goes before the Read and does not hold it up; Reads continue under the old token
  // until the response brings the new one.
  if (!renewal_ && now >= renew_at_) {
    const opcua::SecureMessageIds ids = NextIds();
    if (!Send(opcua::EncodeOpenSecureChannel(ids, Header(ids.request_id), opcua::ChannelRequestType::kRenew,
                                             kRequestedLifetimeMs),
              now, step)) {
      return;
    }
    renewal_ = Pending{ids.request_id, now};
  }
  // At most one Read is pending. Sent at 0 and answered at 300, the next goes at 2000; answered at
  // 5000, the next is already due and goes in the same step.
  if (!read_ && now >= next_read_at_) {
    const opcua::SecureMessageIds ids = NextIds();
    if (!Send(opcua::EncodeRead(ids, Header(ids.request_id), settings_.variables), now, step)) return;
    read_ = Pending{ids.request_id, now};
    next_read_at_ = now + kReadPeriodMs;
  }
}

// Walks over the buffer with an offset and removes the handled bytes once at the end. With 40
// bytes buffered and a first chunk of 28, that chunk is handled and the last 12 bytes wait for the
// rest of theirs.
bool OpcUaClient::TakeChunks(std::uint64_t now, ClientStep& step) {
  std::size_t at = 0;
  while (received_.size() - at >= opcua::kMessageHeaderSize) {
    const auto rest = AsBytes(received_).subspan(at);
    const std::uint32_t size = Le32(rest, 4);
    // The size counts the header itself, so less than 8 is impossible; a size of 0 would also keep
    // the loop on the same spot forever.
    if (size < opcua::kMessageHeaderSize) {
      Fail("the server sent a message of " + std::to_string(size) + " bytes", now, step);
      return false;
    }
    // Checked from the header alone, before the chunk is complete, so the client does not go on
    // collecting a chunk it would reject anyway.
    if (size > max_chunk_in_) {
      Fail("the server sent a chunk of " + std::to_string(size) + " bytes, more than the " +
               std::to_string(max_chunk_in_) + " agreed",
           now, step);
      return false;
    }
    if (rest.size() < size) break;
    // After a failure the buffer has been emptied and rest points nowhere, so the erase below must
    // not be reached.
    if (!OnChunk(rest.first(size), now, step)) return false;
    at += size;
  }
  received_.erase(0, at);
  return true;
}

bool OpcUaClient::OnChunk(std::span<const std::uint8_t> chunk, std::uint64_t now, ClientStep& step) {
  const std::string_view type = TypeOf(chunk);
  if (type == "ERR") return OnError(chunk, now, step);
  if (type == "ACK") return OnAcknowledge(chunk, now, step);
  if (type == "OPN") return OnChannelOpened(chunk, now, step);
  if (type == "MSG") return OnMessageChunk(chunk, now, step);
  Fail("the server sent a message of an unknown type", now, step);
  return false;
}

// Accepted in every connected phase. The connection ends even if the message cannot be decoded;
// the event then lacks the code and the text.
bool OpcUaClient::OnError(std::span<const std::uint8_t> chunk, std::uint64_t now, ClientStep& step) {
  std::string reason = "the server reported an error";
  if (const auto message = opcua::DecodeMessage(chunk)) {
    reason += " " + Hex(NumberAt(*message->root, "Error"));
    if (std::string text = TextAt(*message->root, "Reason"); !text.empty()) reason += ": " + text;
  }
  // An Error message ends the connection on the server's side as well: no
  // close of the channel goes after it.
  channel_id_ = 0;
  Fail(reason, now, step);
  return false;
}

bool OpcUaClient::OnAcknowledge(std::span<const std::uint8_t> chunk, std::uint64_t now, ClientStep& step) {
  const auto message = opcua::DecodeMessage(chunk);
  // The phase test also rejects a second Acknowledge, which would otherwise change the limits in
  // mid-conversation and open another channel.
  if (phase_ != ClientPhase::kAwaitAcknowledge || !message) {
    Fail("the server sent an Acknowledge out of turn or malformed", now, step);
    return false;
  }
  const Node& root = *message->root;
  const std::uint64_t server_receive = NumberAt(root, "Acknowledge/ReceiveBufferSize");
  const std::uint64_t server_send = NumberAt(root, "Acknowledge/SendBufferSize");
  // Each side's send buffer has to fit the other's receive buffer: the server may send chunks of
  // 8192 to 1048576 bytes, while its own receive buffer has no upper bound here.
  if (server_receive < kMinBufferSize || server_send < kMinBufferSize || server_send > kReceiveBufferSize) {
    Fail("the server announced buffers the protocol does not allow", now, step);
    return false;
  }
  // The directions cross over: what the server sends limits the input, and what it receives limits
  // the output.
  max_chunk_in_ = static_cast<std::uint32_t>(server_send);
  max_chunk_out_ = static_cast<std::uint32_t>(server_receive);
  max_message_out_ = static_cast<std::uint32_t>(NumberAt(root, "Acknowledge/MaxMessageSize"));
  const opcua::SecureMessageIds ids = NextIds();
  if (!Send(opcua::EncodeOpenSecureChannel(ids, Header(ids.request_id), opcua::ChannelRequestType::kIssue,
                                           kRequestedLifetimeMs),
            now, step)) {
    return false;
  }
  phase_ = ClientPhase::kAwaitChannel;
  awaited_ = {ids.request_id, now};
  return true;
}

// Serves both the first opening and a renewal. The phase tells them apart: the first goes on to
// create the session, a renewal just replaces the token and the renewal time.
bool OpcUaClient::OnChannelOpened(std::span<const std::uint8_t> chunk, std::uint64_t now, ClientStep& step) {
  const auto message = opcua::DecodeMessage(chunk);
  const bool issue = phase_ == ClientPhase::kAwaitChannel;
  const std::uint32_t expected = issue ? awaited_.request_id : renewal_ ? renewal_->request_id : 0;
  // The test for 0 is needed because NumberAt gives 0 for a missing request id, which would
  // otherwise match when no response is expected.
  if (!message || expected == 0 || NumberAt(*message->root, "SequenceHeader/RequestId") != expected) {
    Fail("the server sent an OpenSecureChannel response out of turn or malformed", now, step);
    return false;
  }
  const Node& root = *message->root;
  const std::string body = opcua::MessageKindName(MessageKind::kOpenSecureChannelResponse);
  // The path follows the kind that was decoded, so a refusal in another kind of message is
  // reported with its code too. Without a Bad code such a message fails below, where it yields no
  // channel id.
  if (const std::uint64_t result = NumberAt(root, ServiceResultPath(message->kind)); IsBad(result)) {
    if (issue) channel_id_ = 0;
    Fail("the server refused the secure channel: " + Hex(result), now, step);
    return false;
  }
  const auto channel = static_cast<std::uint32_t>(NumberAt(root, body + "/SecurityToken/ChannelId"));
  const auto token = static_cast<std::uint32_t>(NumberAt(root, body + "/SecurityToken/TokenId"));
  std::uint64_t lifetime = NumberAt(root, body + "/SecurityToken/RevisedLifetime");
  if (lifetime == 0) lifetime = kRequestedLifetimeMs;
  // A renewal has to keep the channel it renews; only the first opening may bring a new id.
  if (channel == 0 || (!issue && channel != channel_id_)) {
    Fail("the server sent a secure channel id that does not fit", now, step);
    return false;
  }
  channel_id_ = channel;
  token_id_ = token;
  // A lifetime of 3600000 ms puts the renewal 2700000 ms ahead, after 45 minutes, which leaves a
  // quarter of it for the answer. The 64-bit type keeps the multiplication from overflowing.
  renew_at_ = now + lifetime * 3 / 4;
  if (!issue) {
    renewal_.reset();
    return true;
  }
  const opcua::SecureMessageIds ids = NextIds();
  if (!Send(opcua::EncodeCreateSession(ids, Header(ids.request_id), settings_.endpoint_url, "Kelo",
                                       kSessionTimeoutMs, kMaxMessageSize),
            now, step)) {
    return false;
  }
  phase_ = ClientPhase::kAwaitSession;
  awaited_ = {ids.request_id, now};
  awaited_answer_ = Answer::kCreate;
  return true;
}

// Checks the channel and collects chunks until the final one arrives, then gives OnResponse a
// message that looks as if it had come in one piece.
bool OpcUaClient::OnMessageChunk(std::span<const std::uint8_t> chunk, std::uint64_t now, ClientStep& step) {
  if (chunk.size() < kSymmetricHeaderSize || channel_id_ == 0 || Le32(chunk, 8) != channel_id_) {
    Fail("the server sent a message outside the secure channel", now, step);
    return false;
  }
  const std::uint32_t request_id = Le32(chunk, 20);
  const std::span<const std::uint8_t> body = chunk.subspan(kSymmetricHeaderSize);
  // There is a single buffer for partial answers, so the bodies of two requests would be mixed
  // without this check.
  if (!partial_.empty() && request_id != partial_request_) {
    Fail("the server interleaved the chunks of two answers", now, step);
    return false;
  }
  switch (chunk[3]) {
    case 'C':
      // Both limits hold before the body is added. The 64th intermediate chunk is refused, so an
      // answer has at most 63 of them and the final one.
      if (partial_.size() + body.size() > kMaxMessageSize || ++partial_chunks_ >= kMaxChunkCount) {
        Fail("the server sent an answer larger than agreed", now, step);
        return false;
      }
      partial_request_ = request_id;
      partial_.append(reinterpret_cast<const char*>(body.data()), body.size());
      return true;
    case 'A':
      partial_.clear();
      partial_chunks_ = 0;
      // An abort drops what was collected. It fails the connection at once when it concerns a
      // session answer; an aborted Read stays pending and ends through its timeout.
      if (awaited_answer_ != Answer::kNone && request_id == awaited_.request_id) {
        Fail("the server aborted its answer", now, step);
        return false;
      }
      return true;
    case 'F':
      break;
    default:
      Fail("the server sent a chunk of an unknown kind", now, step);
      return false;
  }
  // An answer in a single chunk goes on without being copied.
  if (partial_.empty()) return OnResponse(request_id, chunk, now, step);
  if (partial_.size() + chunk.size() > kMaxMessageSize) {
    Fail("the server sent an answer larger than agreed", now, step);
    return false;
  }
  // The final chunk's headers go in front of the joined bodies. They already carry the mark F, the
  // channel and the request id, so only the size has to be corrected.
  std::string whole(reinterpret_cast<const char*>(chunk.data()), kSymmetricHeaderSize);
  whole += partial_;
  whole.append(reinterpret_cast<const char*>(body.data()), body.size());
  partial_.clear();
  partial_.shrink_to_fit();
  partial_chunks_ = 0;
  const auto size = static_cast<std::uint32_t>(whole.size());
  // Writes the new total over bytes 4 to 7, lowest first: 0x00012345 becomes 45 23 01 00. The
  // decoder would otherwise see the size of the last chunk alone.
  for (int i = 0; i < 4; ++i) whole[4 + i] = static_cast<char>(size >> (8 * i));
  return OnResponse(request_id, AsBytes(whole), now, step);
}

bool OpcUaClient::OnResponse(std::uint32_t request_id, std::span<const std::uint8_t> bytes, std::uint64_t now,
                             ClientStep& step) {
  const bool session_answer = awaited_answer_ != Answer::kNone && request_id == awaited_.request_id;
  const bool read_answer = read_ && request_id == read_->request_id;
  // A late answer to a request already given up is the parser's alone.
  if (!session_answer && !read_answer) return true;
  const std::optional<DecodedMessage> message = opcua::DecodeMessage(bytes);
  if (message && message->kind == MessageKind::kServiceFault) {
    Fail("the server answered with a fault: " + Hex(NumberAt(*message->root, ServiceResultPath(message->kind))), now,
         step);
    return false;
  }
  if (read_answer) {
    // Clearing the pending Read stops its timeout and lets OnTimers send the next one when its
    // period is over.
    read_.reset();
    // Values the parser cannot decode are its own to judge; a Bad service
    // result means the session is gone.
    if (message && message->kind == MessageKind::kReadResponse &&
        IsBad(NumberAt(*message->root, ServiceResultPath(message->kind)))) {
      Fail("the server refused the Read: " + Hex(NumberAt(*message->root, ServiceResultPath(message->kind))), now,
           step);
      return false;
    }
    obstacle_ = Obstacle::kNone;
    untrusted_thumbprint_.clear();
    return true;
  }
  const MessageKind expected =
      awaited_answer_ == Answer::kCreate ? MessageKind::kCreateSessionResponse : MessageKind::kActivateSessionResponse;
  if (!message || message->kind != expected) {
    Fail(std::string("the server's answer is no ") + opcua::MessageKindName(expected), now, step);
    return false;
  }
  if (const std::uint64_t result = NumberAt(*message->root, ServiceResultPath(expected)); IsBad(result)) {
    const std::string reason =
        std::string("the server refused the session (") + opcua::MessageKindName(expected) + " " + Hex(result) + ")";
    // A refused activation is the login; a refused creation may be the
    // server's moment (too many sessions), which the message need not tell.
    if (expected == MessageKind::kActivateSessionResponse) {
      Refuse(Obstacle::kLoginRefused, reason, now, step);
    } else {
      Fail(reason, now, step);
    }
    return false;
  }
  const Node* body = message->root->Member(opcua::MessageKindName(expected));
  if (expected == MessageKind::kCreateSessionResponse) return OnSessionCreated(*body, now, step);
  phase_ = ClientPhase::kActive;
  awaited_answer_ = Answer::kNone;
  // Reset here and not on connecting, so a server that accepts connections but refuses sessions is
  // still tried at growing intervals.
  back_off_ms_ = kFirstBackOffMs;
  next_read_at_ = now;
  Note("the session is active");
  return true;
}

bool OpcUaClient::OnSessionCreated(const Node& body, std::uint64_t now, ClientStep& step) {
  const Node* token = body.Member("AuthenticationToken");
  opcua::ByteWriter wire;
  // The token is kept in its encoded form, whatever kind of id the server chose, and Header puts
  // it into every later request of this session.
  if (token == nullptr || !opcua::Encode(*token, wire)) {
    Fail("the server's session has no authentication token", now, step);
    return false;
  }
  authentication_token_ = wire.Bytes();
  // With a user name set there is no fallback: a login that cannot be made this way is refused,
  // not replaced by the anonymous one.
  if (!settings_.user_name.empty()) return ActivateWithUserName(body, now, step);
  std::optional<std::string> policy;
  for (const Node* token : PoliciesWithoutSecurity(body)) {
    // The first match wins. The optional separates a policy with an empty id, which is still
    // usable, from no policy at all.
    if (NumberAt(*token, "TokenType") == kTokenAnonymous) policy = TextAt(*token, "PolicyId");
    if (policy) break;
  }
  if (!policy) {
    Refuse(Obstacle::kNoAnonymousLogin, "the server offers no anonymous login on an endpoint without security", now,
           step);
    return false;
  }
  const opcua::SecureMessageIds ids = NextIds();
  return SendActivation(ids, opcua::EncodeActivateSessionAnonymous(ids, Header(ids.request_id), *policy), now, step);
}

// Each check has to pass before the next: an encrypting policy, an opened password, a trusted
// certificate, and only then the encryption. Every refusal leaves its own obstacle, and nothing of
// the password is in the step by then.
bool OpcUaClient::ActivateWithUserName(const Node& body, std::uint64_t now, ClientStep& step) {
  const Node* chosen = nullptr;
  std::optional<SecretCipher> cipher;
  std::string offered;
  for (const Node* token : PoliciesWithoutSecurity(body)) {
    if (NumberAt(*token, "TokenType") != kTokenUserName) continue;
    const std::string uri = TextAt(*token, "SecurityPolicyUri");
    // Collects the policies passed over, so the refusal can tell the user what the server did
    // offer.
    offered += std::string(offered.empty() ? "" : ", ") + (uri.empty() ? "none named" : uri);
    cipher = CipherOfPolicy(uri);
    if (cipher) {
      chosen = token;
      break;
    }
  }
  if (chosen == nullptr) {
    // Under the channel policy None only the token's own policy could
    // protect the password; without one that encrypts it would travel in
    // clear (or under a padding that does not protect it).
    Refuse(Obstacle::kPasswordUnsendable,
           "a user name is set, but the server offers no user-name login that encrypts the password (" +
               (offered.empty() ? std::string("no user-name policy") : offered) + "): the session is refused",
           now, step);
    return false;
  }
  if (!settings_.password) {
    Refuse(Obstacle::kPasswordUnopened,
           "a user name is set, but its password does not open with this installation's key: the session is refused",
           now, step);
    return false;
  }
  const std::string certificate = TextAt(body, "ServerCertificate");
  if (const std::string distrust = settings_.server_distrust(certificate); !distrust.empty()) {
    // Stored before the refusal and kept across reconnections, so the device message can name the
    // certificate until a Read is answered.
    untrusted_thumbprint_ = CertificateThumbprint(certificate);
    Refuse(Obstacle::kServerUntrusted,
           "a user name is set, but " + distrust + ": the password is not sent and the session is refused", now, step);
    return false;
  }
  const EncryptedSecret secret = EncryptSecret(*settings_.password, TextAt(body, "ServerNonce"), certificate, *cipher);
  if (secret.bytes.empty()) {
    Refuse(Obstacle::kPasswordUnsendable,
           "the password cannot be encrypted for the server: " + secret.error + "; the session is refused", now, step);
    return false;
  }
  const opcua::UserNameIdentity identity{TextAt(*chosen, "PolicyId"), settings_.user_name, secret.bytes,
                                         AlgorithmUri(*cipher)};
  const opcua::SecureMessageIds ids = NextIds();
  return SendActivation(ids, opcua::EncodeActivateSessionUserName(ids, Header(ids.request_id), identity), now, step);
}

// The common end of both logins. The ids are those already encoded in the request; new ones would
// not match the server's answer.
bool OpcUaClient::SendActivation(const opcua::SecureMessageIds& ids, const std::string& request, std::uint64_t now,
                                 ClientStep& step) {
  if (!Send(request, now, step)) return false;
  phase_ = ClientPhase::kAwaitActivation;
  awaited_ = {ids.request_id, now};
  awaited_answer_ = Answer::kActivate;
  return true;
}

}  // namespace kelo::opcua_protocol
