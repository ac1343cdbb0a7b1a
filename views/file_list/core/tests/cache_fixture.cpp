/*
 * Builds record files for tests: a root storage with one "Device" storage, and under it one
 * storage for each different section, holding that section's properties. WriteSimpleRecord only
 * puts together a property list and hands it to WriteRecordFile, which commits the root last and
 * returns the result.
 */
#include "views/file_list/core/tests/cache_fixture.h"

#include <map>

#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "views/file_list/core/record_columns.h"

namespace kelo::views::file_list::testing {

using kelo::storage::smfSingleWriter;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;

bool WriteRecordFile(const std::filesystem::path& path, const std::vector<RecordProperty>& properties) {
  CKeloStorage root = CKeloStorage::CreateFile(path.string().c_str(), smfSingleWriter);
  if (!root.IsValid()) return false;
  CKeloStorage device = root.CreateStorage("Device");
  device.SetClass(section::kDeviceCopy);
  // Keyed by the section's text, so properties of one section share a storage even when others
  // stand between them in the list.
  std::map<std::string, CKeloStorage> sections;
  // Runs on across sections: two properties with id 0 get 100 and 101. Explicit ids should stay
  // below 100 to keep clear of them.
  std::uint32_t next_named = 100;
  for (const RecordProperty& p : properties) {
    CKeloStorage& storage = sections[p.section];
    if (!storage.IsValid()) {
      // The lookup above has already added the entry, so the first storage is Section1. The
      // section is told by its class, not by this name.
      storage = device.CreateStorage(("Section" + std::to_string(sections.size())).c_str());
      storage.SetClass(p.section);
    }
    CKeloProperty property = storage.GetProperty(p.id == 0 ? next_named++ : p.id);
    property.SetName(p.name.c_str());
    property.SetType(p.type);
    property.SetDisplay(p.display);
    // The number wins over the text; with neither, the property gets its name and types but no
    // value.
    if (p.numeric)
      property.SetValueDouble(p.number, p.type == display_type::kDateTime ? VT_DATE : VT_R8, false, true);
    else if (!p.text.empty())
      property.SetValueString(p.text.c_str(), false, true);
  }
  return root.Commit();
}

bool WriteSimpleRecord(const std::filesystem::path& path, const std::string& device, const std::string& charge,
                       int cycle, double start, const std::string& released_by, int passed) {
  std::vector<RecordProperty> properties = {
      {section::kDeviceInformation, 4, "Device", display_type::kText, device},
      {section::kDeviceInformation, 12, "Cycle", display_type::kText, std::to_string(cycle)},
      {section::kProcessData, 8, "Charge", display_type::kText, charge},
      {section::kProcessData, 4, "Start", display_type::kDateTime, "", start, true},
  };
  // An empty name leaves out both clearing properties, so `passed` then has no effect.
  if (!released_by.empty()) {
    properties.push_back({section::kClearing, 6, "Released by", display_type::kText, released_by});
    properties.push_back({section::kClearing, 5, "Passed", display_type::kNumber, "", double(passed), true});
  }
  return WriteRecordFile(path, properties);
}

}  // namespace kelo::views::file_list::testing
