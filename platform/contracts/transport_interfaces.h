// The transport's faces: ICommunication, which the device object drives and
// a parser calls (Send, Control), and the dispatch events it fires. The
// transports' class ids are in the transport ids.
#pragma once

#include "platform/contracts/component_categories.h"
#include "platform/contracts/transport_ids.h"
#include "platform/base/guid.h"
#include "platform/com/unknown.h"
#include "platform/oleaut/dispatch.h"
#include "platform/oleaut/oleaut_types.h"

namespace kelo::transports {

struct ICommunication : IDispatch {
  KELO_IID(0x66BAE4A0, 0x1FFA, 0x44FC, 0x9C, 0x2D, 0x75, 0xD8, 0x72, 0xDA, 0x1C, 0xB9);
  using Base = IDispatch;

  virtual HRESULT put_Options(LONG Options) = 0;                    // 7
  virtual HRESULT get_Options(LONG* Options) = 0;                   // 8
  virtual HRESULT SetStream(IUnknown* Stream) = 0;                  // 9
  virtual HRESULT Start() = 0;                                      // 10
  virtual HRESULT Stop() = 0;                                       // 11
  virtual HRESULT Send(VARIANT Data) = 0;                           // 12
  virtual HRESULT SetParser(IUnknown* Parser) = 0;                  // 13
  virtual HRESULT GetParser(IUnknown** Parser) = 0;                 // 14
  virtual HRESULT Configure(IDispatch* Storage) = 0;                // 15
  virtual HRESULT WriteParameters(IDispatch* Storage) = 0;          // 16
  virtual HRESULT Control(VARIANT Hint, VARIANT In, VARIANT* Out) = 0;  // 17
  virtual HRESULT Reserved1(IDispatch* Storage) = 0;                // 18
  virtual HRESULT Reserved2(IDispatch* Storage) = 0;                // 19
};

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

// The connection state a transport writes into the device information.
enum eUnitLinkState : ULONG { kLinkStopped = 1, kLinkNotAvailable = 2, kLinkAvailable = 3 };

}  // namespace kelo::transports
