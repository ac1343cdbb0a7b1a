/*
 * Carries data between a device on TCP and the parser, as a client that connects or as a server
 * that accepts only the configured host. One worker thread runs the poll loop and handles the
 * link, the listener and the protocol; other threads only queue entries under lock_ and wake it
 * through an eventfd. Received bytes are traced and go through the protocol, if there is one, into
 * the cache that feeds the parser, while the protocol's output goes back to the link. The cache
 * must run before the worker starts and stop only after the worker has been joined.
 */
#include "transports/socket/com_communication_socket.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "platform/contracts/parser_interfaces.h"
#include "platform/corelib/variants/com_safe_array_ext.h"
#include "platform/atl/ccomvariant.h"
#include "platform/com/module_resources.h"
#include "store/kelo_store_device_information.h"
#include "platform/oleaut/safearray.h"
#include "platform/oleaut/variant.h"
#include "transports/socket/socket_strings.h"
#include "transports/socket/trace_redaction.h"

namespace kelo::socket_transport {

using kelo::record_format::Section::Device;
using kelo::store::CKeloStoreDevice;
using kelo::parsers::kHintEndCycle;
using kelo::parsers::kHintReconnect;
using kelo::protocols::kProtocolHintClosing;
using kelo::protocols::kProtocolHintHost;
using kelo::protocols::kProtocolHintPeerClosed;
using kelo::protocols::kProtocolHintPort;
using kelo::protocols::kProtocolHintReason;
using kelo::protocols::kProtocolResultDropLink;
using kelo::transports::kFolderTrace;
using kelo::transports::kLinkAvailable;
using kelo::transports::kLinkNotAvailable;
using kelo::transports::kLinkStopped;
using kelo::corelib::CComSafeArrayExt;

namespace {

constexpr kelo::com::StringEntry kStrings[] = {
    {kStringConnection, u"Connexion"},
    {kStringConnectionType, u"Type de connexion"},
    {kStringConnectionParameters, u"Paramètres de connexion"},
    {kStringTcpIp, u"TCP/IP"},
    {kStringHost, u"Adresse"},
    {kStringPort, u"Port"},
    {kStringMode, u"Mode"},
    {kStringFlags, u"Options"},
    {kStringQuit, u"Télégramme de fin"},
    {kStringTrust, u"Certificat"},
    {kStringSecondAddress, u"Adresse du service"},
};
KELO_STRING_TABLE(kStrings);

// Holds only the texts that differ from the first table: TCP/IP, Port, Mode and Options read the
// same in both languages and have no entry here.
constexpr kelo::com::StringEntry kEnglish[] = {
    {kStringConnection, u"Connection"},
    {kStringConnectionType, u"Connection type"},
    {kStringConnectionParameters, u"Connection parameters"},
    {kStringHost, u"Address"},
    {kStringQuit, u"Closing telegram"},
    {kStringTrust, u"Certificate"},
    {kStringSecondAddress, u"Service address"},
};
KELO_STRING_TRANSLATION(kelo::com::kLanguageEnglish, kEnglish);

constexpr kelo::com::StringEntry kGerman[] = {
    {kStringConnection, u"Verbindung"},
    {kStringConnectionType, u"Verbindungsart"},
    {kStringConnectionParameters, u"Verbindungsparameter"},
    {kStringHost, u"Adresse"},
    {kStringFlags, u"Optionen"},
    {kStringMode, u"Modus"},
    {kStringQuit, u"Abschlusstelegramm"},
    {kStringTrust, u"Zertifikat"},
    {kStringSecondAddress, u"Dienstadresse"},
};
KELO_STRING_TRANSLATION(kelo::com::kLanguageGerman, kGerman);

// Calls a function with the bytes of a VT_ARRAY|VT_UI1 value.
template <class F>
void WithBytes(const VARIANT& value, F use) {
  // Anything but a one-dimensional byte array with at least one element is passed over without a
  // call, so a caller needs no check of its own for an empty answer.
  if (value.vt != (VT_ARRAY | VT_UI1) || value.parray == nullptr || SafeArrayGetDim(value.parray) != 1) return;
  LONG lower = 0, upper = -1;
  if (FAILED(SafeArrayGetLBound(value.parray, 1, &lower)) || FAILED(SafeArrayGetUBound(value.parray, 1, &upper)) ||
      upper < lower) {
    return;
  }
  void* data = nullptr;
  if (FAILED(SafeArrayAccessData(value.parray, &data))) return;
  // The upper bound is inclusive, so the bounds 0 and 2 mean 3 bytes. The pointer holds only until
  // SafeArrayUnaccessData, so the function has to copy what it wants to keep.
  use(static_cast<const BYTE*>(data), static_cast<size_t>(upper - lower + 1));
  SafeArrayUnaccessData(value.parray);
}

// Gives an empty text for a family other than IPv4 and IPv6.
std::string AddressText(const sockaddr_storage& address) {
  char text[INET6_ADDRSTRLEN] = {};
  if (address.ss_family == AF_INET) {
    inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(address).sin_addr, text, sizeof text);
  } else if (address.ss_family == AF_INET6) {
    const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
    // An IPv4 peer that reaches an IPv6 socket shows up as a mapped address. Its last 4 of 16
    // bytes are written as plain IPv4, so that the text equals the one a name lookup gives for the
    // same device.
    if (IN6_IS_ADDR_V4MAPPED(&v6.sin6_addr)) {
      inet_ntop(AF_INET, reinterpret_cast<const BYTE*>(&v6.sin6_addr) + 12, text, sizeof text);
    } else {
      inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
    }
  }
  return text;
}

// Every address a host name stands for, as text.
std::vector<std::string> AddressesOf(const std::string& host) {
  std::vector<std::string> out;
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  // Without a socket type getaddrinfo may list the same address once for each type.
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  // A name that cannot be resolved gives an empty list, and Accept then refuses every peer.
  if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0) return out;
  for (addrinfo* a = found; a != nullptr; a = a->ai_next) {
    sockaddr_storage storage{};
    std::memcpy(&storage, a->ai_addr, a->ai_addrlen);
    out.push_back(AddressText(storage));
  }
  freeaddrinfo(found);
  return out;
}

// The worker paces itself by the machine's clock, never by a test's clock:
// a frozen clock must not stall the ticks that drive the protocol.
ULONGLONG Now() {
  // steady_clock does not jump when the system time is set, so next_tick and reconnect_at_ stay
  // comparable with it.
  return static_cast<ULONGLONG>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                    std::chrono::steady_clock::now().time_since_epoch())
                                    .count());
}

}  // namespace

CComCommunicationSocket::CComCommunicationSocket(transports::CCommunicationEvents* events)
    : transports::CComCommunication(events) {
  trace_.SetName(kTraceName);
}

CComCommunicationSocket::~CComCommunicationSocket() {
  // The worker calls back into this object: it ends first.
  StopTransport();
  // StopTransport returns early when no worker is running and then leaves the cache alone, so it
  // is stopped here in any case.
  Cache().Stop();
}

HRESULT CComCommunicationSocket::ApplyParameters(CKeloStoreDevice* device) {
  std::string problem;
  // Read into a local value first: if reading fails, parameters_ keeps its earlier content.
  SocketParameters read;
  HRESULT hr = ReadSocketParameters(device, &read, &problem);
  if (FAILED(hr)) {
    Trace("TCP/IP: " + problem);
    return hr;
  }
  // The worker owns the parameters while it runs: new ones apply at the
  // next start.
  if (!worker_.joinable()) parameters_ = std::move(read);
  return S_OK;
}

HRESULT CComCommunicationSocket::WriteDefaultParameters(CKeloStoreDevice* device) {
  return WriteSocketDefaults(device, defaults_);
}

HRESULT CComCommunicationSocket::StartTransport() {
  // A joinable worker means that the transport is already started. The check also makes sure that
  // ApplyParameters below really stores the new values.
  if (Device() == nullptr || worker_.joinable()) return E_FAIL;
  if (FAILED(ApplyParameters(Device()))) return E_FAIL;
  // Clears the folder of the previous run, which would otherwise stay in use when the event names
  // none.
  trace_.SetFolder(nullptr);
  trace_.SetName(kTraceName);
  CComVariant folder = Events()->FireGetFolder(kFolderTrace);
  if (folder.vt == VT_BSTR && folder.bstrVal != nullptr) trace_.SetFolder(CString(folder.bstrVal).GetString());
  if (Parser() != nullptr) Parser()->Reset();
  // The cache starts before the worker, because the worker puts data into it as soon as the first
  // bytes arrive.
  if (!Cache().Attach(Events()->GetCommunication(), Parser()) || !Cache().Start()) return E_FAIL;
  wake_fd_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  // A server opens its listener here and not on the worker, so that an address or port that cannot
  // be used makes the start itself fail.
  if (wake_fd_ < 0 || (parameters_.IsServer() && !OpenListener())) {
    if (wake_fd_ >= 0) close(wake_fd_);
    wake_fd_ = -1;
    Cache().Stop();
    return E_FAIL;
  }
  {
    // Control queues a reconnect even while the transport is stopped. Clearing the queue keeps
    // such an old request from dropping the first connection of the new run.
    kelo::MutexLock g(lock_);
    stop_ = false;
    taking_sends_ = true;
    sends_.clear();
  }
  // 0 is not a state the transport reports, so SetOwnLinkState below does not skip its first
  // report as a repeat.
  own_link_state_ = 0;
  received_ = 0;
  reconnect_at_ = 0;
  SetOwnLinkState(kLinkNotAvailable);
  // Started last: the worker uses the wake descriptor, the parameters and the counters, and these
  // must be set before it runs.
  worker_ = std::thread([this] { Run(); });
  return S_OK;
}

HRESULT CComCommunicationSocket::StopTransport() {
  if (!worker_.joinable()) return S_FALSE;
  {
    // Both flags change under one lock, and Send checks taking_sends_ under the same lock. Once
    // this block is left, no further data can enter the queue.
    kelo::MutexLock g(lock_);
    stop_ = true;
    taking_sends_ = false;
  }
  Wake();
  // Joined without holding lock_, which the worker needs to see stop_. A call from the worker
  // itself would wait for its own end.
  worker_.join();
  // Closed only after the join, since the worker polls and reads this descriptor until it ends.
  close(wake_fd_);
  wake_fd_ = -1;
  Cache().Stop();
  if (Device() == nullptr || !Device()->GetDeviceInformation(false, false)) return E_FAIL;
  // By now the worker and the cache are stopped, so no more data come from this transport after
  // the request that ends the cycle.
  if (Parser() != nullptr && IsRecordingCycle()) {
    CComVariant hint(static_cast<LONG>(kHintEndCycle)), in;
    Parser()->Request(Events()->GetCommunication(), hint, in, nullptr);
  }
  SetOwnLinkState(kLinkStopped);
  if (Parser() != nullptr) Parser()->Reset();
  return S_OK;
}

// S_OK means queued, not sent: the worker writes later, and a failure then shows only in the log
// and in the link state.
HRESULT CComCommunicationSocket::Send(const VARIANT& data) {
  std::string bytes;
  if (!transports::VariantToBytes(data, &bytes)) return E_FAIL;
  {
    kelo::MutexLock g(lock_);
    if (!taking_sends_) return E_FAIL;
    sends_.push_back({std::move(bytes)});
  }
  Wake();
  return S_OK;
}

HRESULT CComCommunicationSocket::Control(const VARIANT& hint, const VARIANT&, VARIANT*) {
  // The reconnect goes through the same queue as the data and keeps its place there: what was
  // queued before it is handled first. Other hints are accepted without effect.
  if (hint.vt == VT_I4 && hint.lVal == kHintReconnect) {
    {
      kelo::MutexLock g(lock_);
      sends_.push_back({.drop_link = true});
    }
    Wake();
  }
  return S_OK;
}

// Takes the way through Send, so these bytes keep their order with the data other callers have
// queued.
HRESULT CComCommunicationSocket::Write(const BYTE* bytes, ULONG length) {
  VARIANT data;
  VariantInit(&data);
  if (!CComSafeArrayExt::FromBytes(&data, bytes, length)) return E_FAIL;
  HRESULT hr = Send(data);
  VariantClear(&data);
  return hr;
}

bool CComCommunicationSocket::StopRequested() {
  kelo::MutexLock g(lock_);
  return stop_;
}

void CComCommunicationSocket::Wake() {
  uint64_t one = 1;
  if (wake_fd_ < 0) return;
  // The eventfd adds up its writes: three calls before the worker looks make a counter of 3, and
  // one read sets it back to 0. One pass of the loop may therefore serve several wakes, which is
  // why WriteQueued empties the whole queue.
  [[maybe_unused]] ssize_t n = write(wake_fd_, &one, sizeof one);
}

void CComCommunicationSocket::Run() {
  // The protocol is created, used and released on this thread, so its calls need no lock.
  CreateProtocol();
  if (parameters_.HoldsConnection() && !parameters_.IsServer()) Connect();
  ULONGLONG next_tick = Now();
  while (!StopRequested()) {
    // Built anew in each round because the link's descriptor changes with every connection. poll
    // skips a negative descriptor and reports no events for it, so the three places can stay
    // fixed.
    pollfd fds[3] = {{wake_fd_, POLLIN, 0}, {link_.Fd(), POLLIN, 0}, {listen_fd_, POLLIN, 0}};
    ULONGLONG now = Now();
    // Bytes already buffered in the link do not make the socket readable again, so poll must not
    // wait while there are some. Otherwise it waits until the next tick: with next_tick at 1200
    // and now at 1150, that is 50 ms.
    int timeout = link_.HasBuffered() ? 0 : static_cast<int>(next_tick > now ? next_tick - now : 0);
    poll(fds, 3, timeout);
    if (fds[0].revents & POLLIN) {
      uint64_t count = 0;
      [[maybe_unused]] ssize_t n = read(wake_fd_, &count, sizeof count);
    }
    // Checked again after the wait, so that a stop does not first have to go through writes and
    // connection attempts.
    if (StopRequested()) break;
    WriteQueued();
    if (fds[2].revents & POLLIN) Accept();
    // The event may belong to a link that WriteQueued or Accept has just closed or replaced.
    // ReadAvailable copes with that: it checks IsOpen and returns on kNothingYet.
    if ((fds[1].revents & (POLLIN | POLLHUP | POLLERR)) || link_.HasBuffered()) ReadAvailable();
    now = Now();
    if (now >= next_tick) {
      // Counted from now and not from the missed time, so a long write or connect is followed by
      // one tick and not by a burst of them.
      next_tick = now + kTickMs;
      // A tick is an empty input: it lets the protocol act on elapsed time when the device sends
      // nothing.
      if (protocol_) RunProtocol(transports::ArrayChunk());
    }
    if (parameters_.HoldsConnection() && !parameters_.IsServer() && !link_.IsOpen() && now >= reconnect_at_) {
      Connect();
    }
  }
  // The protocol's farewell goes out before the quit telegram. IsOpen is asked again below, since
  // WriteToPeer closes the link when a write fails.
  if (link_.IsOpen() && protocol_) {
    CComVariant farewell = protocol_.Ask(kProtocolHintClosing);
    WithBytes(farewell, [&](const BYTE* bytes, size_t length) {
      WriteToPeer(std::string(reinterpret_cast<const char*>(bytes), length));
    });
  }
  if (link_.IsOpen() && !parameters_.quit_telegram.empty()) WriteToPeer(parameters_.quit_telegram);
  link_.Close();
  if (listen_fd_ >= 0) close(listen_fd_);
  listen_fd_ = -1;
  protocol_.Release();
}

void CComCommunicationSocket::CreateProtocol() {
  protocol_.Release();
  // Without a protocol, Deliver passes the received bytes straight on to the parser.
  if (parameters_.protocol_class.empty()) return;
  if (!protocol_.Create(parameters_.protocol_class, parameters_.protocol_parameters.GetDispatch())) {
    Trace("TCP/IP: the protocol " + parameters_.protocol_class + " cannot be created");
    return;
  }
  // The protocol learns the host and the port before its first Pass, because Run creates it before
  // it connects or ticks.
  protocol_.Control(kProtocolHintHost, CComVariant(parameters_.host.c_str()));
  protocol_.Control(kProtocolHintPort, CComVariant(static_cast<LONG>(parameters_.port)));
}

bool CComCommunicationSocket::OpenListener() {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  // AI_NUMERICHOST takes only a numeric address and asks no name server, so a host name as the
  // bind address ends in the message below.
  hints.ai_flags = AI_PASSIVE | AI_NUMERICHOST;
  addrinfo* found = nullptr;
  std::string port = std::to_string(parameters_.port);
  if (getaddrinfo(parameters_.bind_address.c_str(), port.c_str(), &hints, &found) != 0 || found == nullptr) {
    Trace("TCP/IP: " + parameters_.bind_address + " is no local address");
    return false;
  }
  // Non-blocking, so that accept4 returns at once if the peer has gone away between poll and the
  // call.
  int fd = socket(found->ai_family, found->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, found->ai_protocol);
  int one = 1;
  // Lets the port be bound again soon after a stop, while old connections still linger in
  // TIME_WAIT.
  if (fd >= 0) setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  bool listening = fd >= 0 && bind(fd, found->ai_addr, found->ai_addrlen) == 0 && listen(fd, 4) == 0;
  freeaddrinfo(found);
  if (!listening) {
    Trace("TCP/IP: cannot listen on " + parameters_.bind_address + ":" + port + ": " + std::strerror(errno));
    if (fd >= 0) close(fd);
    return false;
  }
  listen_fd_ = fd;
  return true;
}

void CComCommunicationSocket::Accept() {
  sockaddr_storage peer{};
  socklen_t length = sizeof peer;
  // On Linux an accepted socket does not inherit the listener's flags, so both are given again
  // here.
  int fd = accept4(listen_fd_, reinterpret_cast<sockaddr*>(&peer), &length, SOCK_NONBLOCK | SOCK_CLOEXEC);
  if (fd < 0) return;
  std::string from = AddressText(peer);
  bool allowed = false;
  // The host is resolved for each new connection, so a name that has moved to another address is
  // followed without a restart. One matching address is enough.
  for (const std::string& address : AddressesOf(parameters_.host)) allowed = allowed || address == from;
  if (!allowed) {
    close(fd);
    Trace("TCP/IP: a connection from " + from + " was refused");
    return;
  }
  // The device that connects again replaces its earlier connection.
  link_.Adopt(fd);
  received_ = 0;
  SetOwnLinkState(kLinkAvailable);
}

bool CComCommunicationSocket::Connect() {
  std::string error;
  // Set before the attempt, so the delay counts from its start and applies after a failure as well
  // as after a connection that is soon lost.
  reconnect_at_ = Now() + reconnect_delay_;
  if (!link_.Connect(parameters_.Link(), &error)) {
    Trace("TCP/IP: " + error);
    SetOwnLinkState(kLinkNotAvailable);
    return false;
  }
  received_ = 0;
  {
    kelo::MutexLock g(message_lock_);
    // After a success the last message is forgotten, so the same error is logged again if the
    // connection fails later.
    last_message_.clear();
  }
  SetOwnLinkState(kLinkAvailable);
  return true;
}

void CComCommunicationSocket::ReadAvailable() {
  BYTE buffer[kReadChunk];
  // A bounded number of reads, so that ticks keep their pace under a flood.
  for (int i = 0; i < 16 && link_.IsOpen(); ++i) {
    long n = link_.Read(buffer, sizeof buffer);
    // Asked before the test for n <= 0, which treats the remaining cases, an end of the stream or
    // an error, as a closed connection.
    if (n == CSocketLink::kNothingYet) return;
    if (n <= 0) {
      OnPeerClosed();
      return;
    }
    received_ += static_cast<size_t>(n);
    // received_ adds up what came since the last write or the last new link. With a cap of 1000,
    // blocks of 600 and 500 bytes without a write in between make 1100: the connection is cut, and
    // the second block is not delivered.
    if (received_ > receive_cap_) {
      Trace("TCP/IP: the device sent more than " + std::to_string(receive_cap_) + " bytes at once, cut off");
      OnPeerClosed();
      return;
    }
    Deliver(buffer, static_cast<size_t>(n));
  }
}

void CComCommunicationSocket::OnPeerClosed() {
  link_.Close();
  received_ = 0;
  // For a transport that connects only when needed, a closed link between two requests is normal,
  // so the state stays as it is.
  if (parameters_.HoldsConnection()) SetOwnLinkState(kLinkNotAvailable);
  if (!protocol_) return;
  // The protocol first learns of the closing and then gets a run with empty input, in which it can
  // still hand over what it holds. Output from that run may make a client connect again through
  // SendOutput.
  protocol_.Control(kProtocolHintPeerClosed, CComVariant());
  RunProtocol(transports::ArrayChunk());
}

void CComCommunicationSocket::Deliver(const BYTE* bytes, size_t length) {
  // Answers carry session tokens: the trace shows them redacted as well.
  std::string redacted = RedactSecrets(std::string_view(reinterpret_cast<const char*>(bytes), length));
  // 0 marks received data in the trace, 1 in WriteToPeer marks sent data.
  trace_.Write(0, redacted.data(), static_cast<ULONG>(redacted.size()));
  // The read's one copy: into the array that goes on to the protocol or,
  // without one, to the parser.
  transports::ArrayChunk chunk = transports::ArrayChunk::CopyOf({bytes, length});
  if (protocol_) {
    // With a protocol, the parser gets only what the protocol returns as data, not the raw bytes.
    RunProtocol(chunk);
    return;
  }
  HandOver(std::move(chunk));
}

void CComCommunicationSocket::RunProtocol(const transports::ArrayChunk& input) {
  RunProtocolSteps(input);
  ShowProtocolMessage();
}

void CComCommunicationSocket::ShowProtocolMessage() {
  protocol_message_.Show(protocol_, [this](LPCSTR text) { return PutDeviceMessage(text); });
}

// The first call passes the input, the later ones pass nothing and fetch what is left. If one
// block holds two complete messages, call 0 may return the first, call 1 the second, and call 2,
// without data, ends the loop. kMaxFollowUpCalls bounds it, so a protocol that returns data each
// time cannot hold up the worker.
void CComCommunicationSocket::RunProtocolSteps(const transports::ArrayChunk& input) {
  const transports::ArrayChunk none;
  for (int call = 0; call < kMaxFollowUpCalls; ++call) {
    transports::ProtocolStep step = protocol_.Pass(call == 0 ? input : none);
    // Sent before the status is looked at, so a last message still goes out when the same step
    // asks to drop the link.
    SendOutput(step.output);
    if (step.status) {
      if (*step.status == 0xFFFFFFFF) Trace("TCP/IP: the device does not answer");
      if (*step.status == kProtocolResultDropLink && link_.IsOpen()) {
        CComVariant reason = protocol_.Ask(kProtocolHintReason);
        std::string why;
        if (reason.vt == VT_BSTR && reason.bstrVal != nullptr) why = ": " + std::string(CString(reason.bstrVal).GetString());
        // The text starts with ": ", so a size of 2 means an empty reason, which is left out.
        Trace("TCP/IP: the protocol ended the connection" + (why.size() > 2 ? why : std::string()));
        link_.Close();
        received_ = 0;
        // Delays the next attempt; otherwise the main loop would reconnect in the same round.
        reconnect_at_ = Now() + reconnect_delay_;
        if (parameters_.HoldsConnection()) SetOwnLinkState(kLinkNotAvailable);
      }
      return;
    }
    if (step.data.IsEmpty()) return;
    HandOver(std::move(step.data));
  }
}

void CComCommunicationSocket::SendOutput(const VARIANT& output) {
  WithBytes(output, [&](const BYTE* bytes, size_t length) {
    // A client connects here on demand, which is how a transport that does not hold its connection
    // gets one. A server can only wait for the device, so it drops the output.
    if (!link_.IsOpen()) {
      if (parameters_.IsServer()) {
        Trace("TCP/IP: no device is connected, a request is dropped");
        return;
      }
      if (!Connect()) return;
    }
    WriteToPeer(std::string(reinterpret_cast<const char*>(bytes), length));
  });
}

bool CComCommunicationSocket::WriteToPeer(const std::string& bytes) {
  std::string redacted = RedactSecrets(bytes);
  // Traced before the write, so an attempt that fails is in the trace too.
  trace_.Write(1, redacted.data(), static_cast<ULONG>(redacted.size()));
  // Each write starts a new count for the receive cap, so the cap applies to one answer and not to
  // the whole connection.
  received_ = 0;
  if (link_.Write(bytes.data(), bytes.size(), 10000)) return true;
  Trace("TCP/IP: writing to the device failed");
  link_.Close();
  if (parameters_.HoldsConnection()) SetOwnLinkState(kLinkNotAvailable);
  return false;
}

void CComCommunicationSocket::WriteQueued() {
  for (;;) {
    Outgoing next;
    {
      // The lock covers only taking the entry out. Connecting and writing can take long, and Send
      // would otherwise have to wait for the network.
      kelo::MutexLock g(lock_);
      if (sends_.empty()) return;
      next = std::move(sends_.front());
      sends_.pop_front();
    }
    if (next.drop_link) {
      if (link_.IsOpen()) OnPeerClosed();
      continue;
    }
    // The entry is already out of the queue, so without a link its bytes are discarded and not
    // tried again later.
    if (!link_.IsOpen() && (parameters_.IsServer() || !Connect())) continue;
    WriteToPeer(next.bytes);
  }
}

void CComCommunicationSocket::HandOver(transports::ArrayChunk chunk) {
  if (chunk.IsEmpty()) return;
  // Stamped before the chunk enters the cache, so the time is that of receipt and not that of the
  // later handling by the parser.
  chunk.SetStamp(uptime_.GetHundredths());
  if (Cache().Put(std::move(chunk))) {
    // Data the cache accepts end the full period, so each such period logs one message and not one
    // for every dropped block.
    cache_full_reported_ = false;
  } else if (!cache_full_reported_) {
    cache_full_reported_ = true;
    Trace("TCP/IP: the parser takes no more data, received data are dropped");
  }
}

void CComCommunicationSocket::Trace(const std::string& text) {
  kelo::MutexLock g(message_lock_);
  // Only direct repeats are left out: A, A, B, A is logged as A, B, A. This keeps a device that
  // stays unreachable from filling the log at every attempt. The lock is needed because
  // ApplyParameters may also log from a caller's thread.
  if (text == last_message_) return;
  last_message_ = text;
  WriteLog(text.c_str());
}

void CComCommunicationSocket::SetOwnLinkState(ULONG state) {
  // Compares with the state this transport reported last, not with the one stored in the device.
  // own_link_state_ needs no lock: it is used before the worker starts, by the worker, and after
  // the join.
  if (state == own_link_state_) return;
  own_link_state_ = state;
  SetLinkState(state);
}

}  // namespace kelo::socket_transport
