// The HTTP probe protocol of the socket transport's tests: it asks for
// "/1", "/2", ... on one kept-alive connection, a request 20 ms after each
// answer, and hands every answer's body to the parser; a failed or timed
// out answer is asked for again. It sends the user name of the protocol
// parameters (property 8) in an "X-User" header, and "<user>-secret" as
// its bearer token.
#pragma once

#include "platform/base/guid.h"

inline constexpr CLSID CLSID_ProtocolHttpProbe = {
    0x7E1B3C2A, 0x5D44, 0x4F0E, {0x9A, 0x61, 0x2B, 0x8C, 0x0D, 0x3E, 0x4F, 0x51}};
