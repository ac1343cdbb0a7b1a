// CXGraphDataEngine: what curve sources read from after the chart's
// settings were loaded. CXGraphDataEngineStorage holds the record and the
// channel map of every curve source the chart knows.
#pragma once

#include "platform/corelib/storage_client/kelo_storage.h"
#include "views/chart/model/channel_map.h"

namespace kelo::chart {

class CXGraphDataEngine {
 public:
  virtual ~CXGraphDataEngine() = default;
};

class CXGraphDataEngineStorage : public CXGraphDataEngine {
 public:
  // Replaces the record; the channel map stays as it is.
  void SetRecord(const kelo::corelib::CKeloStorage& record) { record_ = record; }
  const kelo::corelib::CKeloStorage& GetRecord() const { return record_; }
  CChannelMap& GetChannelMap() { return channel_map_; }
  const CChannelMap& GetChannelMap() const { return channel_map_; }

 private:
  kelo::corelib::CKeloStorage record_;
  CChannelMap channel_map_;
};

}  // namespace kelo::chart
