// CSocketLink: one TCP connection to a device, plain or under TLS, on a
// non-blocking socket that the transport's worker polls. A TLS link sends
// the host name (SNI) and verifies the peer: against a CA file with the
// host name checked, against the SHA-256 fingerprint of its certificate,
// or against the system's trusted CAs with the host name checked. A peer
// that passes none of these is refused before a byte is exchanged.
//
// Used by one thread at a time (the transport's worker); no lock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

typedef struct ssl_st SSL;
typedef struct ssl_ctx_st SSL_CTX;

namespace kelo::socket_transport {

struct LinkOptions {
  std::string host;
  uint16_t port = 0;
  bool tls = false;
  bool udp = false;         // datagrams to and from the peer only
  std::string ca_file;      // PEM file of trusted issuers
  std::string fingerprint;  // SHA-256 of the peer certificate, 64 hexadecimal digits
  bool system_trust = false;
  bool keepalive_probes = false;
  int timeout_ms = 10000;   // for connecting, the handshake and each write
};

class CSocketLink {
 public:
  // Results of Read besides a byte count.
  static constexpr long kClosed = 0;
  static constexpr long kFailed = -1;
  static constexpr long kNothingYet = -2;

  CSocketLink() = default;
  ~CSocketLink() { Close(); }
  CSocketLink(const CSocketLink&) = delete;
  CSocketLink& operator=(const CSocketLink&) = delete;

  // Resolves the host, connects within the time-out and, for TLS, shakes
  // hands and verifies the peer; for UDP the socket takes datagrams of
  // that peer only. False with the reason in *error.
  bool Connect(const LinkOptions& options, std::string* error);
  // Takes over an accepted socket (plain TCP).
  void Adopt(int fd);
  void Close();
  bool IsOpen() const { return fd_ >= 0; }
  int Fd() const { return fd_; }
  // True while TLS holds decrypted bytes that a poll would not show.
  bool HasBuffered() const;

  // A byte count, kClosed, kFailed or kNothingYet; for UDP one datagram
  // (cut to count), and an empty datagram is nothing.
  long Read(void* bytes, size_t count);
  // Writes everything within the time-out; false when the link fails.
  bool Write(const void* bytes, size_t count, int timeout_ms);

 private:
  bool Handshake(const LinkOptions& options, std::string* error);

  int fd_ = -1;
  bool udp_ = false;
  SSL_CTX* context_ = nullptr;
  SSL* ssl_ = nullptr;
};

// The SHA-256 fingerprint text in lower-case hexadecimal without
// separators; colons and blanks of the input are dropped. Empty when the
// text is no fingerprint.
std::string NormaliseFingerprint(const std::string& text);

}  // namespace kelo::socket_transport
