/*
 * Carries one connection over a non-blocking socket, as plain TCP, as UDP or as TLS through
 * OpenSSL. Connect resolves the host, tries its addresses in turn and runs Handshake for TLS
 * before it reports success; Adopt takes an already accepted socket instead. Both close the
 * previous connection first, and Close is also the one place that releases the TLS objects after a
 * failed handshake. Read never waits, while connecting, the handshake and Write wait in poll
 * against a deadline. Each OpenSSL call that may write to the socket runs with SIGPIPE held back.
 */
#include "transports/socket/socket_link.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <chrono>
#include <cstring>

namespace kelo::socket_transport {

namespace {

using Clock = std::chrono::steady_clock;

// Clamped at zero because poll takes a negative time-out as "wait for ever". Fractions are cut
// off, so 0.9 ms left counts as 0 and poll only looks once.
int RemainingMs(Clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left < 0 ? 0 : static_cast<int>(left);
}

// True means only that poll reported something, which includes an error or a hang-up; the caller's
// next socket call finds out which. A signal restarts the wait with the time that is left, not
// with the full time-out.
bool WaitFor(int fd, short events, Clock::time_point deadline) {
  for (;;) {
    pollfd ready{fd, events, 0};
    int n = poll(&ready, 1, RemainingMs(deadline));
    if (n > 0) return true;
    if (n == 0 || errno != EINTR) return false;
  }
}

// Takes the oldest entry of this thread's OpenSSL error queue and empties the rest, as entries
// left behind would distort what SSL_get_error says about a later call.
std::string SslError() {
  unsigned long code = ERR_get_error();
  ERR_clear_error();
  if (code == 0) return "TLS failure";
  char text[256];
  ERR_error_string_n(code, text, sizeof text);
  return text;
}

// Writes the high half of each byte first, so 0xA7 becomes "a7". The digits must stay lower case,
// because Handshake compares the result with the output of NormaliseFingerprint.
std::string Hex(const unsigned char* bytes, unsigned count) {
  static const char kDigits[] = "0123456789abcdef";
  std::string out;
  for (unsigned i = 0; i < count; ++i) {
    out += kDigits[bytes[i] >> 4];
    out += kDigits[bytes[i] & 15];
  }
  return out;
}

bool IsAddressLiteral(const std::string& host) {
  unsigned char buffer[16];
  return inet_pton(AF_INET, host.c_str(), buffer) == 1 || inet_pton(AF_INET6, host.c_str(), buffer) == 1;
}

// OpenSSL writes to its socket without MSG_NOSIGNAL, and a handshake, a
// read (alerts, key updates) and a shutdown write as well: a device that
// has closed its end would raise SIGPIPE, whose default ends the whole
// program. While OpenSSL runs, the signal is held back on this thread, and
// one that a write raised is taken away before it is let through again;
// the write then fails with EPIPE as it does for a plain socket.
class ScopedPipeSignalHold {
 public:
  ScopedPipeSignalHold() {
    sigemptyset(&pipe_);
    sigaddset(&pipe_, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe_, &previous_);
    // Looked up after the block is in place: a signal already pending here was not raised by the
    // OpenSSL call, and the destructor must leave it for its owner.
    was_pending_ = IsPending();
  }
  ~ScopedPipeSignalHold() {
    const int saved = errno;
    if (!was_pending_ && IsPending()) {
      // A zero time-out makes sigtimedwait fetch the pending signal without waiting. This has to
      // happen before the old mask returns, or the signal would be delivered at that moment.
      const timespec none{};
      while (sigtimedwait(&pipe_, nullptr, &none) < 0 && errno == EINTR) {
      }
    }
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    errno = saved;
  }
  ScopedPipeSignalHold(const ScopedPipeSignalHold&) = delete;
  ScopedPipeSignalHold& operator=(const ScopedPipeSignalHold&) = delete;

 private:
  static bool IsPending() {
    sigset_t pending;
    return sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1;
  }

  sigset_t pipe_{};
  sigset_t previous_{};
  bool was_pending_ = false;
};

}  // namespace

// Turns "AB:CD:..." into "abcd...". Any other character, or a length other than 64 digits (32
// bytes of SHA-256), gives an empty result, which SocketParameters::Link uses to tell a
// fingerprint from a file path.
std::string NormaliseFingerprint(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == ':' || c == ' ') continue;
    char lower = (c >= 'A' && c <= 'F') ? static_cast<char>(c - 'A' + 'a') : c;
    if (!((lower >= '0' && lower <= '9') || (lower >= 'a' && lower <= 'f'))) return {};
    out += lower;
  }
  return out.size() == 64 ? out : std::string();
}

bool CSocketLink::Connect(const LinkOptions& options, std::string* error) {
  Close();
  // Set before the name is resolved, so the time spent there counts, and all addresses share this
  // one deadline.
  Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(options.timeout_ms);
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = options.udp ? SOCK_DGRAM : SOCK_STREAM;
  addrinfo* found = nullptr;
  std::string port = std::to_string(options.port);
  if (options.host.empty() || options.port == 0) {
    *error = "no host or port";
    return false;
  }
  if (int rc = getaddrinfo(options.host.c_str(), port.c_str(), &hints, &found); rc != 0) {
    *error = std::string("cannot resolve ") + options.host + ": " + gai_strerror(rc);
    return false;
  }
  *error = "cannot connect to " + options.host + ":" + port;
  // Relies on Close having left fd_ negative; the first address that connects sets it and ends the
  // loop.
  for (addrinfo* a = found; a != nullptr && fd_ < 0; a = a->ai_next) {
    int fd = socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) continue;
    int rc = connect(fd, a->ai_addr, a->ai_addrlen);
    int failure = 0;
    socklen_t length = sizeof failure;
    // A non-blocking connect normally reports EINPROGRESS. The socket turns writable when the
    // attempt ends, whether well or badly, so SO_ERROR must be read to know which.
    if (rc != 0 && errno == EINPROGRESS && WaitFor(fd, POLLOUT, deadline) &&
        getsockopt(fd, SOL_SOCKET, SO_ERROR, &failure, &length) == 0 && failure == 0) {
      rc = 0;
    }
    if (rc == 0) {
      fd_ = fd;
    } else {
      if (failure != 0) *error += std::string(": ") + std::strerror(failure);
      close(fd);
    }
  }
  freeaddrinfo(found);
  if (fd_ < 0) return false;
  udp_ = options.udp;
  // A UDP link is finished here, before the TCP options and the handshake. The connect call above
  // has already fixed the peer whose datagrams the socket takes.
  if (udp_) {
    error->clear();
    return true;
  }
  int one = 1;
  setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  if (options.keepalive_probes) setsockopt(fd_, SOL_SOCKET, SO_KEEPALIVE, &one, sizeof one);
  // Handshake returns at its first failure with context_ and ssl_ possibly set; Close releases
  // them together with the socket.
  if (options.tls && !Handshake(options, error)) {
    Close();
    return false;
  }
  error->clear();
  return true;
}

bool CSocketLink::Handshake(const LinkOptions& options, std::string* error) {
  std::string fingerprint = NormaliseFingerprint(options.fingerprint);
  // Without any of the three there would be nothing to check the peer against. The fingerprint is
  // tested in its normalised form, so a malformed one counts as absent.
  if (options.ca_file.empty() && fingerprint.empty() && !options.system_trust) {
    *error = "TLS without a CA file, a certificate fingerprint or the system's trust: refused";
    return false;
  }
  context_ = SSL_CTX_new(TLS_client_method());
  if (context_ == nullptr) {
    *error = SslError();
    return false;
  }
  SSL_CTX_set_min_proto_version(context_, TLS1_2_VERSION);
  bool chain_checked = !options.ca_file.empty() || options.system_trust;
  if (!options.ca_file.empty() && SSL_CTX_load_verify_locations(context_, options.ca_file.c_str(), nullptr) != 1) {
    *error = "cannot read the CA file " + options.ca_file + ": " + SslError();
    return false;
  }
  // Next to a CA file the system's issuers are an addition, and failing to load them is tolerated.
  // When they are the only trust, the following line makes the same failure end the handshake.
  if (options.system_trust && !options.ca_file.empty()) SSL_CTX_set_default_verify_paths(context_);
  if (options.system_trust && options.ca_file.empty() && SSL_CTX_set_default_verify_paths(context_) != 1) {
    *error = SslError();
    return false;
  }
  // A pinned certificate stands on its own; a chain is checked with its
  // host name. Either way the handshake fails on a peer that does not pass.
  SSL_CTX_set_verify(context_, chain_checked ? SSL_VERIFY_PEER : SSL_VERIFY_NONE, nullptr);
  ssl_ = SSL_new(context_);
  if (ssl_ == nullptr || SSL_set_fd(ssl_, fd_) != 1) {
    *error = SslError();
    return false;
  }
  // SNI carries host names only, so an address literal is not sent.
  if (!IsAddressLiteral(options.host)) SSL_set_tlsext_host_name(ssl_, options.host.c_str());
  if (chain_checked) {
    X509_VERIFY_PARAM* param = SSL_get0_param(ssl_);
    X509_VERIFY_PARAM_set_hostflags(param, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
    // An address literal is compared with the addresses in the certificate, a name with its host
    // names.
    int set = IsAddressLiteral(options.host) ? X509_VERIFY_PARAM_set1_ip_asc(param, options.host.c_str())
                                             : X509_VERIFY_PARAM_set1_host(param, options.host.c_str(), 0);
    if (set != 1) {
      *error = "cannot check the host name " + options.host;
      return false;
    }
  }
  // The handshake gets a deadline of its own, so with the default of 10000 ms connecting and
  // shaking hands can together take about 20 seconds.
  Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(options.timeout_ms);
  ScopedPipeSignalHold hold;
  for (;;) {
    int rc = SSL_connect(ssl_);
    if (rc == 1) break;
    int reason = SSL_get_error(ssl_, rc);
    // Zero stands for "not a matter of waiting": any other reason ends the handshake.
    short events = reason == SSL_ERROR_WANT_READ ? POLLIN : reason == SSL_ERROR_WANT_WRITE ? POLLOUT : 0;
    if (events == 0) {
      long verify = SSL_get_verify_result(ssl_);
      *error = verify != X509_V_OK ? std::string("TLS peer refused: ") + X509_verify_cert_error_string(verify)
                                   : "TLS handshake failed: " + SslError();
      return false;
    }
    if (!WaitFor(fd_, events, deadline)) {
      *error = "TLS handshake timed out";
      return false;
    }
  }
  // The pin is checked in addition to the chain when both are configured, for example a
  // fingerprint with the system's trust. With a fingerprint alone this comparison is the only
  // check of the peer, so it must stay ahead of the successful return.
  if (!fingerprint.empty()) {
    X509* peer = SSL_get1_peer_certificate(ssl_);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned length = 0;
    bool match = peer != nullptr && X509_digest(peer, EVP_sha256(), digest, &length) == 1 &&
                 Hex(digest, length) == fingerprint;
    // The get1 call handed out a reference of its own, which is released on both outcomes;
    // X509_free accepts null.
    X509_free(peer);
    if (!match) {
      *error = "TLS peer refused: its certificate does not have the configured fingerprint";
      return false;
    }
  }
  return true;
}

// Takes ownership of fd, which Close will close. The socket is made non-blocking because Read and
// Write depend on EAGAIN instead of waiting inside the call.
void CSocketLink::Adopt(int fd) {
  Close();
  fd_ = fd;
  int one = 1;
  setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) | O_NONBLOCK);
}

void CSocketLink::Close() {
  if (ssl_ != nullptr) {
    ScopedPipeSignalHold hold;
    // Must run while fd_ is still open, as it sends the TLS closing alert. It is called once and
    // does not wait for the peer's answer.
    SSL_shutdown(ssl_);
    SSL_free(ssl_);
    ssl_ = nullptr;
  }
  if (context_ != nullptr) {
    SSL_CTX_free(context_);
    context_ = nullptr;
  }
  if (fd_ >= 0) {
    close(fd_);
    fd_ = -1;
  }
  udp_ = false;
}

// With a 16 KiB record and a 4 KiB read, 12 KiB stay inside OpenSSL while the socket itself may
// have nothing more to show.
bool CSocketLink::HasBuffered() const { return ssl_ != nullptr && SSL_pending(ssl_) > 0; }

long CSocketLink::Read(void* bytes, size_t count) {
  if (fd_ < 0) return kFailed;
  if (ssl_ == nullptr) {
    ssize_t n = recv(fd_, bytes, count, 0);
    if (n > 0) return static_cast<long>(n);
    // Zero bytes mean the end of the stream on TCP, but merely an empty datagram on UDP, where the
    // link stays usable.
    if (n == 0) return udp_ ? kNothingYet : kClosed;
    return (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) ? kNothingYet : kFailed;
  }
  ScopedPipeSignalHold hold;
  int n = SSL_read(ssl_, bytes, static_cast<int>(count > 0x7FFFFFFF ? 0x7FFFFFFF : count));
  if (n > 0) return n;
  switch (SSL_get_error(ssl_, n)) {
    case SSL_ERROR_WANT_READ:
    case SSL_ERROR_WANT_WRITE: return kNothingYet;
    case SSL_ERROR_ZERO_RETURN: return kClosed;
    // Every other TLS error is reported as a close, including a peer that drops the connection
    // without a closing alert. The error queue is emptied for the next call.
    default: ERR_clear_error(); return kClosed;
  }
}

// One deadline covers the whole buffer, not each piece. After false, part of the bytes may already
// have gone out.
bool CSocketLink::Write(const void* bytes, size_t count, int timeout_ms) {
  const char* at = static_cast<const char*>(bytes);
  Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  while (count > 0) {
    if (fd_ < 0) return false;
    long n = 0;
    short wait = POLLOUT;
    if (ssl_ == nullptr) {
      n = send(fd_, at, count, MSG_NOSIGNAL);
      if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return false;
    } else {
      ScopedPipeSignalHold hold;
      // OpenSSL wants an interrupted write repeated with the same data. That holds here because at
      // and count move only after bytes were taken.
      n = SSL_write(ssl_, at, static_cast<int>(count > 0x7FFFFFFF ? 0x7FFFFFFF : count));
      if (n <= 0) {
        int reason = SSL_get_error(ssl_, static_cast<int>(n));
        if (reason != SSL_ERROR_WANT_READ && reason != SSL_ERROR_WANT_WRITE) return false;
        // TLS may have to read from the peer before it can go on writing, and waiting for POLLOUT
        // would then return at once again and again.
        if (reason == SSL_ERROR_WANT_READ) wait = POLLIN;
      }
    }
    if (n > 0) {
      // A partial write continues behind what was taken: if 4000 of 10000 bytes went out, the next
      // round offers the remaining 6000.
      at += n;
      count -= static_cast<size_t>(n);
    } else if (!WaitFor(fd_, wait, deadline)) {
      return false;
    }
  }
  return true;
}

}  // namespace kelo::socket_transport
