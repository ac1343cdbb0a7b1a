// CComCommunicationSocket: the TCP socket transport. One worker thread owns
// the connection and the protocol object: it creates the protocol from the
// connection's class (property 6), gives it the protocol parameters and the
// device's host, and calls Process after every read and on ticks at most
// 100 ms apart, never two calls at once. It connects when the protocol has
// a request to send (or at once, in the modes that hold their connection),
// writes what Process returns in Out, and hands what it returns in Result
// to the parser through the parser cache, in order: the protocol is a stage
// of the chunk path, a read is copied once into the array the protocol
// takes (or, without a protocol, the parser gets) and the protocol's answer
// moves on in its own array. A close by the peer is
// told to the protocol (it never ends a framed body by itself) and the next
// request connects again; a connection that the protocol keeps alive is
// reused. A protocol that answers kProtocolResultDropLink has the
// connection ended once its output is written (a held one is made again
// after the reconnect delay); it learns the port after the host (hint
// kProtocolHintPort), and what it answers to kProtocolHintClosing is
// written before the transport closes an open connection on stop. Without a protocol every read goes to the parser as
// it is.
//
// Bounds: reads of 64 KiB; a peer that sends more than the receive cap
// since the last request is cut off; the parser cache refuses what passes
// its own bound.
//
// Threads: Start, Stop, Send, Control and Configure come from the client;
// the worker does everything else and owns the parameters, the connection
// and the protocol while it runs. lock_ guards the send queue and the stop
// and drop requests, message_lock_ the last log line.
#pragma once

#include <deque>
#include <string>
#include <thread>

#include "platform/base/mutex.h"
#include "platform/contracts/protocol_interfaces.h"
#include "platform/contracts/transport_interfaces.h"
#include "platform/corelib/system/uptime.h"
#include "platform/atl/cstring.h"
#include "platform/com/com_ptr.h"
#include "transports/framework/array_chunk.h"
#include "transports/framework/com_communication.h"
#include "transports/framework/protocol_message.h"
#include "transports/framework/protocol_stage.h"
#include "transports/framework/trace_file.h"
#include "transports/socket/socket_link.h"
#include "transports/socket/socket_parameters.h"

namespace kelo::socket_transport {

struct ICommunicationSocket : kelo::transports::ICommunication {
  KELO_IID(0x5D0C3B8E, 0x2A71, 0x4F6B, 0x9C, 0x13, 0x7E, 0x44, 0xB1, 0x0A, 0x6D, 0x52);
  using Base = kelo::transports::ICommunication;
};

class CComCommunicationSocket : public transports::CComCommunication {
 public:
  static constexpr char kTraceName[] = "TraceTcp.bin";
  static constexpr DWORD kTickMs = 100;
  static constexpr size_t kReadChunk = 64 * 1024;
  static constexpr size_t kDefaultReceiveCap = 96u * 1024 * 1024;
  static constexpr DWORD kDefaultReconnectDelay = 2000;
  // Calls of Process without new bytes after a read, while each hands out
  // a result (a chunked answer moves one chunk a call).
  static constexpr int kMaxFollowUpCalls = 4096;

  explicit CComCommunicationSocket(transports::CCommunicationEvents* events);
  ~CComCommunicationSocket() override;

  HRESULT StartTransport() override;
  HRESULT StopTransport() override;
  // Queues the bytes for the worker; S_OK once queued.
  HRESULT Send(const VARIANT& data) override;
  // kHintReconnect drops the connection once what was sent before is
  // written; the next request connects again (a server waits for the
  // device to connect again).
  HRESULT Control(const VARIANT& hint, const VARIANT& in, VARIANT* out) override;

  // For tests: the receive cap and the pause before a held connection is
  // made again.
  void SetReceiveCap(size_t bytes) { receive_cap_ = bytes; }
  void SetReconnectDelay(DWORD ms) { reconnect_delay_ = ms; }
  // The class whose defaults WriteParameters writes (before any call).
  void SetClassDefaults(const SocketClassDefaults& defaults) { defaults_ = defaults; }

 protected:
  HRESULT ApplyParameters(kelo::store::CKeloStoreDevice* device) override;
  HRESULT WriteDefaultParameters(kelo::store::CKeloStoreDevice* device) override;
  HRESULT Write(const BYTE* bytes, ULONG length) override;

 private:
  void Run();
  void CreateProtocol();
  bool OpenListener();
  void Accept();
  bool Connect();
  void ReadAvailable();
  void OnPeerClosed();
  // Process with the read (none for a tick), then without new bytes while
  // each call hands out data.
  void RunProtocol(const transports::ArrayChunk& input);
  void RunProtocolSteps(const transports::ArrayChunk& input);
  // Writes the protocol's device message when it changed; takes back only
  // what it wrote.
  void ShowProtocolMessage();
  void SendOutput(const VARIANT& output);
  // Stamps the chunk and queues it for the parser.
  void HandOver(transports::ArrayChunk chunk);
  void Deliver(const BYTE* bytes, size_t length);
  void WriteQueued();
  bool WriteToPeer(const std::string& bytes);
  bool StopRequested();
  void Wake();
  void Trace(const std::string& text);
  void SetOwnLinkState(ULONG state);

  // Worker only (set before it starts, read after it ended).
  SocketParameters parameters_;
  CSocketLink link_;
  int listen_fd_ = -1;
  transports::ProtocolStage protocol_;
  size_t received_ = 0;
  ULONGLONG reconnect_at_ = 0;
  transports::CTraceFile trace_;
  kelo::corelib::CUptime uptime_;
  kelo::Mutex message_lock_;
  std::string last_message_ KELO_GUARDED_BY(message_lock_);
  ULONG own_link_state_ = 0;
  transports::ProtocolMessage protocol_message_;
  bool cache_full_reported_ = false;
  size_t receive_cap_ = kDefaultReceiveCap;
  DWORD reconnect_delay_ = kDefaultReconnectDelay;
  SocketClassDefaults defaults_ = kTcpDefaults;

  kelo::Mutex lock_;
  // What the worker writes, in order; a drop of the link takes its place
  // in the order, so that what was sent before it (an acknowledgement the
  // device waits for) is written first, and what was sent after it never
  // goes out on the dropped connection.
  struct Outgoing {
    std::string bytes;
    bool drop_link = false;
  };
  std::deque<Outgoing> sends_ KELO_GUARDED_BY(lock_);
  bool stop_ KELO_GUARDED_BY(lock_) = false;
  // Sends are taken from the start of the transport to its stop; the
  // worker thread's handle is not read here, as other threads send while
  // the starting thread still assigns it.
  bool taking_sends_ KELO_GUARDED_BY(lock_) = false;

  int wake_fd_ = -1;
  std::thread worker_;
};

}  // namespace kelo::socket_transport
