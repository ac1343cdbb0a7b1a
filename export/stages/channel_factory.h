// CreateRecordChannel: the channel component that computes a sensor's
// values and texts, bound to the sensor of a record.
//
// The class comes from the record, which is outside input: only a class
// registered in the channel category is created, and only in-process, so
// that a record can never make the export start some other component or
// program.
#pragma once

#include "platform/contracts/channel_interfaces.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/com/com_ptr.h"

namespace kelo::layout {

// Null for a class text that is no class id or names no channel class, or
// when the channel cannot be created. The channel is given the record and
// opened on the sensor.
CComPtr<kelo::channels::IChannel> CreateRecordChannel(const CString& class_text, const kelo::corelib::CKeloStorage& record,
                                      const kelo::corelib::CKeloStorage& sensor);

}  // namespace kelo::layout
