// IProtocol: a protocol object between a byte transport and a parser. The
// transport hands it every read (and a timer tick with no bytes); it answers
// with the bytes to write to the line (Output) and the bytes or link status
// for the parser (Result).
#pragma once

#include "platform/contracts/component_categories.h"
#include "platform/contracts/protocol_ids.h"
#include "platform/base/guid.h"
#include "platform/com/unknown.h"
#include "platform/oleaut/dispatch.h"
#include "platform/oleaut/oleaut_types.h"

namespace kelo::protocols {

struct IProtocol : IDispatch {
  KELO_IID(0xA7123BB9, 0xFA3D, 0x41FD, 0xAB, 0x0D, 0x0F, 0x32, 0xF7, 0x86, 0xD5, 0xA3);
  using Base = IDispatch;

  virtual HRESULT put_Options(LONG Options) = 0;                                 // 7
  virtual HRESULT get_Options(LONG* Options) = 0;                                // 8
  virtual HRESULT Reserved1(VARIANT Argument) = 0;                               // 9
  virtual HRESULT Process(VARIANT Input, VARIANT* Output, VARIANT* Result) = 0;  // 10
  virtual HRESULT Control(VARIANT Hint, VARIANT In, VARIANT* Out) = 0;           // 11
  // The protocol parameters: a storage (IKeloStorage) or none.
  virtual HRESULT SetStationAddress(IDispatch* Parameters) = 0;                  // 12
  virtual HRESULT Reserved2(VARIANT Argument) = 0;                               // 13
};

// Dispatch ids of the IProtocol members (no type library of the system fixes them).
enum eDispIdProtocol : DISPID {
  DISPID_PROTOCOL_OPTIONS = 1,
  DISPID_PROTOCOL_RESERVED1 = 2,
  DISPID_PROTOCOL_PROCESS = 3,
  DISPID_PROTOCOL_CONTROL = 4,
  DISPID_PROTOCOL_SET_STATION_ADDRESS = 5,
  DISPID_PROTOCOL_RESERVED2 = 6,
};

// Hint of IProtocol::Control from the serial transport: In carries the CTS line.
inline constexpr LONG kProtocolHintCts = 1;
// Hints of IProtocol::Control from the socket transport: In carries the
// device's host name as text; the peer has closed the connection after the
// bytes already passed to Process (In empty).
inline constexpr LONG kProtocolHintHost = 3;
inline constexpr LONG kProtocolHintPeerClosed = 4;
// Hint of the socket transport after the host: In carries the port (VT_I4).
inline constexpr LONG kProtocolHintPort = 5;
// Hint of the socket transport once the protocol ended the connection: Out
// receives why, as text (or stays empty).
inline constexpr LONG kProtocolHintReason = 6;
// Hint of the socket transport before it closes an open connection on
// stop: Out receives the bytes to write first (a byte array, or empty).
inline constexpr LONG kProtocolHintClosing = 7;
// Hint of the transport after each pass: Out receives, as text, why the
// device answers but nothing is recorded, as the protocol sees it; it stays
// empty while the protocol sees no such reason.
inline constexpr LONG kProtocolHintDeviceMessage = 8;

// A Result of VT_UI4 with this value asks the socket transport to end the
// connection once Output is written; it connects again as its mode says.
inline constexpr ULONG kProtocolResultDropLink = 0xFFFFFFFE;

}  // namespace kelo::protocols
