// The main program's XML host as the link sees it: its class, its
// interface's members and its event interface.
#pragma once

#include "platform/base/guid.h"
#include "platform/base/wintypes.h"

namespace kelo::controller::link {

// "Quorvane.Kelo.Pramix.XmlHost"
inline constexpr GUID kXmlHostClass = {0xB91515D0, 0xEEE1, 0x4A2C, {0xB7, 0xEC, 0xC6, 0xB9, 0x4B, 0x5A, 0x22, 0x58}};
inline constexpr GUID kXmlHostInterface = {
    0x7EC9F042, 0xDF59, 0x4D49, {0x9C, 0x6E, 0x61, 0x81, 0x36, 0x0A, 0x68, 0xCA}};
inline constexpr GUID kXmlHostEvents = {0xE48E55DE, 0x1513, 0x4752, {0x90, 0xE8, 0x92, 0xB9, 0xCE, 0xC6, 0xE9, 0xDC}};

inline constexpr LONG kDispidGetState = 1;
inline constexpr LONG kDispidRequest = 2;
inline constexpr LONG kDispidOnRespond = 1;

}  // namespace kelo::controller::link
