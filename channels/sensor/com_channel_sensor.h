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
#include "platform/contracts/channel_dispatch.h"
#include "platform/contracts/channel_ids.h"
#include "platform/com/com_object.h"
#include "platform/com/connection_point.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/corelib/storage_client/kelo_stream.h"
#include "record_format/sensors.h"

namespace kelo::channels {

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
  HRESULT ReadValue(const VARIANT& index, double* value, double* time) KELO_REQUIRES(read_lock_);
  ULONG TimeBaseSeconds() const;
  // Loaded again after SetRecord and Open, and when the interface language
  // has changed since.
  const TimeTexts& CurrentTimeTexts() KELO_REQUIRES(read_lock_);

  kelo::corelib::CKeloStorage record_;
  kelo::corelib::CKeloStorage sensor_;
  // Reading fills the streams' windows and the time texts; read_lock_ lets
  // callers read from several threads at once, as they could when every
  // read went to the storage. SetRecord and Open are no calls to make
  // while another thread reads.
  kelo::Mutex read_lock_;
  CStreamWordReader data_ KELO_GUARDED_BY(read_lock_);
  CStreamWordReader time_line_ KELO_GUARDED_BY(read_lock_);
  std::optional<TimeTexts> time_texts_ KELO_GUARDED_BY(read_lock_);
  double start_ = 0.0;
  double time_base_ = 0.0;  // days
  ULONG time_mode_ = 0;
  LONG sample_size_ = 0;
  kelo::record_format::sensor::Scaling scaling_;
  CString name_;
  LONG options_ = 1024;
};

}  // namespace kelo::channels
