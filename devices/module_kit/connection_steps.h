// The steps with which a family adjusts the connection of a new or updated
// device: each finds what it needs and leaves out what is missing, and
// changes only properties the transport wrote, except where it says it
// creates one.
#pragma once

#include "platform/corelib/storage_client/kelo_storage.h"

namespace kelo::devices::kit {

// Properties of the file transport's parameter store.
inline constexpr ULONG kFileStrategy = 5;
inline constexpr ULONG kFileProperties = 7;
inline constexpr ULONG kFileMask = 8;
inline constexpr ULONG kFileExtras = 11;
inline constexpr ULONG kFileType = 4;
inline constexpr ULONG kFileMainPath = 6;
inline constexpr ULONG kFileEncryption = 9;
inline constexpr ULONG kFileSniffer = 10;
// Of the serial transport's.
inline constexpr ULONG kSerialBaudRate = 5;
inline constexpr ULONG kSerialHandShaking = 9;
inline constexpr ULONG kSerialControlLines = 10;
inline constexpr ULONG kSerialNetworkLayer = 11;
inline constexpr ULONG kSerialReconnectDelay = 12;
// Of the socket transport's.
inline constexpr ULONG kSocketPort = 5;
inline constexpr ULONG kSocketMode = 6;

// The device's "0200.Connection", found by its class; invalid when absent.
kelo::corelib::CKeloStorage ConnectionOf(const kelo::corelib::CKeloStorage& device);
// The connection's parameter store of that class; invalid when absent.
kelo::corelib::CKeloStorage ParametersOf(const kelo::corelib::CKeloStorage& connection, const char* store_class);

// Each answers true when it changed the property.
bool SetNumber(const kelo::corelib::CKeloStorage& storage, ULONG id, ULONG value);
bool AddBits(const kelo::corelib::CKeloStorage& storage, ULONG id, ULONG bits);
bool SetText(const kelo::corelib::CKeloStorage& storage, ULONG id, const char* text);
bool ClearReadOnly(const kelo::corelib::CKeloStorage& storage, ULONG id);
// Create the property when missing: a transport may leave out what it
// takes as its default (the file transport writes only the folder, and
// takes a missing number as 0), and a family's default must still hold.
bool ForceNumber(const kelo::corelib::CKeloStorage& storage, ULONG id, ULONG value);
bool ForceBits(const kelo::corelib::CKeloStorage& storage, ULONG id, ULONG bits);
bool ForceText(const kelo::corelib::CKeloStorage& storage, ULONG id, const char* text);

// The file transport reading what a device wrote onto a USB stick: the
// "Kelo" folder of whichever drive holds it, files of the mask, unread
// files not announced, contents encrypted the system's own way; with a
// sniffer, only files whose text holds it.
void WriteUsbStickDefaults(const kelo::corelib::CKeloStorage& file, const char* mask, const char* sniffer = nullptr);

// Connection property 6: the protocol class the transport runs.
bool SetProtocol(const kelo::corelib::CKeloStorage& connection, const char* protocol, bool create);
// Connection property 4: the kind of link users see, as a string id.
bool SetLinkCaption(const kelo::corelib::CKeloStorage& connection, UINT text, bool create);

}  // namespace kelo::devices::kit
