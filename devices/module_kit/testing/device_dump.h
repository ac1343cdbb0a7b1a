// The device modules' tests: a canonical text of device storages, for
// golden files that pin every section, entry and property a model writes
// (values with their type, and each property's name, format, mask, display,
// control, type, ui, flags, default and range).
#pragma once

#include <string>

#include "platform/corelib/storage_client/kelo_storage.h"

namespace kelo::devices::kit::testing {

// Children in name order, properties in id order. Values that differ from
// one device to the next (the folder identity, the Kelo id) are masked.
std::string DumpDevice(const kelo::corelib::CKeloStorage& device);

// Compares with the golden file below `folder`; with KELO_UPDATE_GOLDEN
// set, writes it first. Answers the difference, or empty.
std::string CompareWithGolden(const std::string& actual, const std::string& path);

}  // namespace kelo::devices::kit::testing
