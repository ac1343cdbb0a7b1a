// Runs a device as the devices engine does: the module created by class id
// from the registry, its events advised, Create and Connect; a file
// dropped into the device's folder (the file transport's main path), or
// the bytes a device sends on a serial line, are read by the parser the
// device names, and the first new record is filed as a record file. The tests of modules whose own parsers are not part of
// the system name an existing parser in the device for this.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/base/guid.h"

namespace kelo::devices::kit::testing {

// Names the parser in the device's "Parser" section, written by the parser
// itself; false when the parser cannot be created or refuses.
bool UseParser(const kelo::corelib::CKeloStorage& device, const GUID& parser);

struct RunResult {
  HRESULT create = E_FAIL;
  HRESULT connect = E_FAIL;
  bool filed = false;     // a new record was handed a record file
  bool consumed = false;  // the transport took the file
  std::string record_path;
};

// `folder` must exist; the record file is made in it, the input below it.
RunResult RunWithFile(const CLSID& module, const kelo::corelib::CKeloStorage& device, const std::filesystem::path& folder,
                      const std::string& file_name, const std::string& bytes);

// Several files dropped into the device's folder one after the other, each
// once the transport has taken the one before; every new record gets a
// record file of its own in `folder` ("record-<n>.vsf", n from 1), listed in
// `record_paths`. The run ends when the last file is taken and
// `expected_records` records have been asked for (or the wait gives up:
// consumed false).
struct FilesRunResult {
  HRESULT create = E_FAIL;
  HRESULT connect = E_FAIL;
  bool consumed = false;
  std::vector<std::string> record_paths;
};
FilesRunResult RunWithFiles(const CLSID& module, const kelo::corelib::CKeloStorage& device, const std::filesystem::path& folder,
                            const std::vector<std::pair<std::string, std::string>>& files, int expected_records);

// The same on the serial transport at `port` (a pseudo-terminal whose far
// end plays the device): the run lasts until `finished`, handed how many
// records the device has asked for, answers true, or the wait gives up
// (consumed false). Only the first record is filed; the device asking for
// the next one shows that the first has ended.
RunResult RunWithSerial(const CLSID& module, const kelo::corelib::CKeloStorage& device, const std::filesystem::path& folder,
                        const std::string& port, const std::function<bool(int asked)>& finished);

// The same on the transport the device's connection names as the caller
// set it up (a socket whose peer the test plays, say).
RunResult RunWithConnection(const CLSID& module, const kelo::corelib::CKeloStorage& device, const std::filesystem::path& folder,
                            const std::function<bool(int asked)>& finished);

}  // namespace kelo::devices::kit::testing
