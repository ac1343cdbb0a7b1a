#include "frame/views/view_list_files.h"

#include <filesystem>
#include <system_error>

#include <wx/menu.h>
#include <wx/utils.h>

#include "platform/atl/ccomvariant.h"
#include "platform/oleaut/safearray.h"
#include "platform/oleaut/variant.h"
#include "platform/corelib/system/file_helpers.h"
#include "frame/app/companions/kelo_label.h"
#include "frame/app/dialog_provider.h"
#include "frame/app/file_system_handler.h"
#include "frame/app/kelo_app.h"
#include "frame/app/profile_settings.h"
#include "kits/dialog_kit/dialog_ids.h"
#include "frame/dialogs/record_list/dialog_file_list_columns.h"
#include "frame/dialogs/record_list/dialog_file_list_filter.h"
#include "frame/menus/dynamic_menu_kelo.h"
#include "frame/menus/wx_menu.h"
#include "frame/views/documents.h"
#include "store/kelo_store_file_routine_test.h"
#include "store/kelo_store_table.h"
#include "platform/contracts/view_ids.h"

namespace kelo::views {

using kelo::views::file_list::DIID__IGuiFileListViewEvents;
using kelo::views::file_list::DISPID_FILELIST_VIEW_EVENTS_ON_DBLCLK;
using kelo::views::file_list::DISPID_FILELIST_VIEW_EVENTS_ON_RIGHTCLK;
using kelo::views::file_list::IGuiFileListView;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManagedAs;

using kelo::store::CKeloStoreFileRoutineTest;
using kelo::store::CKeloStoreRow;
using kelo::store::CKeloStoreTable;
namespace {

using kelo::app::CFileSystemHandler;

// Colours when the profile has none: released green, not released red
// (as Windows colour values).
constexpr int kDefaultReleasedColour = 0x32C832;
constexpr int kDefaultNotReleasedColour = 0x3232FF;

constexpr UINT kStrPdfFilter = 501;
constexpr UINT kStrRecordFilter = 502;
constexpr const char* kLabelObjectName = "2ssc02tf2nr2egg0Owtlq0baGd";
constexpr ULONG kRightReprint = 4;
constexpr UINT kStrFolderTitle = 1002;
constexpr UINT kStrSaveAsTitle = 61444;
constexpr UINT kStrCopied = 7100;
constexpr UINT kStrNotCopied = 7101;
constexpr UINT kStrFileWritten = 7102;
constexpr UINT kStrFileNotWritten = 7103;

CString LoadText(UINT id) {
  CString text;
  text.LoadString(id);
  return text;
}

CString RecordFilter() {
  CString filter = LoadText(kStrRecordFilter);
  kelo::app::CKeloApp::ReplaceOem(filter);
  return filter;
}

// The extension of the filter's first pattern ("*.vsf" gives "vsf").
CString DefaultExtension(const CString& filter) {
  const std::string text = filter.GetString();
  const std::size_t bar = text.find('|');
  if (bar == std::string::npos) return CString();
  const std::string pattern = text.substr(bar + 1, text.find('|', bar + 1) - bar - 1);
  const std::size_t dot = pattern.rfind('.');
  return dot == std::string::npos ? CString() : CString(pattern.substr(dot + 1).c_str());
}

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
    if (event == DISPID_FILELIST_VIEW_EVENTS_ON_RIGHTCLK) {
      CallAfter([this] { ShowContextMenu(); });
      return;
    }
    // The item comes as the event's one argument: a file's full path.
    if (event != DISPID_FILELIST_VIEW_EVENTS_ON_DBLCLK || !arguments || arguments->cArgs < 1) return;
    const VARIANT& item = arguments->rgvarg[0];
    const VARIANT* value = item.vt == (VT_VARIANT | VT_BYREF) ? item.pvarVal : &item;
    if (value->vt == VT_BSTR && value->bstrVal) OpenItem(CString(value->bstrVal));
  });
  // The list's keys: F3 the filter, F5 a refresh.
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    if (event.GetModifiers() == wxMOD_NONE && (key == WXK_F3 || key == WXK_F5))
      CallAfter([this, key] { OnCommand(key == WXK_F3 ? ID_FILE_LIST_FILTER : ID_CMD_FILE_LIST_REFRESH); });
    else
      event.Skip();
  });
}

kelo::menus::Menu CViewListFiles::BuildContextMenu() {
  using namespace kelo::menus;
  CManagedObjectPtr<CDynamicMenuContextFileList> builder;
  if (GetFileType() == 1)
    builder = MakeManagedAs<CDynamicMenuContextFileList, CDynamicMenuContextFileListPdf>();
  else
    builder = MakeManagedAs<CDynamicMenuContextFileList, CDynamicMenuContextFileListVsf>();
  Menu menu;
  IViewHost& host = GetDocument().GetHost();
  const MenuContext context{BundleMenus(), MenuConditions::FromProfile(host.GetEngineProtocol() != nullptr,
                                                                       host.GetEngineScripting() != nullptr)};
  if (!builder->Build(context, menu)) return {};
  ReplaceOem(menu);
  RemoveDisabledMenuItems(menu, [this](UINT id) { return GetDocument().GetCommandState(id).value_or(false); });
  return menu;
}

// Its commands come back to this view and go the document's way.
void CViewListFiles::ShowContextMenu() {
  const kelo::menus::Menu entries = BuildContextMenu();
  if (entries.empty()) return;
  std::unique_ptr<wxMenu> menu(kelo::menus::ToMenu(entries));
  menu->Bind(wxEVT_MENU, [this](wxCommandEvent& event) {
    if (!GetDocument().OnCommand(kelo::menus::ToCommandId(event.GetId()))) event.Skip();
  });
  PopupMenu(menu.get());
}

void CViewListFiles::OnInitialUpdate() {
  Layout();
  RefreshList();
}

void CViewListFiles::RefreshList() {
  CComPtr<IGuiFileListView> list = GetListControl();
  if (!list) return;
  const CString folder = GetFolder();
  if (folder.IsEmpty()) return;
  ApplyColors(list.Get());
  // Listing the same files again keeps the filter the user chose for them.
  CComVariant filter;
  if (folder != listed_folder_ || FAILED(list->GetFilter(&filter))) filter.Clear();
  listed_folder_ = folder;
  CComBSTR path(folder.GetString());
  list->SetFolder(path, GetFileType(), filter);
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

bool CViewListFiles::SaveSelectedAs() {
  const std::vector<CString> selected = GetSelectedPaths();
  if (selected.size() != 1) return false;
  const CString filter = GetFileFilter();
  CString target;
  if (!GetDocument().GetHost().ChooseSaveFile(LoadText(kStrSaveAsTitle), filter, DefaultExtension(filter), target) ||
      target.IsEmpty())
    return false;
  namespace fs = std::filesystem;
  const fs::path source(kelo::corelib::NativePath(selected.front()));
  const fs::path destination(kelo::corelib::NativePath(target));
  std::error_code error;
  const bool same = fs::equivalent(source, destination, error);
  if (!same) fs::copy_file(source, destination, fs::copy_options::overwrite_existing, error);
  std::error_code size_error;
  const bool whole = fs::exists(destination, size_error) &&
                     fs::file_size(source, size_error) == fs::file_size(destination, size_error) && !size_error;
  CString message = LoadText(whole ? kStrFileWritten : kStrFileNotWritten);
  message.Replace("%1", target);
  GetDocument().GetHost().WriteMessage(message);
  return whole;
}

bool CViewListFiles::CopySelectedToFolder() {
  namespace fs = std::filesystem;
  const std::vector<CString> selected = GetSelectedPaths();
  CString folder;
  if (selected.empty() || !GetDocument().GetHost().ChooseFolder(LoadText(kStrFolderTitle), folder)) return false;
  const fs::path into(kelo::corelib::NativePath(folder));
  bool all = true;
  for (const CString& path : selected) {
    const fs::path source(kelo::corelib::NativePath(path));
    const fs::path target = into / source.filename();
    std::error_code error;
    if (!fs::equivalent(source, target, error))
      fs::copy_file(source, target, fs::copy_options::overwrite_existing, error);
    // A copy keeps its time, so that the two can be told apart from a
    // different file of the same name.
    if (!error) fs::last_write_time(target, fs::last_write_time(source, error), error);
    std::error_code check;
    const bool arrived = fs::exists(target, check) && fs::file_size(source, check) == fs::file_size(target, check) &&
                         fs::last_write_time(source, check) == fs::last_write_time(target, check) && !check;
    all = all && arrived;
    CString message = LoadText(arrived ? kStrCopied : kStrNotCopied);
    message.Replace("%1", path);
    message.Replace("%2", folder);
    GetDocument().GetHost().WriteMessage(message);
  }
  return all;
}

bool CViewListFiles::CanReprintLabel() const {
  return GetFileType() == 0 && GetSelectedPaths().size() == 1 && kelo::app::CKeloLabel::IsProgramAvailable();
}

bool CViewListFiles::ReprintLabel() {
  if (!CanReprintLabel()) return false;
  IViewHost& host = GetDocument().GetHost();
  if (!host.IsRightEnabled(kLabelObjectName, kRightReprint, true)) return false;
  // The label shows what the list shows of its one selected record.
  CComPtr<IGuiFileListView> list = GetListControl();
  if (!list) return false;
  kelo::app::CKeloLabel label(list.Get());
  label.SetReprint(true);
  return label.Run(host.GetLoggedInUserName().GetString());
}

template <class Dialog>
bool CViewListFiles::ChooseListOption() {
  const CString folder = GetOptionsFolder();
  if (folder.IsEmpty()) return false;
  Dialog dialog;
  dialog.SetFolder(folder, GetFileType());
  if (dialog.DoModal(this) != kelo::dialogs::IDOK) return false;
  RefreshList();
  return true;
}

bool CViewListFiles::ChooseColumns() { return ChooseListOption<kelo::dialogs::CDialogFileListColumns>(); }

bool CViewListFiles::ChooseSorting() { return ChooseListOption<kelo::dialogs::CDialogFileListSorting>(); }

bool CViewListFiles::ChooseFilter() {
  CComPtr<IGuiFileListView> list = GetListControl();
  const CString folder = GetOptionsFolder();
  if (!list || folder.IsEmpty()) return false;
  kelo::dialogs::CDialogFileListFilter dialog;
  dialog.SetFolder(folder, GetFileType());
  list->GetFilter(&dialog.filter);
  if (dialog.DoModal(this) != kelo::dialogs::IDOK) return false;
  // The dialog ran its own loop: the list may have gone with its window.
  if (!GetControl().GetWindow() || !(list = GetListControl())) return false;
  list->SetFilter(dialog.filter);
  return true;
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
      RefreshList();
      return true;
    case ID_FILE_LIST_OPEN_SELECTED:
      for (const CString& path : GetSelectedPaths()) OpenItem(path);
      return true;
    case ID_FILE_LIST_RESET_FILTER:
      if (list) list->SetFilter(CComVariant());
      return true;
    case ID_FILE_LIST_FILTER:
      ChooseFilter();
      return true;
    case ID_FILE_LIST_COLUMNS:
      ChooseColumns();
      return true;
    case ID_FILE_LIST_SORTING:
      ChooseSorting();
      return true;
    case ID_FILE_SAVE_AS:
      SaveSelectedAs();
      return true;
    case ID_FILE_LIST_COPY_TO_FOLDER:
      CopySelectedToFolder();
      return true;
    case ID_FILE_LIST_PRINT_LABELS:
      ReprintLabel();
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
    case ID_FILE_LIST_FILTER:
    case ID_FILE_LIST_COLUMNS:
    case ID_FILE_LIST_SORTING:
      return true;
    case ID_FILE_LIST_OPEN_SELECTED:
      return selected != 0;
    case ID_FILE_SAVE_AS:
      return selected == 1;
    case ID_FILE_LIST_COPY_TO_FOLDER:
      return selected != 0;
    case ID_FILE_LIST_PRINT_LABELS:
      return CanReprintLabel();
    case ID_EDIT_SELECT_ALL:
      if (!IsFocusInside()) return std::nullopt;
      return true;
    default:
      return std::nullopt;
  }
}

CString CViewRecords::GetFileFilter() const { return RecordFilter(); }

CString CViewPdfList::GetFileFilter() const { return LoadText(kStrPdfFilter); }

CString CViewRoutineTestRecords::GetFileFilter() const { return RecordFilter(); }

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
void CViewRoutineTestRecords::OnUpdate() { RefreshList(); }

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
