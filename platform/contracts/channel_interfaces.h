// IChannel: the interface of the channel components, which read or compute
// one value series of a record (a sensor's samples, a saturated-steam
// curve). A dual interface without a type library of this system: only its
// identifier, the operation order and the argument types are fixed, so every
// channel module and every client declares it from this header. The sensor
// and saturated-steam channels show it under interfaces of their own.
#pragma once

#include "platform/oleaut/dispatch.h"

namespace kelo::channels {

struct IChannel : IDispatch {
  KELO_IID(0x46F2F722, 0x260A, 0x4B1C, 0x84, 0x81, 0x21, 0x0C, 0xE8, 0x39, 0xC2, 0x27);
  using Base = IDispatch;

  virtual HRESULT put_Options(LONG options) = 0;
  virtual HRESULT get_Options(LONG* options) = 0;
  // Resets the channel and keeps the record node it reads.
  virtual HRESULT SetRecord(IDispatch* recordStorage) = 0;
  // Binds the channel to the entry at the path below the kept record.
  virtual HRESULT Open(BSTR path) = 0;
  virtual HRESULT Reserved1(LONG reserved) = 0;
  // E_UNEXPECTED when no sample stream is bound.
  virtual HRESULT GetCount(ULONG* count) = 0;
  virtual HRESULT GetEndTime(ULONG* seconds) = 0;
  virtual HRESULT GetName(BSTR* name) = 0;
  virtual HRESULT GetUnit(BSTR* unit) = 0;
  virtual HRESULT GetValue(VARIANT index, double* value, double* time) = 0;
  // Both texts are new BSTRs that the caller frees; on failure neither is written.
  virtual HRESULT GetValueText(VARIANT index, BSTR* valueText, BSTR* timeText) = 0;
};

inline constexpr const IID& IID_IChannel = IChannel::kIid;

struct IChannelSensor : IChannel {
  KELO_IID(0x4BF6E80E, 0x191D, 0x463E, 0xA8, 0xFC, 0x0B, 0x70, 0xEA, 0xD7, 0x93, 0xBA);
  using Base = IChannel;
};

struct IChannelSaturatedSteam : IChannel {
  KELO_IID(0x4DD3442A, 0x85F9, 0x4069, 0x81, 0x8A, 0x7E, 0x48, 0x15, 0x6A, 0xC8, 0x50);
  using Base = IChannel;
};

inline constexpr IID DIID__IChannelEvents = {
    0xCEA41217, 0x96D0, 0x4683, {0x97, 0x73, 0x9B, 0x76, 0xD4, 0xB4, 0x3F, 0xB0}};

}  // namespace kelo::channels

