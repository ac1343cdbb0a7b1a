// The device list that the command line's CreateDeviceList asks for: one
// line per device and connection it offers ("DevicePreConfigList.csv" in
// the base folder), for pre-configuring installations.
//
// The file is proper CSV: every field is quoted, and a quote inside a
// field is doubled, so that a text holding a quote, a comma or a line
// break stays one field for every reader.
#pragma once

#include <string>

#include "platform/corelib/storage_client/kelo_storage.h"
#include "frame/app/engine_services.h"

namespace kelo::frame {

inline constexpr const char* kDevicePreConfigListFile = "DevicePreConfigList.csv";

// One quoted field.
std::string CsvField(const std::string& text);

// The header and a line per (device, offered connection) of the devices
// engine's device collection (its device-list child); a device that lacks
// one of its parts gives no line.
std::string BuildDevicePreConfigList(const kelo::corelib::CKeloStorage& collection);

// Asks the devices engine for its collection and writes the list into the
// base folder; false when there is no engine or the file cannot be
// written whole.
bool WriteDevicePreConfigList(const kelo::app::CEngineServices& engines);

}  // namespace kelo::frame
