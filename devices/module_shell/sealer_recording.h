// The recording settings some sealers' parsers read from
// "1001.Miscellaneous": how many sealings make one record (40 to start
// with) and the time of day after which the day's record is closed (none to
// start with). The section's class is the module's.
#pragma once

#include "platform/corelib/storage_client/kelo_storage.h"

namespace kelo::devices::shell {

inline constexpr const char* kSealerRecordingName = "1001.Miscellaneous";

// Creates or opens the section; false when the device is invalid or the
// section or one of its properties could not be written.
bool WriteSealerRecording(const kelo::corelib::CKeloStorage& device, const char* section_class);

}  // namespace kelo::devices::shell
