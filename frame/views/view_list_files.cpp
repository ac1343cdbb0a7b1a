#include "frame/views/view_list_files.h"

#include <wx/utils.h>

#include "platform/atl/ccomvariant.h"
#include "platform/oleaut/safearray.h"
#include "platform/oleaut/variant.h"
#include "corelib/system/file_helpers.h"
#include "frame/app/file_system_handler.h"
#include "frame/app/profile_settings.h"
#include "frame/views/documents.h"
#include "store/kelo_store_file_routine_test.h"
#include "store/kelo_store_table.h"
#include "contracts/view_ids.h"

namespace kelo::views {
namespace {

using kelo::app::CFileSystemHandler;

// Colours when the profile has none: released green, not released red
// (as Windows colour values).
constexpr int kDefaultReleasedColour = 0x32C832;
constexpr int kDefaultNotReleasedColour = 0x3232FF;

CString FolderOf(const CDocument& document, int kind) {
  const CFileSystemHandler* names = CFileSystemHandler::GetInstance();
  if (document.GetStorage().IsValid())
    return names ? names->GetDeviceFolder(document.GetStorage(), kind, false) : CString();
  return document.GetPathName();
}

}  // namespace

CViewListFiles::CViewListFiles(wxWindow* parent, CDocument& document) : CView(parent, document) {
  list_.Create(CLSID_ComGuiFileListView, this, kIdFileList);
  list_.ConnectEvents(DIID__IGuiFileListViewEvents, [this](DISPID event, DISPPARAMS* arguments) {
    // The item comes as the event's one argument: a file's full path.
    if (event != DISPID_FILELIST_VIEW_EVENTS_ON_DBLCLK || !arguments || arguments->cArgs < 1) return;
    const VARIANT& item = arguments->rgvarg[0];
    const VARIANT* value = item.vt == (VT_VARIANT | VT_BYREF) ? item.pvarVal : &item;
    if (value->vt == VT_BSTR && value->bstrVal) OpenItem(CString(value->bstrVal));
  });
}

void CViewListFiles::OnInitialUpdate() {
  Layout();
  Refresh();
}

void CViewListFiles::Refresh() {
  CComPtr<IGuiFileListView> list = GetListControl();
  if (!list) return;
  const CString folder = GetFolder();
  if (folder.IsEmpty()) return;
  ApplyColors(list.Get());
  CComBSTR path(folder.GetString());
  list->SetFileSpecification(path, GetFileType(), CComVariant());
}

void CViewListFiles::ApplyColors(IGuiFileListView* list) const {
  SAFEARRAY* array = SafeArrayCreateVector(VT_UI4, 0, 2);
  if (!array) return;
  ULONG colours[2] = {
      static_cast<ULONG>(kelo::app::CProfileSettings::GetProfileInt("Surface", "ColorReleaseYes", kDefaultReleasedColour)),
      static_cast<ULONG>(kelo::app::CProfileSettings::GetProfileInt("Surface", "ColorReleaseNo", kDefaultNotReleasedColour))};
  for (LONG i = 0; i < 2; ++i) SafeArrayPutElement(array, &i, &colours[i]);
  VARIANT value;
  VariantInit(&value);
  value.vt = VT_ARRAY | VT_UI4;
  value.parray = array;
  list->SetColors(value);
  VariantClear(&value);
}

std::vector<CString> CViewListFiles::GetSelectedPaths() const {
  std::vector<CString> paths;
  CComPtr<IGuiFileListView> list = GetListControl();
  CComVariant items;
  if (!list || FAILED(list->GetSelectedItems(&items)) || items.vt != (VT_ARRAY | VT_VARIANT) || !items.parray)
    return paths;
  LONG lower = 0, upper = -1;
  SafeArrayGetLBound(items.parray, 1, &lower);
  SafeArrayGetUBound(items.parray, 1, &upper);
  for (LONG i = lower; i <= upper; ++i) {
    CComVariant item;
    if (SUCCEEDED(SafeArrayGetElement(items.parray, &i, &item)) && item.vt == VT_BSTR && item.bstrVal)
      paths.emplace_back(item.bstrVal);
  }
  return paths;
}

bool CViewListFiles::IsFocusInside() const {
  for (const wxWindow* window = wxWindow::FindFocus(); window; window = window->GetParent())
    if (window == this) return true;
  return false;
}

bool CViewListFiles::OnCommand(UINT command) {
  CComPtr<IGuiFileListView> list = GetListControl();
  switch (command) {
    case ID_CMD_FILE_LIST_REFRESH:
      Refresh();
      return true;
    case ID_FILE_LIST_OPEN_SELECTED:
      for (const CString& path : GetSelectedPaths()) OpenItem(path);
      return true;
    case ID_FILE_LIST_RESET_FILTER:
      if (list) list->SetFilter(CComVariant());
      return true;
    case ID_EDIT_SELECT_ALL:
      if (!IsFocusInside()) return false;
      if (list) list->SelectAll();
      return true;
    default:
      return false;
  }
}

std::optional<bool> CViewListFiles::GetCommandState(UINT command) {
  CComPtr<IGuiFileListView> list = GetListControl();
  ULONG selected = 0;
  if (list) list->GetSelectedCount(&selected);
  switch (command) {
    case ID_CMD_FILE_LIST_REFRESH:
    case ID_FILE_LIST_RESET_FILTER:
      return true;
    case ID_FILE_LIST_OPEN_SELECTED:
      return selected != 0;
    case ID_EDIT_SELECT_ALL:
      if (!IsFocusInside()) return std::nullopt;
      return true;
    default:
      return std::nullopt;
  }
}

CString CViewRecords::GetFolder() const { return FolderOf(GetDocument(), CFileSystemHandler::kindRecordFile); }

void CViewRecords::OpenItem(const CString& path) { GetDocument().GetHost().OpenDocumentFile(path); }

CString CViewPdfList::GetFolder() const { return FolderOf(GetDocument(), CFileSystemHandler::kindPdf); }

void CViewPdfList::OpenItem(const CString& path) {
  wxLaunchDefaultApplication(wxString::FromUTF8(kelo::corelib::NativePath(path)));
}

CString CViewRoutineTestRecords::GetFolder() const {
  const auto* document = dynamic_cast<const CDocRoutineTest*>(&GetDocument());
  return document ? document->GetRecordFolder() : CString();
}

// The form's storage changes; the records' folder is the device's.
void CViewRoutineTestRecords::OnUpdate() { Refresh(); }

void CViewRoutineTestRecords::OpenItem(const CString& path) { GetDocument().GetHost().OpenDocumentFile(path); }

bool CViewRoutineTestRecords::StoreRecordList() {
  constexpr ULONG kColumns = 11;
  CComPtr<IGuiFileListView> list = GetListControl();
  const CKeloStorage& storage = GetDocument().GetStorage();
  if (!list || !CKeloStoreFileRoutineTest::IsKindOf(storage)) return false;
  CKeloStoreFileRoutineTest file(storage);
  if (file.GetRecordsTable(false, false)) return true;
  CManagedObjectPtr<CKeloStoreTable> table = file.GetRecordsTable(true, false);
  if (!table) return false;
  auto text_of = [&](const VARIANT& item, ULONG column) {
    CComVariant value;
    if (FAILED(list->GetValue(item, column, &value)) || FAILED(value.ChangeType(VT_BSTR)) || !value.bstrVal)
      return CString();
    return CString(value.bstrVal);
  };
  for (ULONG column = 1; column <= kColumns; ++column) table->SetCell(text_of(CComVariant(), column), column);
  list->SelectAll();
  for (const CString& path : GetSelectedPaths()) {
    CManagedObjectPtr<CKeloStoreRow> row = table->AddRow(false);
    if (!row) return false;
    const CComVariant item(path.GetString());
    for (ULONG column = 1; column <= kColumns; ++column) row->SetCell(text_of(item, column), column);
  }
  return true;
}

}  // namespace kelo::views
