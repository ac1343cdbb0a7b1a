// CXGraphDataPointsStorage: the points of one sensor or evaluation of a
// record, read through the record's channel object for it (the class that
// the entry's property 4 names). X is the sample's time (a date-time, or a
// sample number on a sample-number chart) plus the source's time offset,
// Y its value.
//
// Samples are only ever appended while a device writes a record, so every
// point read is kept and asked for once: a chart of six sensors with
// 100,000 samples each repaints from memory. The count is the channel's at
// every call; a point the channel cannot deliver is (0, 0) and is asked for
// again next time.
#pragma once

#include <memory>
#include <vector>

#include "platform/contracts/channel_interfaces.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/atl/coledatetimespan.h"
#include "platform/atl/cstring.h"
#include "platform/com/com_ptr.h"
#include "views/chart/model/xgraph_data_points.h"

namespace kelo::chart {

class CXGraphDataPointsStorage : public CXGraphDataPoints {
 public:
  static const CRuntimeClass kRuntimeClass;

  CXGraphDataPointsStorage();

  static std::unique_ptr<CSerializable> Create() { return std::make_unique<CXGraphDataPointsStorage>(); }
  const CRuntimeClass& GetRuntimeClass() const override { return kRuntimeClass; }
  // The channel path, one string.
  bool Serialize(CArchive& ar) override;

  // The channel path becomes the curve storage's path; then Open.
  bool Bind(const kelo::corelib::CKeloStorage& record, const kelo::corelib::CKeloStorage& curve);
  // Creates and opens the channel of the storage at the channel path
  // inside the record; false (and no usable channel) when the record is
  // empty, the entry or its class is missing, the class is no channel, or
  // the channel does not open.
  bool Open(const kelo::corelib::CKeloStorage& record);
  // After settings were read: opens the channel in the engine's record and
  // registers the source in its channel map under the channel path, with
  // curve index 0.
  bool Attach(CXGraphDataEngine* engine) override;

  CXGraphPoint* GetPoint(int index) override;
  int GetCount() override;
  // The channel's end time in seconds; 0 without a channel.
  ULONG GetEndTime();

  const CString& GetChannelPath() const { return channel_path_; }
  void SetChannelPath(const CString& path) { channel_path_ = path; }
  // Added to every X; a span that is not valid (null at construction)
  // adds nothing. A new offset replaces the last one.
  void SetTimeOffset(const COleDateTimeSpan& offset) { time_offset_ = offset; }
  const COleDateTimeSpan& GetTimeOffset() const { return time_offset_; }
  bool HasChannel() const { return static_cast<bool>(channel_); }

 private:
  bool ReadSample(int index, CXGraphPoint& sample);

  CComPtr<kelo::channels::IChannel> channel_;
  CXGraphPoint point_;
  CString channel_path_;
  COleDateTimeSpan time_offset_;
  // Samples 0..size-1 as the channel gave them (time, value), without the
  // offset.
  std::vector<CXGraphPoint> samples_;
};

}  // namespace kelo::chart
