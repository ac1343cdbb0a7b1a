// The transport's faces: ICommunication (declared with the parser's
// interfaces, which call it) and the dispatch events it fires.
#pragma once

#include "platform/base/guid.h"
#include "parsers/framework/parser_interfaces.h"

inline constexpr IID DIID__ICommunicationEvents = {
    0x464928DE, 0x03F1, 0x4D49, {0xB8, 0x20, 0x6A, 0xA2, 0x36, 0xB8, 0x85, 0xB2}};

enum eDispIdCommunicationEvents : DISPID {
  DISPID_COMMUNICATION_EVENTS_ON_GET_FOLDER = 1,  // VARIANT Type, VARIANT* Folder
  DISPID_COMMUNICATION_EVENTS_ON_GET_VALUE = 2,
};

// Folder types asked with OnGetFolder.
enum eCommunicationFolder : LONG { kFolderTrace = 1, kFolderBackup = 2, kFolderMarkers = 3 };

// Dispatch ids of the ICommunication members (free: no type library fixes them).
enum eDispIdCommunication : DISPID {
  DISPID_COMMUNICATION_OPTIONS = 1,
  DISPID_COMMUNICATION_SET_STREAM,
  DISPID_COMMUNICATION_START,
  DISPID_COMMUNICATION_STOP,
  DISPID_COMMUNICATION_SEND,
  DISPID_COMMUNICATION_SET_PARSER,
  DISPID_COMMUNICATION_GET_PARSER,
  DISPID_COMMUNICATION_CONFIGURE,
  DISPID_COMMUNICATION_WRITE_PARAMETERS,
  DISPID_COMMUNICATION_CONTROL,
  DISPID_COMMUNICATION_RESERVED1,
  DISPID_COMMUNICATION_RESERVED2,
};

inline constexpr CATID CATID_KeloTransport = {0xD8463D6D, 0xA45B, 0x4E87, {0xB9, 0x55, 0x6E, 0x30, 0x1B, 0x6F, 0x65, 0xAB}};

// The connection state a transport writes into the device information.
enum eUnitLinkState : ULONG { kLinkStopped = 1, kLinkNotAvailable = 2, kLinkAvailable = 3 };
