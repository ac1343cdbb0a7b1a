#include "frame/dialogs/devices/device_clipboard.h"

#include <vector>

#include "platform/corelib/storage_client/kelo_enumerator.h"
#include "frame/app/application_services.h"
#include "frame/app/kelo_xml.h"
#include "frame/app/wrappers/engine_file_system.h"
#include "platform/text/code_page.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_service_notes.h"
#include "store/kelo_store_unknown.h"
#include "store/kelo_store_user_defined.h"

namespace kelo::dialogs {

using kelo::store::CKeloStoreDevice;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStorageEnumerator;
using kelo::corelib::CManagedObjectPtr;

using kelo::store::CKeloStoreRoutineTest;
using kelo::store::CKeloStoreServiceNote;
using kelo::store::CKeloStoreServiceNotes;
using kelo::store::CKeloStoreUnknown;
using kelo::store::CKeloStoreUserFields;
namespace {

constexpr char kDocumentStart[] = "<KeloStorage";
constexpr char kDeclarationStart[] = "<?xml";
constexpr char kDeclarationEnd[] = "?>";

// The position of the root element: after blanks and an XML declaration.
std::size_t RootStart(const std::string& text) {
  std::size_t at = text.find_first_not_of(" \t\r\n");
  if (at != std::string::npos && text.compare(at, sizeof(kDeclarationStart) - 1, kDeclarationStart) == 0) {
    const std::size_t end = text.find(kDeclarationEnd, at);
    if (end == std::string::npos) return std::string::npos;
    at = text.find_first_not_of(" \t\r\n", end + sizeof(kDeclarationEnd) - 1);
  }
  return at;
}

std::vector<CKeloStorage> Children(const CKeloStorage& storage) {
  std::vector<CKeloStorage> children;
  CKeloStorageEnumerator walk(storage.GetStorageEnumerator());
  for (CKeloStorage child = walk.GetFirst(); child.IsValid(); child = walk.GetNext()) children.push_back(child);
  return children;
}

std::optional<DeviceClipboardKind> KindOf(const CKeloStorage& root) {
  if (root.IsClass(CKeloStoreUserFields::GetClassId())) return DeviceClipboardKind::kUserFields;
  if (root.IsClass(CKeloStoreRoutineTest::GetClassId())) return DeviceClipboardKind::kRoutineTest;
  if (root.IsClass(CKeloStoreServiceNotes::GetClassId())) return DeviceClipboardKind::kServiceNotes;
  if (root.IsClass(CKeloStoreServiceNote::GetClassId())) return DeviceClipboardKind::kServiceNote;
  return std::nullopt;
}

// The section the document holds: its root, or the one child of a root
// that is only its wrapper (no properties, one child section).
CKeloStorage SectionOf(const CKeloStorage& root) {
  if (KindOf(root)) return root;
  const std::vector<CKeloStorage> children = Children(root);
  if (children.size() != 1 || !root.GetAllPropertyIds().empty()) return CKeloStorage();
  return children.front();
}

bool HasValidContent(DeviceClipboardKind kind, const CKeloStorage& root) {
  const std::vector<CKeloStorage> children = Children(root);
  switch (kind) {
    case DeviceClipboardKind::kUserFields:
    case DeviceClipboardKind::kRoutineTest:
      return children.empty();
    case DeviceClipboardKind::kServiceNotes:
      for (const CKeloStorage& child : children)
        if (!child.IsClass(CKeloStoreServiceNote::GetClassId())) return false;
      return true;
    case DeviceClipboardKind::kServiceNote:
      return true;
  }
  return false;
}

bool AddNotes(const std::vector<CKeloStorage>& notes, CKeloStoreDevice& device) {
  CManagedObjectPtr<CKeloStoreServiceNotes> list = device.GetServiceNotes(true, true);
  if (!list) return false;
  std::vector<CManagedObjectPtr<CKeloStoreServiceNote>> added;
  for (const CKeloStorage& note : notes) {
    const CKeloStoreServiceNote source(note);
    CManagedObjectPtr<CKeloStoreServiceNote> copy = list->AddCopy(&source, true);
    if (!copy) {
      for (const auto& done : added) list->RemoveNote(done.Get(), &device, true);
      return false;
    }
    added.push_back(copy);
  }
  return true;
}

}  // namespace

std::optional<DeviceClipboardDocument> ParseDeviceClipboard(const std::string& text) {
  if (text.empty() || text.size() > kMaxClipboardText) return std::nullopt;
  const std::size_t root = RootStart(text);
  if (root == std::string::npos || text.compare(root, sizeof(kDocumentStart) - 1, kDocumentStart) != 0)
    return std::nullopt;
  const CString document(kelo::text::Utf8ToAnsi(text).c_str());
  CManagedObjectPtr<CKeloStoreUnknown> read = kelo::app::CEngineFileSystem().OpenXmlText(document);
  if (!read || !read->GetStorage().IsValid()) return std::nullopt;
  const CKeloStorage section = SectionOf(read->GetStorage());
  const std::optional<DeviceClipboardKind> kind = section.IsValid() ? KindOf(section) : std::nullopt;
  if (!kind || !HasValidContent(*kind, section)) return std::nullopt;
  return DeviceClipboardDocument{*kind, section};
}

bool PasteIntoDevice(const DeviceClipboardDocument& document, CKeloStoreDevice& device) {
  switch (document.kind) {
    case DeviceClipboardKind::kUserFields: {
      CManagedObjectPtr<CKeloStoreUserFields> fields = device.GetUserFields(true, true);
      const CKeloStoreUserFields source(document.storage);
      return fields && fields->CopyFrom(&source, true);
    }
    case DeviceClipboardKind::kRoutineTest: {
      CManagedObjectPtr<CKeloStoreRoutineTest> test = device.GetRoutineTest(true, true);
      const CKeloStoreRoutineTest source(document.storage);
      return test && test->CopyFrom(&source, true);
    }
    case DeviceClipboardKind::kServiceNotes:
      return AddNotes(Children(document.storage), device);
    case DeviceClipboardKind::kServiceNote:
      return AddNotes({document.storage}, device);
  }
  return false;
}

std::string DeviceClipboardText(const CKeloStorage& storage) {
  if (!storage.IsValid()) return std::string();
  return kelo::text::AnsiToUtf8(kelo::app::CKeloXml::StorageToText(kelo::app::ApplicationEnginesOrNone().FileSystem().Get(), storage, 0));
}

}  // namespace kelo::dialogs
