// The demonstration road: the system's main job without a real device and
// without a display. A "Demo Generic" device is set up in a device list of
// its own and run by the devices engine; the prepared device output of the
// demonstration module is dropped file by file into the device's folder,
// the file transport reads it, the demonstration parser turns every cycle
// into a record, and each record is filed as a record file below the
// records folder of its device: Records/<folder GUID>/Vsf/<yyyymmdd>/.
//
// The engine, the device module, the file transport and the parser are
// created by class id from the registry (KELO_REGISTRY_DIR in a build
// tree). Runs on the calling thread; the engine's devices run on threads
// of their own and reach the road only through its record sink.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/corelib/storage_client/kelo_storage.h"
#include "engines/devices/engine_devices_interfaces.h"

namespace kelo::demo_road {

struct RoadOptions {
  std::filesystem::path root;        // the records go below root/Records
  std::filesystem::path prepared;    // the prepared device output, one cycle per file
  std::chrono::milliseconds bound{60000};  // for each file to become its record
};

struct RoadResult {
  bool ok = false;
  std::string error;                    // what went wrong, when not ok: the cycle's file first
  std::vector<std::string> records;     // the record files filed whole, in filing order
  std::string folder_guid;              // the device's records folder
};

// Runs the road once: first what an earlier run cut short is put right
// (a record file whole before its move is moved into place), then the
// cycles are delivered one by one. Every record file it names is whole and
// closed; the first cycle whose record could not be made or written whole
// ends the road, with the records filed before it. A root folder that the
// installation's ANSI page cannot name is refused before anything is made.
RoadResult RunDemonstration(const RoadOptions& options);

// Adds a "Demo Generic" device with a file connection to the device list,
// constructed by the engine from the registered module as the program
// constructs a new device, named as a user completes the model's name in
// the wizard ("DML - Demo") and switched on. Its folder is left unset, as a
// new device has it. An invalid storage, with `error` set, when the
// module cannot construct it.
kelo::corelib::CKeloStorage AddDemoDevice(kelo::devices_engine::IEngineDevices3* engine,
                                          const kelo::corelib::CKeloStorage& list, std::string* error);

enum class RecordedCycle {
  kCompleted,   // the device completed it: a user rates it as passed and releases it
  kCancelled,   // the device cancelled it
  kUnreadable,  // the file holds no cycle that can be read
};
// What the record file documents.
RecordedCycle ReadRecordedCycle(const std::filesystem::path& record);

// The prepared files of the demonstration module: the installed copy, else
// the one in the source tree the program was built from.
std::filesystem::path DefaultPreparedFolder();

}  // namespace kelo::demo_road
