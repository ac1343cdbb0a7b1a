// The string ids of the socket transport module's texts.
#pragma once

namespace kelo::socket_transport {

enum SocketStringId : unsigned {
  kStringConnection = 1000,
  kStringConnectionType,
  kStringConnectionParameters,
  kStringTcpIp,
  kStringHost,
  kStringPort,
  kStringMode,
  kStringFlags,
  kStringQuit,
  kStringTrust,
  kStringSecondAddress,
};

}  // namespace kelo::socket_transport
