/*
 * Copies properties of a record file into values_, which Scan empties first, so entries of an
 * earlier file never mix with the next. Scan opens the file, goes to its device copy, and sends
 * both the fixed selection and the enumerated properties through ReadProperty. That method turns
 * each property into a ColumnEntry with its value in cache form, and files it under a column key.
 * Sections and properties that are absent are passed over; only a missing file storage or device
 * copy makes the scan fail.
 */
#include "views/file_list/core/scanner_vsf.h"

#include <array>

#include "platform/corelib/storage_client/kelo_enumerator.h"
#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/contracts/storage_ids.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/atl/ccombstr.h"
#include "platform/com/class_factory.h"
#include "platform/text/code_page.h"
#include "views/file_list/core/record_columns.h"
#include "views/file_list/core/stored_forms.h"

namespace kelo::views::file_list {

using kelo::storage::IStorageCreator;
using kelo::storage::smfSingleReader;
using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloPropertyEnumerator;
using kelo::corelib::CKeloStorage;

namespace {

struct Selected {
  const char* section;
  unsigned id;
  CScannerVsf::Kind kind;
};

using K = CScannerVsf::Kind;
// Rows of one section must stay next to each other, because Scan opens a section's storage when
// the section changes from one row to the next. The array size has to follow the rows: a larger
// number would append zeroed rows with a null section.
constexpr std::array<Selected, 17> kSelection = {{
    {section::kDeviceInformation, 4, K::kText}, {section::kDeviceInformation, 5, K::kText},
    {section::kDeviceInformation, 6, K::kText}, {section::kDeviceInformation, 9, K::kText},
    {section::kDeviceInformation, 10, K::kText}, {section::kDeviceInformation, 12, K::kText},
    {section::kProcessData, 4, K::kDate},        {section::kProcessData, 5, K::kDate},
    {section::kProcessData, 6, K::kSpan},        {section::kProcessData, 7, K::kText},
    {section::kProcessData, 8, K::kText},        {section::kProcessData, 9, K::kText},
    {section::kProcessData, 10, K::kText},       {section::kClearing, 4, K::kTextAndNumber},
    {section::kClearing, 5, K::kTextAndNumber},  {section::kClearing, 6, K::kText},
    {section::kClearing, 7, K::kDate},
}};

// The storage wrappers hand out texts of the ANSI code page; the cache and
// the list hold UTF-8.
std::string Utf8(const CString& text) { return kelo::text::AnsiToUtf8(text.str()); }

// Display flags whose properties get no column.
constexpr unsigned long kHiddenDisplayBits = 0x3;

// As the storage library opens a file for one reader.
constexpr ULONG kReadMode = smfSingleReader;
// Lets COM create the object in this process or in a local server process, whichever is
// registered.
constexpr DWORD kCreatorContext = CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER;

}  // namespace

CKeloStorage CScannerVsf::OpenFile(const std::string& path) {
  // Runs while no creator is held, so a failed creation is tried again with the next file.
  if (!creator_ && FAILED(CoCreateInstance(kelo::storage::CLSID_ComStorageCreator, nullptr, kCreatorContext,
                                           IStorageCreator::kIid, reinterpret_cast<void**>(&creator_))))
    creator_ = nullptr;
  if (!creator_) return CKeloStorage();
  CComBSTR name(path.c_str());
  CComPtr<IDispatch> root;
  if (FAILED(creator_->OpenStorage(name, kReadMode, &root)) || !root) return CKeloStorage();
  return CKeloStorage(root.Get());
}

bool CScannerVsf::Scan(const std::string& path) {
  values_.clear();
  if (path.empty()) return false;
  CKeloStorage file = OpenFile(path);
  if (!file.IsValid()) return false;
  CKeloStorage device = file.GetStorage(section::kDeviceCopy);
  if (!device.IsValid()) return false;
  const char* current = nullptr;
  CKeloStorage storage;
  for (const Selected& selected : kSelection) {
    // Compares addresses, not characters. That is enough here, since a mismatch merely opens the
    // section again.
    if (selected.section != current) {
      current = selected.section;
      storage = device.GetStorage(current);
    }
    // The result is ignored on purpose: a property the file lacks simply leaves no entry.
    if (storage.IsValid()) ReadProperty(storage, current, selected.id, selected.kind, false, true);
  }
  for (const char* named : {section::kUserFields, section::kRoutineTest}) {
    CKeloStorage section_storage = device.GetStorage(named);
    if (!section_storage.IsValid()) continue;
    CKeloPropertyEnumerator properties(section_storage.GetPropertyEnumerator());
    for (CKeloProperty property = properties.GetFirst(); property.IsValid(); property = properties.GetNext()) {
      // Either of the two bits hides the property: display values 1, 2, 3 and 5 are skipped, 4 is
      // read.
      if ((property.GetDisplay() & kHiddenDisplayBits) != 0) continue;
      ReadProperty(section_storage, named, property.GetId(), Kind::kText, true, named == section::kUserFields);
    }
  }
  return true;
}

bool CScannerVsf::ReadProperty(const CKeloStorage& section, const char* section_class, unsigned id, Kind kind,
                               bool by_name, bool visible) {
  CKeloProperty property = section.GetProperty(id, sofNoCreate);
  if (!property.IsValid()) return false;
  ColumnEntry entry;
  switch (kind) {
    case Kind::kTextAndNumber:
    case Kind::kText: {
      // An empty text leaves entry.value unset, but the entry is still stored below with label,
      // type and format, so the column becomes known even when this file has nothing to show in
      // it.
      const std::string text = Utf8(property.Build());
      if (!text.empty()) {
        entry.value = ColumnValue(text);
        if (kind == Kind::kTextAndNumber) entry.numeric_value = ColumnValue(property.GetValueDouble());
      }
      break;
    }
    case Kind::kDate: {
      const double date = property.GetValueDouble();
      // An empty property reads as the zero date, which the list shows empty.
      if (property.HasValue()) {
        // A date that has no stored form comes back as an empty string and is treated like a
        // missing value.
        const std::string stored = FormatStoredDate(date);
        if (!stored.empty()) entry.value = ColumnValue(stored);
      }
      break;
    }
    case Kind::kSpan:
      if (property.HasValue()) entry.value = ColumnValue(FormatStoredSpan(property.GetValueDouble()));
      break;
  }
  const std::string name = Utf8(property.GetName());
  // User fields and routine-test properties are keyed by name, so their ids may differ between
  // files without splitting the column. The fixed selection is keyed by id and does not depend on
  // the name.
  const std::string key = by_name ? MakeNamedColumnKey(section_class, name) : MakeColumnKey(section_class, id);
  entry.label = name;
  entry.type = property.GetType();
  entry.format = Utf8(property.GetFormat());
  entry.mask = Utf8(property.GetMask());
  entry.visible = visible;
  values_.Put(key, std::move(entry));
  return true;
}

}  // namespace kelo::views::file_list
