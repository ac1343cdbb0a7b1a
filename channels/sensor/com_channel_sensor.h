// CComChannelSensor: reads the raw samples of one sensor of a record and
// scales them; the time of a sample comes from the record's time line, or
// from the sample interval when the record has none.
#pragma once

#include <optional>
#include <string>

#include "channels/sensor/stream_word_reader.h"
#include "channels/sensor/time_stamp_format.h"
#include "platform/atl/cstring.h"
#include "platform/base/mutex.h"
#include "contracts/channel_dispatch.h"
#include "contracts/channel_ids.h"
#include "platform/com/com_object.h"
#include "platform/com/connection_point.h"
#include "corelib/storage_client/kelo_storage.h"
#include "corelib/storage_client/kelo_stream.h"
#include "record_format/sensors.h"

class CComChannelSensor
    : public ComObject<kelo::com::DispatchImpl<CComChannelSensor, IChannelSensor>,
                       kelo::com::ConnectionPointContainerImpl> {
 public:
  static std::span<const kelo::com::DispatchMember<CComChannelSensor>> DispatchMembers() {
    return kelo::channels::ChannelDispatchMembers<CComChannelSensor>();
  }

  HRESULT put_Options(LONG options) override;
  HRESULT get_Options(LONG* options) override;
  HRESULT SetRecord(IDispatch* recordStorage) override;
  HRESULT Open(BSTR path) override;
  HRESULT Reserved1(LONG) override { return E_NOTIMPL; }
  HRESULT GetCount(ULONG* count) override;
  HRESULT GetEndTime(ULONG* seconds) override;
  HRESULT GetName(BSTR* name) override;
  HRESULT GetUnit(BSTR* unit) override;
  HRESULT GetValue(VARIANT index, double* value, double* time) override;
  HRESULT GetValueText(VARIANT index, BSTR* valueText, BSTR* timeText) override;

 private:
  // The module's patterns of the time texts, loaded once for many values.
  struct TimeTexts {
    LANGID language;  // the interface language they were loaded in
    std::string secondsPattern;
    CTimeStampFormat dateTime;
  };

  void Reset(bool full);
  HRESULT ReadValue(const VARIANT& index, double* value, double* time) KELO_REQUIRES(m_readLock);
  ULONG TimeBaseSeconds() const;
  // Loaded again after SetRecord and Open, and when the interface language
  // has changed since.
  const TimeTexts& CurrentTimeTexts() KELO_REQUIRES(m_readLock);

  CKeloStorage m_record;
  CKeloStorage m_sensor;
  // Reading fills the streams' windows and the time texts; m_readLock lets
  // callers read from several threads at once, as they could when every
  // read went to the storage. SetRecord and Open are no calls to make
  // while another thread reads.
  kelo::Mutex m_readLock;
  CStreamWordReader m_data KELO_GUARDED_BY(m_readLock);
  CStreamWordReader m_timeLine KELO_GUARDED_BY(m_readLock);
  std::optional<TimeTexts> m_timeTexts KELO_GUARDED_BY(m_readLock);
  double m_start = 0.0;
  double m_timeBase = 0.0;  // days
  ULONG m_timeMode = 0;
  LONG m_sampleSize = 0;
  kelo::record_format::sensor::Scaling m_scaling;
  CString m_name;
  LONG m_options = 1024;
};
