// CControllerServer: the TCP server and the UDP discovery socket of the
// controller, on the event loop (wxBase: a source per socket).
//
// Every connection gathers its bytes in its own state as they arrive; a
// request is handed on only once its code byte and, for the codes that carry
// one, its whole framed message are there, so no handler waits inside the
// loop. A connection first gets the nonce of the client check. While one of
// its requests is queued or handled, what else it sends waits in its state.
//
// A code whose peer sends raw text (the ERP's request) takes the bytes of
// the first read that brings any, up to its limit, within 5 s; what comes
// after them is dropped. When nothing comes in time the connection reads its
// next code.
//
// A connection that says nothing is closed after kWaitingTimeoutMs, and
// the oldest silent ones make room when there are too many (see below).
//
// A connection is closed, with one logged line, when it claims a message
// longer than 131072 bytes, sends a bad signature, leaves a code's message
// missing for 5 s, sends an internal code or a code that needs the client
// check without it, sends a code without a handler before the check, or
// sends a wrong proof; refusals get the refusal word first.
//
// Every line about a connection or a discovery datagram is a line about
// its peer's address, and those of one address are capped per window of
// time (CPeerLogLimit): one peer cannot wipe the log.
//
// Runs on the event loop's thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "programs/kelocontroller/core/client_request.h"
#include "programs/kelocontroller/core/peer_log_limit.h"
#include "kits/companion/wire/framing.h"

namespace kelo::controller {

struct ServerCallbacks {
  std::function<void(ClientRequest)> queue_request;
  // One log line, without time stamp and without line end.
  std::function<void(const std::string&)> log;
  std::function<void(int)> client_count_changed;
  // A connection the loop served is closed; not for one handed over.
  std::function<void(std::uint64_t)> connection_closed;
};

class CControllerServer {
 public:
  static constexpr std::uint64_t kMessageTimeoutMs = 5000;
  static constexpr std::uint64_t kRawAnswerTimeoutMs = 2000;
  // Answers after which the UDP socket is made anew: the 15th, then every
  // 14th.
  static constexpr int kDiscoveryRecreateAfter = 13;
  // A connection that has neither passed the client check nor sent a code
  // is closed after this time. Of such connections each peer address may
  // hold this many, and all together that many; beyond, the oldest is
  // closed. Connections that passed the check or sent a code are kept.
  static constexpr std::uint64_t kWaitingTimeoutMs = 10000;
  static constexpr int kMaxWaitingPerAddress = 256;
  static constexpr int kMaxWaiting = 512;
  // How long accepting rests when the process has no descriptor free.
  static constexpr std::uint64_t kAcceptPauseMs = 1000;

  // The client key: none makes every code that needs the check refused.
  CControllerServer(ServerCallbacks callbacks, std::optional<Bytes> client_key, PeerLogLimits limits = {});
  ~CControllerServer();
  CControllerServer(const CControllerServer&) = delete;
  CControllerServer& operator=(const CControllerServer&) = delete;

  // Listens on the host (an IPv4 address or name; empty: every interface)
  // and port; a port of 0 takes a free one. False when it cannot listen;
  // the previous socket is gone either way.
  bool StartTcp(const std::string& host, int port);
  bool StartUdp(const std::string& host, int port);
  void StopTcp();
  void StopUdp();
  // The ports bound, 0 when none.
  int tcp_port() const { return tcp_port_; }
  int udp_port() const { return udp_port_; }
  // The port the discovery answer names.
  void SetAnnouncedPort(int port) { announced_port_ = port; }
  int client_count() const { return static_cast<int>(connections_.size()) + handed_over_; }
  int udp_recreations() const { return udp_recreations_; }

  // Sends the text as one framed message on the connection; false when it
  // is gone.
  bool SendText(std::uint64_t connection, std::u16string_view text);
  // Sends the bytes as they are and closes the connection once they are
  // out, or after 2 s when the peer takes none; false when it is gone.
  bool SendRawAndClose(std::uint64_t connection, const Bytes& bytes);
  // The request of the connection is done: it reads its next code.
  void Rearm(std::uint64_t connection);
  // The connection sent a code that nothing handles: the line is logged as
  // one about its peer, and a connection that has not passed the client
  // check is refused and closed.
  void UnknownCode(std::uint64_t connection, const std::string& line);
  bool IsConnected(std::uint64_t connection) const;
  // Takes the connection out of the loop's care, its output sent first:
  // its descriptor for a send thread, which closes it; -1 when it is gone.
  // The client stays counted until ClientLeft.
  int HandOver(std::uint64_t connection);
  void ClientLeft();

  // Closes connections whose message is overdue and frees what closed
  // sockets left; the owner calls it periodically from a timer.
  void CheckDeadlines();

 private:
  struct Connection;
  class SocketSource;

  bool Listen(int type, const std::string& host, int port, std::function<void()> on_input, int& fd_out,
              int& port_out, std::unique_ptr<SocketSource>& source_out);
  void OnAccept();
  void OnUdpInput();
  void OnInput(std::uint64_t id);
  void OnOutput(std::uint64_t id);
  void Process(Connection& connection);
  // False when the connection was closed.
  bool ProcessByte(Connection& connection, std::uint8_t byte);
  void HandleGathered(Connection& connection);
  // The bytes used of the input.
  std::size_t TakeRaw(Connection& connection, std::span<const std::uint8_t> input);
  void Refuse(Connection& connection, const std::string& reason);
  void Close(std::uint64_t id, const std::string& reason);
  void LogAbout(const std::string& address, const std::string& line);
  void Flush(Connection& connection);
  void Watch(Connection& connection, bool output);
  void MakeRoomFor(const std::string& address);
  void PauseAccepting();
  void ResumeAccepting();
  void StopWaiting(Connection& connection);
  // Stops the source and closes the descriptor (set to -1) at once; the
  // source's object is freed by ReleaseRetired, outside every callback.
  void Retire(std::unique_ptr<SocketSource> source, int& fd);
  void ReleaseRetired();

  ServerCallbacks callbacks_;
  std::optional<Bytes> client_key_;
  CPeerLogLimit peer_lines_;
  int tcp_fd_ = -1;
  int udp_fd_ = -1;
  int tcp_port_ = 0;
  int udp_port_ = 0;
  int announced_port_ = 0;
  std::string udp_host_;
  int discovery_counter_ = 0;
  int udp_recreations_ = 0;
  std::unique_ptr<SocketSource> tcp_source_;
  std::unique_ptr<SocketSource> udp_source_;
  // While accepting rests: when it is taken up again; else 0.
  std::uint64_t accept_resumes_at_ = 0;
  // Accepting rested since the last connection accepted.
  bool accept_paused_ = false;
  std::uint64_t next_id_ = 1;
  std::map<std::uint64_t, std::unique_ptr<Connection>> connections_;
  // Connections that have not said who they are, per peer address.
  std::map<std::string, int> waiting_per_address_;
  int waiting_ = 0;
  std::vector<std::unique_ptr<Connection>> retired_connections_;
  std::vector<std::unique_ptr<SocketSource>> retired_sources_;
  int handed_over_ = 0;
};

}  // namespace kelo::controller
