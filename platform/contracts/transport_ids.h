// Identities of the transports: their class ids, type libraries, ProgIDs and
// class texts as each module registers them. The socket transports keep
// the class ids that device modules name; their ProgIDs and texts are this
// system's own choice.
#pragma once

#include "platform/contracts/class_identity.h"
#include "platform/base/guid.h"

// clang-format off
namespace kelo::transports {

inline constexpr CLSID CLSID_ComCommunicationSerial    = {0xF317311E, 0xCBDC, 0x46D0, {0xA6, 0x46, 0x18, 0xFD, 0x81, 0xDB, 0x50, 0x9B}};
inline constexpr CLSID CLSID_ComCommunicationFile      = {0x465FCEFB, 0x65C5, 0x486D, {0x9E, 0x75, 0x0F, 0xF7, 0xBD, 0x1B, 0x1E, 0xF9}};
inline constexpr CLSID CLSID_ComCommunicationTrace     = {0x08D15FBB, 0x8E99, 0x4EDF, {0x95, 0x79, 0x15, 0x3B, 0x22, 0xBD, 0xDD, 0xF0}};
inline constexpr CLSID CLSID_ComCommunicationFtpClient = {0x454E11EF, 0xCC00, 0x43F2, {0xB4, 0x06, 0xCC, 0xD6, 0xED, 0xD5, 0xA5, 0xC1}};
inline constexpr CLSID CLSID_ComCommunicationDot       = {0x78B95BA9, 0x0001, 0x4F94, {0xA4, 0x29, 0x54, 0xA4, 0xB2, 0xA4, 0xCB, 0x88}};
inline constexpr CLSID CLSID_ComCommunicationSocket    = {0xF25CA57E, 0x469C, 0x4252, {0x9F, 0xAA, 0x5A, 0xDF, 0xAD, 0xF8, 0xAB, 0x79}};
// The second class of the socket library: a device's serial line behind a
// serial device server on the network (the sealers name it).
inline constexpr CLSID CLSID_ComCommunicationSocketSerial = {0x94871349, 0x1EC9, 0x4C60, {0x8D, 0x74, 0x88, 0x7D, 0x70, 0x0B, 0xFF, 0xE7}};
// The socket transport of earlier versions: stored connections still name
// it, and the Zared models move them to the socket transport on update.
inline constexpr CLSID CLSID_ComCommunicationSocketEarlier = {0x5664998E, 0x6A78, 0x40A3, {0xA0, 0x5A, 0xBA, 0xDC, 0xD8, 0x9D, 0x13, 0x03}};
inline constexpr GUID  LIBID_CommSerial                = {0x362BC0A0, 0x50D1, 0x4096, {0xAC, 0x26, 0x94, 0x73, 0xF6, 0xBD, 0x13, 0x31}};
inline constexpr GUID  LIBID_CommFtpClient             = {0xCB39A590, 0x2541, 0x4CB3, {0xA7, 0x95, 0x7D, 0x35, 0xF5, 0xF1, 0x45, 0x6A}};

}  // namespace kelo::transports
// clang-format on

namespace kelo::transports {

// The folder and the Dot transports register no type library.
inline constexpr ClassIdentity kCommunicationSerial = {
    &CLSID_ComCommunicationSerial, "Quorvane.Kelo.Communication.Serial.1", "Quorvane.Kelo.Communication.Serial",
    "Quorvane Kelo Communication Serial Class", &LIBID_CommSerial};
inline constexpr ClassIdentity kCommunicationFile = {&CLSID_ComCommunicationFile, "Quorvane.Kelo.Communication.File.1",
                                                     "Quorvane.Kelo.Communication.File",
                                                     "Quorvane Kelo Communication File Class"};
inline constexpr ClassIdentity kCommunicationTrace = {
    &CLSID_ComCommunicationTrace, "Quorvane.Kelo.Communication.Trace.1", "Quorvane.Kelo.Communication.Trace",
    "Quorvane Kelo Communication Trace Class"};
inline constexpr ClassIdentity kCommunicationFtpClient = {
    &CLSID_ComCommunicationFtpClient, "Quorvane.Kelo.Communication.FtpClient.1",
    "Quorvane.Kelo.Communication.FtpClient", "Quorvane Kelo Communication Ftp Client Class", &LIBID_CommFtpClient};
inline constexpr ClassIdentity kCommunicationSocket = {
    &CLSID_ComCommunicationSocket, "Quorvane.Kelo.Communication.Socket.1", "Quorvane.Kelo.Communication.Socket",
    "Quorvane Kelo Communication Socket Class"};
inline constexpr ClassIdentity kCommunicationSocketSerial = {
    &CLSID_ComCommunicationSocketSerial, "Quorvane.Kelo.Communication.SocketSerial.1",
    "Quorvane.Kelo.Communication.SocketSerial", "Quorvane Kelo Communication Socket Serial Class"};
inline constexpr ClassIdentity kCommunicationDot = {&CLSID_ComCommunicationDot, "Quorvane.Kelo.Communication.Dot.1",
                                                    "Quorvane.Kelo.Communication.Dot",
                                                    "Quorvane Kelo Communication iDot Class"};

}  // namespace kelo::transports
