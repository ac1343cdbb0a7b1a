// IEngineProtocol: the audit-trail engine's own operations, after the seven
// of the engine contract.
#pragma once

#include "platform/contracts/engine_interfaces.h"

namespace kelo::protocol {

struct IEngineProtocol : kelo::engines::IEngine {
  KELO_IID(0xE517A796, 0x66A4, 0x47B9, 0xB1, 0x20, 0x7E, 0xB2, 0x9F, 0x53, 0x4F, 0xE2);
  using Base = kelo::engines::IEngine;

  virtual HRESULT Open(VARIANT Path) = 0;
  virtual HRESULT Close() = 0;
  // The root storage of the audit file.
  virtual HRESULT GetProtocols(IDispatch** Storage) = 0;
  // Entries is left as it was while no entry list exists.
  virtual HRESULT GetEntryCount(ULONG* Entries) = 0;
  virtual HRESULT GetEntry(ULONG Index, IDispatch** Storage) = 0;
  virtual HRESULT Add(IDispatch* Session, BSTR Object, ULONG Id, VARIANT New, VARIANT Old,
                      IDispatch** ProtocolEntry) = 0;
  virtual HRESULT GetNext(IDispatch* Actual, IDispatch** Storage) = 0;
  virtual HRESULT GetPrev(IDispatch* Actual, IDispatch** Storage) = 0;
  virtual HRESULT SetRemark(IDispatch* Session, IDispatch* Actual, BSTR Remark) = 0;
  // The first entry whose date is not earlier than Item; -1 when none is.
  virtual HRESULT Find(VARIANT Item, ULONG* Index) = 0;
};

inline constexpr const IID& IID_IEngineProtocol = IEngineProtocol::kIid;

enum eDispIdEngineProtocol : DISPID {
  DISPID_PROTOCOL_OPEN = 100,
  DISPID_PROTOCOL_CLOSE,
  DISPID_PROTOCOL_GET_PROTOCOLS,
  DISPID_PROTOCOL_GET_ENTRY_COUNT,
  DISPID_PROTOCOL_GET_ENTRY,
  DISPID_PROTOCOL_ADD,
  DISPID_PROTOCOL_GET_NEXT,
  DISPID_PROTOCOL_GET_PREV,
  DISPID_PROTOCOL_SET_REMARK,
  DISPID_PROTOCOL_FIND,
};

}  // namespace kelo::protocol
