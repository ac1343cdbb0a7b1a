// CComChannelSaturatedSteam: the temperature saturated steam would have at
// the pressure of a record's pressure sensor, sample by sample. It reads the
// pressure through the channel named by the sensor and stores nothing.
#pragma once

#include "platform/contracts/channel_dispatch.h"
#include "platform/contracts/channel_ids.h"
#include "platform/com/com_object.h"
#include "platform/com/com_ptr.h"
#include "platform/com/connection_point.h"
#include "platform/corelib/storage_client/kelo_storage.h"

namespace kelo::channels {

class CComChannelSaturatedSteam
    : public ComObject<kelo::com::DispatchImpl<CComChannelSaturatedSteam, IChannelSaturatedSteam>,
                       kelo::com::ConnectionPointContainerImpl> {
 public:
  enum Formula : ULONG { kEn13060 = 0, kIapws = 1 };
  // Indices of the pressure unit list of a sensor.
  enum Unit : ULONG { kHectopascal = 0, kKilopascal = 1, kBar = 2, kMillibar = 3, kMillitorr = 4 };

  static std::span<const kelo::com::DispatchMember<CComChannelSaturatedSteam>> DispatchMembers() {
    return kelo::channels::ChannelDispatchMembers<CComChannelSaturatedSteam>();
  }

  HRESULT put_Options(LONG options) override;
  HRESULT get_Options(LONG* options) override;
  HRESULT SetRecord(IDispatch* recordStorage) override;
  HRESULT Open(BSTR path) override;
  HRESULT Reserved1(LONG) override { return E_NOTIMPL; }
  HRESULT GetCount(ULONG* count) override;
  HRESULT GetEndTime(ULONG* seconds) override;
  HRESULT GetName(BSTR*) override { return E_NOTIMPL; }
  HRESULT GetUnit(BSTR* unit) override;
  HRESULT GetValue(VARIANT index, double* value, double* time) override;
  HRESULT GetValueText(VARIANT index, BSTR* valueText, BSTR* timeText) override;

  // Millibars of a pressure in the unit; NaN for a pressure that is no
  // pressure (negative, not a number, beyond the range).
  static double ToMillibars(double pressure, ULONG unit);

 private:
  void Reset();

  kelo::corelib::CKeloStorage record_;
  kelo::corelib::CKeloStorage evaluation_;
  CComPtr<IChannel> source_;
  ULONG formula_ = kEn13060;
  ULONG unit_ = kHectopascal;
  LONG options_ = 1024;
};

}  // namespace kelo::channels
