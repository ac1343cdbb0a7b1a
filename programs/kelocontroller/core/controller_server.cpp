/*
 * Serves client connections over TCP and answers discovery datagrams over UDP from one event loop,
 * with non-blocking sockets. Each accepted peer is sent a nonce frame, and its bytes then run
 * through a phase machine: OnInput buffers, Process splits, and a finished request goes to
 * queue_request, after which the connection rests until Rearm, SendRawAndClose or HandOver. Closed
 * sockets leave the polling at once, but their objects wait in retired lists until CheckDeadlines,
 * since a callback may still be using them. CheckDeadlines must therefore run regularly from a
 * timer; it also enforces the time limits and ends accept pauses.
 */
#include "programs/kelocontroller/core/controller_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <wx/evtloop.h>
#include <wx/evtloopsrc.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "kits/companion/wire/client_check.h"
#include "kits/companion/wire/request_codes.h"
#include "kits/companion/service/text_catalog.h"
#include "platform/sys/clock.h"

namespace kelo::controller {
namespace {

// OnInput takes a read shorter than this as proof that the socket is empty, so the same size must
// be used for the buffer and for that test.
constexpr std::size_t kReadChunk = 65536;
// What a connection may send ahead while one of its requests is handled.
constexpr std::size_t kMaxBufferedInput = kMaxClaimedLength + kFrameOverhead + 4096;

// Only asked about gatherers whose state is not kComplete, so every state without a text of its
// own reads as incomplete.
const char* FrameFault(FrameGatherer::State state) {
  switch (state) {
    case FrameGatherer::State::kBadSignature: return "bad signature";
    case FrameGatherer::State::kTooLong: return "claimed length too long";
    case FrameGatherer::State::kBadTrailer: return "bad trailer signature";
    default: return "incomplete";
  }
}

// An empty host means all local interfaces. Numeric text is converted directly; any other name
// goes through a resolver lookup, which blocks the calling thread, and the first address found is
// used.
std::optional<in_addr> ResolveIpv4(const std::string& host) {
  in_addr address{};
  if (host.empty()) {
    address.s_addr = htonl(INADDR_ANY);
    return address;
  }
  if (::inet_pton(AF_INET, host.c_str(), &address) == 1) return address;
  addrinfo hints{};
  // Restricting the lookup to IPv4 is what makes the cast to sockaddr_in below valid.
  hints.ai_family = AF_INET;
  addrinfo* found = nullptr;
  if (::getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || found == nullptr) return std::nullopt;
  address = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr;
  ::freeaddrinfo(found);
  return address;
}

// Asks the system for the port actually bound, which matters when the requested port is 0 and the
// system picks one. A failure gives 0.
int BoundPort(int fd) {
  sockaddr_in bound{};
  socklen_t length = sizeof bound;
  if (::getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &length) != 0) return 0;
  return ntohs(bound.sin_port);
}

// Returns a bound descriptor the caller owns, or -1 with nothing left open. A stream socket is
// also set listening; a datagram socket only needs the bind.
int OpenSocket(int type, const std::string& host, int port) {
  const std::optional<in_addr> address = ResolveIpv4(host);
  if (!address) return -1;
  // Non-blocking, because the accept and receive loops run until the socket has nothing more and
  // would otherwise hang the event loop. Close-on-exec keeps started programs from inheriting the
  // port.
  const int fd = ::socket(AF_INET, type | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  const int on = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in bind_to{};
  bind_to.sin_family = AF_INET;
  bind_to.sin_addr = *address;
  bind_to.sin_port = htons(static_cast<std::uint16_t>(port));
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&bind_to), sizeof bind_to) != 0 ||
      (type == SOCK_STREAM && ::listen(fd, SOMAXCONN) != 0)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// The address without the port, so that all connections of one host share one key for the waiting
// limit and the log limits.
std::string AddressText(const sockaddr_in& peer) {
  char text[INET_ADDRSTRLEN] = {};
  ::inet_ntop(AF_INET, &peer.sin_addr, text, sizeof text);
  return text;
}

std::string PeerText(const sockaddr_in& peer) { return AddressText(peer) + ":" + std::to_string(ntohs(peer.sin_port)); }

}  // namespace

// A socket watched by the event loop; the callbacks run on its thread.
//
// Stop takes the socket out of the loop's polling at once, so that its
// descriptor can be closed; the object itself stays until the loop can no
// longer be inside one of its callbacks (the loop may still be in the one
// that stopped it), and is silent meanwhile.
class CControllerServer::SocketSource : public wxEventLoopSourceHandler {
 public:
  // The source is created without ownership of the descriptor: whoever holds the descriptor closes
  // it, and only after Stop. Listening sockets pass no output callback.
  SocketSource(int fd, bool output, std::function<void()> on_input, std::function<void()> on_output)
      : on_input_(std::move(on_input)), on_output_(std::move(on_output)) {
    source_.reset(wxEventLoopBase::AddSourceForFD(
        fd, this, wxEVENT_SOURCE_INPUT | wxEVENT_SOURCE_EXCEPTION | (output ? wxEVENT_SOURCE_OUTPUT : 0)));
  }
  bool ok() const { return source_ != nullptr; }
  // Dropping the loop source ends the polling, and the empty pointer also silences the callbacks,
  // which test it first.
  void Stop() { source_.reset(); }
  void OnReadWaiting() override {
    if (source_) on_input_();
  }
  void OnWriteWaiting() override {
    if (source_ && on_output_) on_output_();
  }
  // An error condition goes to the input path, where the failing read reveals it and leads to the
  // close.
  void OnExceptionWaiting() override {
    if (source_) on_input_();
  }

 private:
  std::function<void()> on_input_;
  std::function<void()> on_output_;
  std::unique_ptr<wxEventLoopSource> source_;
};

struct CControllerServer::Connection {
  // kCode expects a request code or the start of a client check; kCheck and kMessage gather a
  // frame; kRaw expects unframed bytes. In kBusy a request is with its handler and further input
  // stays buffered. In kClosing input is dropped and the connection closes once its output is
  // sent.
  enum class Phase { kCode, kCheck, kMessage, kRaw, kBusy, kClosing };

  // The source goes before the descriptor is closed, as the loop must not poll a closed or reused
  // number. HandOver sets fd to -1 first so that the socket outlives this object.
  ~Connection() {
    source.reset();
    if (fd >= 0) ::close(fd);
  }

  std::uint64_t id = 0;
  int fd = -1;
  // The peer's address; `peer` adds its port.
  std::string address;
  std::string peer;
  // Neither passed the client check nor sent a code yet.
  bool waiting = true;
  Phase phase = Phase::kCode;
  FrameGatherer gatherer{0};
  std::size_t raw_limit = 0;
  // Its raw request is taken: later bytes are not read as codes.
  bool raw_taken = false;
  std::uint8_t code = 0;
  bool verified = false;
  // A connection gets one attempt at the check. After it, the frame's first signature byte is read
  // as an ordinary request code.
  bool check_tried = false;
  Bytes nonce;
  Bytes input;
  Bytes output;
  // How much of the output is already sent; both are reset together once everything has gone, so
  // the unsent part is always what lies from here to the end.
  std::size_t output_sent = 0;
  // One tick count shared by the phases. CheckDeadlines looks at the phase before acting on it, so
  // a busy connection, or an idle one that is no longer waiting, has no time limit even when this
  // has passed.
  std::uint64_t deadline = 0;
  bool watching_output = false;
  std::unique_ptr<SocketSource> source;
};

CControllerServer::CControllerServer(ServerCallbacks callbacks, std::optional<Bytes> client_key,
                                     PeerLogLimits limits)
    : callbacks_(std::move(callbacks)),
      client_key_(std::move(client_key)),
      peer_lines_(limits, [this](const std::string& line) { callbacks_.log(line); }) {}

// Lines caused by a peer pass through the per-address limiter, so one noisy address cannot fill
// the log. Its windows are closed by CheckDeadlines.
void CControllerServer::LogAbout(const std::string& address, const std::string& line) {
  peer_lines_.Log(address, line, GetTickCount64());
}

// Destroys the connections directly instead of through Close, so no count or close callbacks are
// made during destruction.
CControllerServer::~CControllerServer() {
  connections_.clear();
  StopTcp();
  StopUdp();
  ReleaseRetired();
}

// Must not run inside a socket callback, since it may destroy the very handler that is executing.
void CControllerServer::ReleaseRetired() {
  retired_connections_.clear();
  retired_sources_.clear();
}

// Stops the source before closing the descriptor and keeps the stopped object for ReleaseRetired.
// A caller that wants the socket kept open passes a variable holding -1 instead of the real
// descriptor.
void CControllerServer::Retire(std::unique_ptr<SocketSource> source, int& fd) {
  if (source) {
    source->Stop();
    retired_sources_.push_back(std::move(source));
  }
  if (fd >= 0) ::close(fd);
  fd = -1;
}

// Ends only the listening; connections already accepted go on. Clearing the resume time also
// cancels a pause in progress.
void CControllerServer::StopTcp() {
  Retire(std::move(tcp_source_), tcp_fd_);
  tcp_port_ = 0;
  accept_resumes_at_ = 0;
}

void CControllerServer::StopUdp() {
  Retire(std::move(udp_source_), udp_fd_);
  udp_port_ = 0;
}

// The output parameters are written only on success, so after a failed start the members stay as
// the preceding stop left them.
bool CControllerServer::Listen(int type, const std::string& host, int port, std::function<void()> on_input,
                               int& fd_out, int& port_out, std::unique_ptr<SocketSource>& source_out) {
  const int fd = OpenSocket(type, host, port);
  if (fd < 0) return false;
  auto source = std::make_unique<SocketSource>(fd, false, std::move(on_input), nullptr);
  if (!source->ok()) {
    ::close(fd);
    return false;
  }
  fd_out = fd;
  port_out = BoundPort(fd);
  source_out = std::move(source);
  return true;
}

bool CControllerServer::StartTcp(const std::string& host, int port) {
  StopTcp();
  if (!Listen(SOCK_STREAM, host, port, [this] { OnAccept(); }, tcp_fd_, tcp_port_, tcp_source_)) return false;
  // The first successful start with no port announced yet fixes the one given in discovery
  // answers. Starting again on another port does not change it.
  if (announced_port_ == 0) announced_port_ = tcp_port_;
  return true;
}

// OnUdpInput passes udp_host_ and udp_port_ back in here. The port is taken by value, so it
// survives StopUdp setting the member to 0.
bool CControllerServer::StartUdp(const std::string& host, int port) {
  StopUdp();
  udp_host_ = host;
  return Listen(SOCK_DGRAM, host, port, [this] { OnUdpInput(); }, udp_fd_, udp_port_, udp_source_);
}

// Reads until no datagram is left, and answers each one whatever it contains. Bytes beyond
// kDiscoveryReadLength are cut off by the read.
void CControllerServer::OnUdpInput() {
  for (;;) {
    if (udp_fd_ < 0) return;
    std::uint8_t datagram[kDiscoveryReadLength];
    sockaddr_in peer{};
    socklen_t peer_length = sizeof peer;
    const ssize_t got =
        ::recvfrom(udp_fd_, datagram, sizeof datagram, 0, reinterpret_cast<sockaddr*>(&peer), &peer_length);
    if (got < 0) return;
    const std::string address = AddressText(peer);
    LogAbout(address, DiscoveryLogLine(address, ntohs(peer.sin_port),
                                       std::span<const std::uint8_t>(datagram, static_cast<std::size_t>(got))));
    const std::string answer = DiscoveryAnswer(announced_port_);
    ::sendto(udp_fd_, answer.data(), answer.size(), MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&peer),
             peer_length);
    // The socket is replaced after a run of datagrams. A replacement leaves the counter at 1, so
    // with a limit of 3 the next datagrams see 1, 2, 3 and 4, and the fourth triggers the next
    // replacement.
    const bool recreate = discovery_counter_ > kDiscoveryRecreateAfter;
    if (recreate) discovery_counter_ = 0;
    ++discovery_counter_;
    if (recreate) {
      ++udp_recreations_;
      StartUdp(udp_host_, udp_port_);
      // StartUdp has retired the source whose callback is running; the new socket reports its own
      // datagrams, so this loop ends.
      return;
    }
  }
}

// Takes the whole backlog in one call. Running out of descriptors pauses accepting; other errors,
// an empty backlog among them, just end the loop until the next callback.
void CControllerServer::OnAccept() {
  for (;;) {
    sockaddr_in peer{};
    socklen_t peer_length = sizeof peer;
    const int fd = ::accept4(tcp_fd_, reinterpret_cast<sockaddr*>(&peer), &peer_length, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) {
      if (errno == EMFILE || errno == ENFILE) PauseAccepting();
      return;
    }
    // Told once the wait is over: while no descriptor is free the log's
    // file cannot be opened either.
    if (accept_paused_) callbacks_.log(Tr("New connections waited while no descriptor was free"));
    accept_paused_ = false;
    auto connection = std::make_unique<Connection>();
    connection->id = next_id_++;
    connection->fd = fd;
    connection->address = AddressText(peer);
    connection->peer = PeerText(peer);
    connection->nonce = MakeNonce().value_or(Bytes());
    connection->deadline = GetTickCount64() + kWaitingTimeoutMs;
    // Runs before the newcomer is counted or stored, so it can never be picked as the one to
    // close.
    MakeRoomFor(connection->address);
    Connection& added = *connection;
    connections_[added.id] = std::move(connection);
    ++waiting_per_address_[added.address];
    ++waiting_;
    LogAbout(added.address, Tr("New client connection accepted"));
    callbacks_.client_count_changed(client_count());
    // The watch must exist before the nonce is flushed, because a full send buffer makes Flush
    // switch this watch to output.
    Watch(added, false);
    const Bytes frame = EncodeFrame(added.nonce);
    added.output.insert(added.output.end(), frame.begin(), frame.end());
    Flush(added);
  }
}

// Without a free descriptor the connection stays in the backlog and the
// listening socket stays ready, so a watch on it would call back at once,
// again and again. The watch rests instead until the deadline check after
// the pause takes it up again.
void CControllerServer::PauseAccepting() {
  // Keeps tcp_fd_ open through the pause, so clients still queue in the backlog and only the watch
  // is retired.
  int no_fd = -1;
  Retire(std::move(tcp_source_), no_fd);
  accept_resumes_at_ = GetTickCount64() + kAcceptPauseMs;
  accept_paused_ = true;
}

// Runs from CheckDeadlines, so a pause lasts at least kAcceptPauseMs and ends at the first check
// after it. Clients still in the backlog raise the new watch at once.
void CControllerServer::ResumeAccepting() {
  accept_resumes_at_ = 0;
  if (tcp_fd_ < 0) return;
  tcp_source_ = std::make_unique<SocketSource>(tcp_fd_, false, [this] { OnAccept(); }, nullptr);
  // With the source not made the socket is left, as at a failed start.
  if (!tcp_source_->ok()) callbacks_.log(Tr("Could not listen at the specified port!"));
}

// The oldest connection still waiting, of the address or of any, makes
// room: a flood of silent connections then costs only its own oldest ones,
// and a client that says who it is at once is served.
void CControllerServer::MakeRoomFor(const std::string& address) {
  const auto of_address = waiting_per_address_.find(address);
  const bool address_full = of_address != waiting_per_address_.end() && of_address->second >= kMaxWaitingPerAddress;
  // With a per-address limit of 4 and 4 waiting, one is released and the newcomer makes it 4
  // again. A full address gives up one of its own connections; only the overall limit lets another
  // address lose one.
  if (!address_full && waiting_ < kMaxWaiting) return;
  // Ids grow with each accept, so finding the oldest relies on this walk going in id order; the
  // first match is taken.
  for (const auto& [id, connection] : connections_) {
    if (!connection->waiting || (address_full && connection->address != address)) continue;
    LogAbout(connection->address,
             TrFormat("Too many connections without a request; closed the oldest from %s", {connection->peer}));
    // The place is freed in the counts now, although the connection itself is removed only when
    // its callback runs.
    StopWaiting(*connection);
    // Closed in its own callback, which the shut socket raises at once.
    connection->phase = Connection::Phase::kClosing;
    connection->input.clear();
    ::shutdown(connection->fd, SHUT_RDWR);
    return;
  }
}

// The flag makes repeated calls harmless, so each connection is subtracted once however it stops
// waiting. Entries that reach 0 are erased, which keeps the map from growing with every address
// ever seen.
void CControllerServer::StopWaiting(Connection& connection) {
  if (!connection.waiting) return;
  connection.waiting = false;
  --waiting_;
  const auto of_address = waiting_per_address_.find(connection.address);
  if (of_address != waiting_per_address_.end() && --of_address->second <= 0) waiting_per_address_.erase(of_address);
}

// Replaces the source to change the watched events, keeping the descriptor. It may run inside the
// old source's callback, which is why that one is retired and not destroyed.
void CControllerServer::Watch(Connection& connection, bool output) {
  int no_fd = -1;
  Retire(std::move(connection.source), no_fd);
  // The callbacks carry the id and look the connection up again, so a late call for a closed one
  // finds nothing.
  const std::uint64_t id = connection.id;
  connection.source = std::make_unique<SocketSource>(
      connection.fd, output, [this, id] { OnInput(id); }, [this, id] { OnOutput(id); });
  connection.watching_output = output;
}

bool CControllerServer::IsConnected(std::uint64_t connection) const {
  const auto found = connections_.find(connection);
  return found != connections_.end() && found->second->phase != Connection::Phase::kClosing;
}

// Collects what the socket holds, then lets Process split it. Input of a closing connection, or
// after a raw request was taken, is still read but thrown away, so that the level-triggered watch
// does not keep firing.
void CControllerServer::OnInput(std::uint64_t id) {
  const auto found = connections_.find(id);
  if (found == connections_.end()) return;
  Connection& connection = *found->second;
  std::uint8_t chunk[kReadChunk];
  for (;;) {
    const ssize_t got = ::recv(connection.fd, chunk, sizeof chunk, 0);
    if (got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
      // What came before the end is taken first.
      Process(connection);
      // Processing the last bytes may already have closed the connection, for instance by a
      // refusal.
      if (connections_.find(id) == connections_.end()) return;
      const bool mid_message =
          connection.phase == Connection::Phase::kMessage || connection.phase == Connection::Phase::kCheck;
      Close(id, mid_message ? TrFormat("Connection from %s lost in the message of request %s",
                                       {connection.peer, std::to_string(connection.code)})
                            : std::string());
      return;
    }
    if (got < 0) break;
    if (connection.phase != Connection::Phase::kClosing && !connection.raw_taken) {
      connection.input.insert(connection.input.end(), chunk, chunk + got);
      // Tested after every chunk and before Process runs, so everything read in one burst counts,
      // not only what waits behind a busy request.
      if (connection.input.size() > kMaxBufferedInput) {
        Close(id, TrFormat("Too much input from %s while its request is handled", {connection.peer}));
        return;
      }
    }
    // A short read emptied the socket: the loop's watch is level-triggered
    // and calls again for what comes later (its end among it), so a read
    // that would only find nothing is saved on every request.
    if (static_cast<std::size_t>(got) < sizeof chunk) break;
  }
  Process(connection);
}

// Consumes the buffer as far as the phase allows. If codes A and B arrive together and A has no
// message, A is queued, the phase becomes kBusy, and B stays in the buffer until Rearm calls here
// again. One request per connection is thus handled at a time, in order.
void CControllerServer::Process(Connection& connection) {
  const std::uint64_t id = connection.id;
  std::size_t used = 0;
  while (used < connection.input.size()) {
    const Connection::Phase phase = connection.phase;
    if (phase == Connection::Phase::kBusy || phase == Connection::Phase::kClosing) break;
    if (phase == Connection::Phase::kCode) {
      const std::uint8_t byte = connection.input[used++];
      // A refusal has emptied the input and may have closed the connection, so the erase at the
      // end must not run.
      if (!ProcessByte(connection, byte)) return;
      continue;
    }
    if (phase == Connection::Phase::kRaw) {
      used += TakeRaw(connection, std::span<const std::uint8_t>(connection.input).subspan(used));
      break;
    }
    used += connection.gatherer.Feed(std::span<const std::uint8_t>(connection.input).subspan(used));
    if (connection.gatherer.Done()) {
      HandleGathered(connection);
      if (connections_.find(id) == connections_.end()) return;
    }
  }
  connection.input.erase(connection.input.begin(), connection.input.begin() + static_cast<std::ptrdiff_t>(used));
}

// Decides what one byte in kCode starts, and returns false when the connection was refused. The
// tests go from refusal to form: internal codes, codes needing the check, raw requests, framed
// messages, and last the codes that stand alone.
bool CControllerServer::ProcessByte(Connection& connection, std::uint8_t byte) {
  const std::string code_text = std::to_string(byte);
  if (!connection.verified && !connection.check_tried && byte == kFrameSignature[0]) {
    connection.check_tried = true;
    connection.phase = Connection::Phase::kCheck;
    connection.gatherer = FrameGatherer(kProofLength);
    // The signature byte has already left the buffer, so it is handed to the gatherer here;
    // otherwise the frame would lack its start.
    connection.gatherer.Feed(std::span<const std::uint8_t>(&byte, 1));
    connection.deadline = GetTickCount64() + kMessageTimeoutMs;
    return true;
  }
  StopWaiting(connection);
  if (IsInternalCode(byte)) {
    Refuse(connection, TrFormat("Refused internal request %s from %s", {code_text, connection.peer}));
    return false;
  }
  if (NeedsClientCheck(byte) && !connection.verified) {
    Refuse(connection, TrFormat("Refused request %s from %s without client check", {code_text, connection.peer}));
    return false;
  }
  connection.code = byte;
  if (const std::optional<std::size_t> limit = RawReadLimit(byte)) {
    connection.phase = Connection::Phase::kRaw;
    connection.raw_limit = *limit;
    connection.deadline = GetTickCount64() + kMessageTimeoutMs;
    return true;
  }
  if (const std::optional<std::size_t> limit = MessageLimit(byte)) {
    connection.phase = Connection::Phase::kMessage;
    connection.gatherer = FrameGatherer(*limit);
    connection.deadline = GetTickCount64() + kMessageTimeoutMs;
    return true;
  }
  // The phase is set before the request is queued, so the bytes that follow already count as
  // belonging to the next request.
  connection.phase = Connection::Phase::kBusy;
  callbacks_.queue_request(ClientRequest{byte, connection.id, {}, false});
  return true;
}

// Called when the gatherer is done, with a complete frame or a fault. A failed check ends in a
// refusal and a bad message frame in a close without an answer.
void CControllerServer::HandleGathered(Connection& connection) {
  const FrameGatherer& gathered = connection.gatherer;
  if (connection.phase == Connection::Phase::kCheck) {
    // Without a configured client key every check fails. The proof is tested against the nonce
    // sent to this very connection, so one made for another nonce does not pass.
    const bool valid = gathered.state() == FrameGatherer::State::kComplete && client_key_ &&
                       gathered.claimed_length() == kProofLength &&
                       IsValidProof(*client_key_, connection.nonce, gathered.kept());
    if (!valid) {
      Refuse(connection, TrFormat("Refused client check from %s", {connection.peer}));
      return;
    }
    connection.verified = true;
    StopWaiting(connection);
    connection.phase = Connection::Phase::kCode;
    return;
  }
  if (gathered.state() != FrameGatherer::State::kComplete) {
    Close(connection.id, TrFormat("Bad frame for request %s from %s: %s", {std::to_string(connection.code),
                                                                          connection.peer, FrameFault(gathered.state())}));
    return;
  }
  connection.phase = Connection::Phase::kBusy;
  callbacks_.queue_request(ClientRequest{connection.code, connection.id, gathered.KeptText(), true});
}

// Each byte travels as one UTF-16 unit of the same value, so the handler
// sees the bytes as they came.
std::size_t CControllerServer::TakeRaw(Connection& connection, std::span<const std::uint8_t> input) {
  const std::span<const std::uint8_t> taken = input.first(std::min(input.size(), connection.raw_limit));
  connection.phase = Connection::Phase::kBusy;
  connection.raw_taken = true;
  callbacks_.queue_request(ClientRequest{connection.code, connection.id, std::u16string(taken.begin(), taken.end()), true});
  return input.size();
}

// A handler's answer to a code it does not know. A verified connection is only logged about and
// keeps its phase, so it reads the next code only after Rearm.
void CControllerServer::UnknownCode(std::uint64_t id, const std::string& line) {
  const auto found = connections_.find(id);
  if (found == connections_.end()) return;
  Connection& connection = *found->second;
  LogAbout(connection.address, line);
  // Before the check a peer has said nothing it may be taken at: what it
  // sends next is no more likely to be a request.
  if (!connection.verified) Refuse(connection, std::string());
}

// Queues the refusal word and closes once it is out. Flush may close within this call, so callers
// must stop working on the connection afterwards.
void CControllerServer::Refuse(Connection& connection, const std::string& reason) {
  if (!reason.empty()) LogAbout(connection.address, reason);
  connection.phase = Connection::Phase::kClosing;
  connection.input.clear();
  const Bytes frame = EncodeTextFrame(kRefusalWord);
  connection.output.insert(connection.output.end(), frame.begin(), frame.end());
  Flush(connection);
}

// Returns false only when the id is unknown. True means queued: the send may still be pending or
// may have failed and closed the connection.
bool CControllerServer::SendText(std::uint64_t id, std::u16string_view text) {
  const auto found = connections_.find(id);
  if (found == connections_.end()) return false;
  const Bytes frame = EncodeTextFrame(text);
  found->second->output.insert(found->second->output.end(), frame.begin(), frame.end());
  Flush(*found->second);
  return true;
}

bool CControllerServer::SendRawAndClose(std::uint64_t id, const Bytes& bytes) {
  const auto found = connections_.find(id);
  if (found == connections_.end()) return false;
  Connection& connection = *found->second;
  // Setting the phase first makes Flush close the connection as soon as the last byte is sent,
  // even within this call.
  connection.phase = Connection::Phase::kClosing;
  connection.deadline = GetTickCount64() + kRawAnswerTimeoutMs;
  connection.output.insert(connection.output.end(), bytes.begin(), bytes.end());
  Flush(connection);
  return true;
}

void CControllerServer::OnOutput(std::uint64_t id) {
  const auto found = connections_.find(id);
  if (found != connections_.end()) Flush(*found->second);
}

// Sends as much as the socket takes. The rest waits for an output watch, and a hard error closes
// the connection. After the last byte a closing connection is closed too.
void CControllerServer::Flush(Connection& connection) {
  while (connection.output_sent < connection.output.size()) {
    const ssize_t sent = ::send(connection.fd, connection.output.data() + connection.output_sent,
                                connection.output.size() - connection.output_sent, MSG_NOSIGNAL);
    if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
      if (!connection.watching_output) Watch(connection, true);
      return;
    }
    if (sent < 0) {
      // The Connection stays allocated in the retired list, so references held further up the call
      // stack remain valid until the next CheckDeadlines.
      Close(connection.id, "");
      return;
    }
    connection.output_sent += static_cast<std::size_t>(sent);
  }
  connection.output.clear();
  connection.output_sent = 0;
  if (connection.phase == Connection::Phase::kClosing) {
    Close(connection.id, "");
    return;
  }
  // An idle socket is almost always writable, so leaving the output watch on would wake the loop
  // without end.
  if (connection.watching_output) Watch(connection, false);
}

// Ends a request and reads on. Outside kBusy it does nothing, so a late call cannot disturb a
// closing connection or a message being gathered.
void CControllerServer::Rearm(std::uint64_t id) {
  const auto found = connections_.find(id);
  if (found == connections_.end() || found->second->phase != Connection::Phase::kBusy) return;
  found->second->phase = Connection::Phase::kCode;
  Process(*found->second);
}

// Gives the socket to the caller, who then owns and closes it; it is returned in blocking mode. An
// unknown or closing connection gives -1. The caller reports the end with ClientLeft, which takes
// back the handed_over_ count.
int CControllerServer::HandOver(std::uint64_t id) {
  const auto found = connections_.find(id);
  if (found == connections_.end() || found->second->phase == Connection::Phase::kClosing) return -1;
  std::unique_ptr<Connection> connection = std::move(found->second);
  connections_.erase(found);
  StopWaiting(*connection);
  const int fd = connection->fd;
  // Copied before the connection is destroyed, because its output buffer goes with it.
  const Bytes pending(connection->output.begin() + static_cast<std::ptrdiff_t>(connection->output_sent),
                      connection->output.end());
  connection->fd = -1;
  // Handlers run from posted calls, never inside this source's callback.
  connection.reset();
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  // What the loop had not sent yet goes first.
  for (std::size_t sent = 0; sent < pending.size();) {
    const ssize_t wrote = ::send(fd, pending.data() + sent, pending.size() - sent, MSG_NOSIGNAL);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) break;
    sent += static_cast<std::size_t>(wrote);
  }
  ++handed_over_;
  return fd;
}

void CControllerServer::ClientLeft() {
  if (handed_over_ > 0) --handed_over_;
  callbacks_.client_count_changed(client_count());
}

void CControllerServer::Close(std::uint64_t id, const std::string& reason) {
  const auto found = connections_.find(id);
  if (found == connections_.end()) return;
  if (!reason.empty()) LogAbout(found->second->address, reason);
  LogAbout(found->second->address, Tr("Deleting socket."));
  std::unique_ptr<Connection> closed = std::move(found->second);
  // Removed from the map before the callbacks run, so code they call finds the id gone and a
  // second Close does nothing.
  connections_.erase(found);
  StopWaiting(*closed);
  // Out of the loop's polling and its descriptor closed now: a socket whose
  // peer has gone stays ready, and a loop that polls it on never idles.
  Retire(std::move(closed->source), closed->fd);
  retired_connections_.push_back(std::move(closed));
  callbacks_.client_count_changed(client_count());
  if (callbacks_.connection_closed) callbacks_.connection_closed(id);
}

void CControllerServer::CheckDeadlines() {
  // Called from a timer, never from inside a socket's callback.
  ReleaseRetired();
  const std::uint64_t now = GetTickCount64();
  peer_lines_.EndWindows(now);
  if (accept_resumes_at_ != 0 && now >= accept_resumes_at_) ResumeAccepting();
  // Collected first and acted on afterwards, because Close erases from the map being walked.
  std::vector<std::pair<std::uint64_t, std::string>> overdue;
  std::vector<std::uint64_t> unanswered;
  for (const auto& [id, connection] : connections_) {
    if (now < connection->deadline) continue;
    const Connection::Phase phase = connection->phase;
    if (phase == Connection::Phase::kCode && connection->waiting)
      overdue.emplace_back(id, TrFormat("No request from %s within %s s",
                                        {connection->peer, std::to_string(kWaitingTimeoutMs / 1000)}));
    if (phase == Connection::Phase::kMessage || phase == Connection::Phase::kCheck)
      overdue.emplace_back(id, TrFormat("No message for request %s from %s within 5 s",
                                        {std::to_string(connection->code), connection->peer}));
    // A raw answer the peer does not take in time is given up.
    if (phase == Connection::Phase::kClosing && connection->raw_taken) overdue.emplace_back(id, std::string());
    if (phase == Connection::Phase::kRaw) unanswered.push_back(id);
  }
  for (const auto& [id, reason] : overdue) Close(id, reason);
  // A raw request that brought nothing leaves the connection as it was.
  for (const std::uint64_t id : unanswered) {
    // Looked up again, since closing the overdue ones runs callbacks in between.
    const auto found = connections_.find(id);
    if (found == connections_.end()) continue;
    found->second->phase = Connection::Phase::kCode;
    Process(*found->second);
  }
}

}  // namespace kelo::controller
