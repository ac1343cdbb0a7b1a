// The socket connection as the device storage holds it: "0200.Connection"
// with the protocol class (property 6) and its "Connection-Parameter" child
// of the socket class, and what the transport makes of them.
//
// Socket parameter properties:
//   4  the peer's host (text; an IPv4 address as a 32-bit number is taken too)
//   5  the port (text)
//   6  the mode: 1 server, 2 client holding its connection, 3 client
//      connecting for each request, 5 UDP datagrams to and from the peer,
//      6 client under TLS connecting for each request
//   8  flags (kSocketFlag...)
//   10 a telegram in hexadecimal digits, sent before the transport closes
//      the connection when it stops (for example the "[QUIT]" telegram)
//   11 how a TLS peer is verified: the path of a PEM file of trusted
//      issuers, or the SHA-256 fingerprint of its certificate (64
//      hexadecimal digits, colons allowed)
//   14 a second address: the service host the requests go to (with flag
//      kSocketFlagServiceHost), or the local address a server binds to
#pragma once

#include <string>

#include "platform/contracts/device_ids.h"
#include "platform/contracts/transport_ids.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/base/wintypes.h"
#include "store/kelo_store_device.h"
#include "transports/socket/socket_link.h"

namespace kelo::socket_transport {

enum SocketParameterId : ULONG {
  kSocketFriendlyName = 3,
  kSocketHost = 4,
  kSocketPort = 5,
  kSocketMode = 6,
  kSocketFlags = 8,
  kSocketQuitTelegram = 10,
  kSocketTrust = 11,
  kSocketSecondAddress = 14,
};

enum SocketMode : ULONG {
  kModeServer = 1,
  kModeClientHeld = 2,
  kModeClientPerRequest = 3,
  kModeUdp = 5,
  kModeTlsClient = 6,
};

// What a new device's connection gets from each class of the library: the
// TCP transport talks to web interfaces, a connection per request; the
// serial class reaches a device's serial line behind a serial device
// server, on one connection held open.
struct SocketClassDefaults {
  const CLSID* clsid;
  ULONG mode;
  const char* port;
};
inline constexpr SocketClassDefaults kTcpDefaults = {&kelo::transports::CLSID_ComCommunicationSocket, kModeClientPerRequest, "80"};
inline constexpr SocketClassDefaults kSerialServerDefaults = {&kelo::transports::CLSID_ComCommunicationSocketSerial, kModeClientHeld,
                                                              "4001"};

// Flag bits of property 8 that device models set.
// The requests go to the service host of property 14, not to property 4.
inline constexpr ULONG kSocketFlagServiceHost = 0x4;
// A TLS peer may also be verified against the system's trusted CAs (a
// public service rather than a device with a certificate of its own).
inline constexpr ULONG kSocketFlagSystemTrust = 0x8;
// Idle connections are kept with TCP keep-alive probes (long sessions).
inline constexpr ULONG kSocketFlagKeepAliveProbes = 0x10;

struct SocketParameters {
  ULONG mode = kModeClientPerRequest;
  ULONG flags = 0;
  std::string host;          // the peer (client) or the peer allowed in (server)
  uint16_t port = 0;
  std::string bind_address;  // server only
  std::string trust;         // CA file or certificate fingerprint
  std::string quit_telegram;
  std::string protocol_class;
  kelo::corelib::CKeloStorage protocol_parameters;  // a copy, owned by the transport

  bool IsServer() const { return mode == kModeServer; }
  // UDP has no connection to make per request: its socket is held.
  bool HoldsConnection() const { return mode == kModeClientHeld || mode == kModeServer || mode == kModeUdp; }
  LinkOptions Link() const;
};

// Reads the connection; E_FAIL with the reason in *problem when it cannot
// work (no section, no port, an unknown mode, a telegram that is no
// hexadecimal text).
HRESULT ReadSocketParameters(kelo::store::CKeloStoreDevice* device, SocketParameters* parameters, std::string* problem);
// Writes the connection section with the defaults of the class.
HRESULT WriteSocketDefaults(kelo::store::CKeloStoreDevice* device, const SocketClassDefaults& defaults);

}  // namespace kelo::socket_transport
