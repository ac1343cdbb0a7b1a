/*
 * Reads a record's samples through a channel object and caches them as they came. Bind or Attach
 * leads to Open, which builds the channel from the class named in the record's entry; from then on
 * GetCount asks the channel each time, and GetPoint answers from the cache or through ReadSample.
 * The time offset is applied only on the way out, so a new offset leaves the cache valid.
 */
#include "views/chart/model/xgraph_data_points_storage.h"

#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/atl/ccombstr.h"
#include "platform/atl/coledatetime.h"
#include "platform/oleaut/variant.h"
#include "record_format/sensors.h"
#include "views/chart/model/archive.h"
#include "views/chart/model/channel_creator.h"
#include "views/chart/model/xgraph_data_engine.h"

namespace kelo::chart {

using kelo::channels::IChannel;
using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;

const CRuntimeClass CXGraphDataPointsStorage::kRuntimeClass = {"CXGraphDataPointsStorage", 1};

CXGraphDataPointsStorage::CXGraphDataPointsStorage() { time_offset_.SetStatus(COleDateTimeSpan::null); }

bool CXGraphDataPointsStorage::Serialize(CArchive& ar) {
  // Only the path is stored; the channel itself is opened again by Attach.
  if (ar.IsStoring()) return ar.WriteString(channel_path_);
  return ar.ReadString(channel_path_);
}

bool CXGraphDataPointsStorage::Bind(const CKeloStorage& record, const CKeloStorage& curve) {
  channel_path_ = curve.GetPath();
  return Open(record);
}

bool CXGraphDataPointsStorage::Open(const CKeloStorage& record) {
  // Dropped first, so that each failure below leaves a source of 0 points and no samples of the
  // former channel.
  channel_ = nullptr;
  samples_.clear();
  if (!record.IsValid()) return false;
  CKeloStorage entry = record.GetStorage(static_cast<LPCSTR>(channel_path_));
  if (!entry.IsValid()) return false;
  CKeloProperty class_property = entry.GetProperty(record_format::sensor::kChannelClass.id, sofNoCreate);
  if (!class_property.IsValid()) return false;
  CComPtr<IChannel> channel = CChannelCreator::Create(class_property.Build());
  if (!channel) return false;
  if (FAILED(channel->SetRecord(record.GetDispatch()))) return false;
  CComBSTR path(static_cast<LPCSTR>(channel_path_));
  if (FAILED(channel->Open(path))) return false;
  // Only an opened channel is kept: a source without one answers 0 points.
  channel_ = channel;
  return true;
}

bool CXGraphDataPointsStorage::Attach(CXGraphDataEngine* engine) {
  auto* storage_engine = dynamic_cast<CXGraphDataEngineStorage*>(engine);
  if (!storage_engine || !Open(storage_engine->GetRecord())) return false;
  return storage_engine->GetChannelMap().Register(channel_path_, this, 0);
}

int CXGraphDataPointsStorage::GetCount() {
  if (!channel_) return 0;
  ULONG count = 0;
  if (FAILED(channel_->GetCount(&count))) return 0;
  // The result is an int, so larger counts are capped before the cast.
  if (count > 0x7FFFFFFF) count = 0x7FFFFFFF;
  // A record that lost samples (a write undone) is read again from there.
  if (samples_.size() > count) samples_.resize(count);
  return static_cast<int>(count);
}

bool CXGraphDataPointsStorage::ReadSample(int index, CXGraphPoint& sample) {
  VARIANT position;
  VariantInit(&position);
  position.vt = VT_I4;
  position.lVal = index;
  double value = 0.0;
  double time = 0.0;
  if (FAILED(channel_->GetValue(position, &value, &time))) return false;
  sample = {time, value};
  return true;
}

CXGraphPoint* CXGraphDataPointsStorage::GetPoint(int index) {
  // One member point serves every call, so the next call overwrites what the caller was given
  // before.
  point_ = CXGraphPoint();
  if (!channel_ || index < 0) return &point_;
  CXGraphPoint sample;
  if (static_cast<std::size_t>(index) < samples_.size()) {
    sample = samples_[static_cast<std::size_t>(index)];
  } else {
    if (!ReadSample(index, sample)) return &point_;
    // Only a run from the start is kept, so the cache never has holes.
    if (static_cast<std::size_t>(index) == samples_.size()) samples_.push_back(sample);
  }
  point_.x = sample.x;
  point_.y = sample.y;
  if (time_offset_.GetStatus() == COleDateTimeSpan::valid) {
    double offset = static_cast<double>(time_offset_);
    // Before 30 December 1899 a DATE's fraction counts forward from its negative whole day, so
    // plain adding goes wrong: -1.25 is 06:00 on 29 December, and 12 hours later is -1.75, not
    // -0.75.
    point_.x = sample.x >= 0.0 ? sample.x + offset : static_cast<DATE>(COleDateTime(sample.x) + time_offset_);
  }
  return &point_;
}

ULONG CXGraphDataPointsStorage::GetEndTime() {
  if (!channel_) return 0;
  ULONG seconds = 0;
  if (FAILED(channel_->GetEndTime(&seconds))) return 0;
  return seconds;
}

}  // namespace kelo::chart
