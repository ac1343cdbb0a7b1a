// The notification document about one record event, as the XML host sends
// it to its clients: the event's name and, for a record that started,
// ended or changed its state, the record with its device's information
// and process data (personal values masked).
#pragma once

#include <string>

#include "platform/corelib/storage_client/kelo_storage.h"

namespace kelo::automation {

std::string WriteRecordNotification(long event_type, const kelo::corelib::CKeloStorage& record);

}  // namespace kelo::automation
