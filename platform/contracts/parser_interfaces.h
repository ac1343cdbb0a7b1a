// The COM faces a parser shows.
//
// IParser is the parser's contract with the device object and the transport.
// _IParserEvents is the dispatch interface the device object sinks. The
// transport's face that a parser calls (ICommunication: Send, Control) is in
// the transport contract.
//
// Host in PutData and Request is the caller's transport object. It is an
// interface pointer, so it travels pointer-sized; the parser uses it only
// for the call and never keeps it.
#pragma once

#include "platform/com/unknown.h"
#include "platform/oleaut/dispatch.h"
#include "platform/oleaut/oleaut_types.h"

namespace kelo::parsers {

struct IParser : IDispatch {
  KELO_IID(0x540714F7, 0xFD7A, 0x4911, 0x88, 0xA0, 0x2B, 0xA8, 0xA8, 0x53, 0xE0, 0x09);
  using Base = IDispatch;

  virtual HRESULT DescribeDevice(IDispatch* Storage) = 0;                               // 7
  virtual HRESULT WriteParserInfo(IDispatch* Storage) = 0;                              // 8
  virtual HRESULT PutData(VARIANT Time, VARIANT Data, IUnknown* Host) = 0;              // 9
  virtual HRESULT Reset() = 0;                                                          // 10
  virtual HRESULT put_Options(LONG Options) = 0;                                        // 11
  virtual HRESULT get_Options(LONG* Options) = 0;                                       // 12
  virtual HRESULT Request(IUnknown* Host, VARIANT Hint, VARIANT In, VARIANT* Out) = 0;  // 13
};

// The parser's event interface (dispatch only).
inline constexpr IID DIID__IParserEvents = {0xB8A4456D, 0x47F7, 0x4E81, {0x89, 0x59, 0x3A, 0x6F, 0x5F, 0x4D, 0x88, 0x49}};

enum eDispIdParserEvents : DISPID {
  DISPID_PARSER_EVENTS_ON_NEW_RECORD = 1,     // IDispatch** Storage [in, out]
  DISPID_PARSER_EVENTS_ON_NEW_MESSAGE = 2,    // VARIANT Message
  DISPID_PARSER_EVENTS_ON_GET_PARAMETERS = 3, // VARIANT Hint, VARIANT In, VARIANT* Out
};

// Dispatch ids of the IParser methods (free to choose: no type library of
// the system declares them).
enum eDispIdParser : DISPID {
  DISPID_PARSER_DESCRIBE_DEVICE = 1,
  DISPID_PARSER_WRITE_PARSER_INFO = 2,
  DISPID_PARSER_PUT_DATA = 3,
  DISPID_PARSER_RESET = 4,
  DISPID_PARSER_OPTIONS = 5,
  DISPID_PARSER_REQUEST = 6,
};

// The Hint that asks the parser to end its running cycle (transport to
// parser), and the transport to re-establish its link (parser to transport).
inline constexpr LONG kHintEndCycle = 1;
inline constexpr LONG kHintReconnect = 1;

}  // namespace kelo::parsers
