/*
 * Runs a page on which a file path is typed, browsed for or moved into one of two folders. The
 * text of the path edit is the working value: browsing and the folder buttons rewrite it through
 * SetPath, and ShowFolderChoice derives the radio buttons from it, so they hold no separate state.
 * OnInitDialog fills the edit from the linked sheet value, and SavePage checks and stores it again
 * on Next, Finish or Apply.
 */
#include "kits/dialog_kit/property_page_file.h"

#include <wx/filename.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <filesystem>

#include "kits/dialog_kit/dialog_services.h"
#include "kits/dialog_kit/window_styles.h"
#include "platform/sys/shell_folders.h"
#include "platform/ui/dialog_provider.h"

namespace kelo::dialogs {
namespace {

constexpr UINT kTextPathGroup = 4121;
constexpr UINT kTextBrowse = 4122;
constexpr UINT kTextFolderGroup = 4123;
constexpr UINT kTextDesktop = 4124;
constexpr UINT kTextBaseFolder = 4125;
constexpr UINT kTextFolderTitle = 1002;

int Unit() { return CDynamicDialogTemplateExt::GetMetric(0); }

CString DesktopFolder() { return CString(kelo::sys::SpecialFolderPath(CSIDL_DESKTOPDIRECTORY).c_str()); }

// Without dialog services the result is empty, which MoveIntoFolder ignores and ShowFolderChoice
// never matches.
CString BaseFolder() {
  IDialogServices* services = GetDialogServices();
  return services ? services->GetBaseFolder() : CString();
}

std::string Utf8(const CString& text) { return std::string(ToWx(text).utf8_str()); }
CString FromUtf8(const std::string& text) { return FromWx(wxString::FromUTF8(text.c_str())); }

}  // namespace

void CPropertyPageFile::BuildContent(CControlDefinitions& list, int width, int height) {
  const int unit = Unit();
  const int edit_height = CDynamicDialogTemplateExt::GetMetric(5);
  // The button is sized from its measured caption, so a longer text in another language still
  // fits.
  const int browse_width =
      RoundUpToUnit(GetTemplateBuilder().MeasureText(LoadDialogText(kTextBrowse), GetUnits(), kMeasurePadding).cx, unit);
  // Rounded down to whole units: a width of 210, a unit of 4 and a button of 52 leave 146, which
  // becomes 144.
  const int edit_width = (width - 2 * unit - unit - browse_width) / unit * unit;
  const int path_group_height = RoundUpToUnit(CDynamicDialogTemplateExt::GetMetric(10) + edit_height, unit);

  list.Add("", WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, unit, 2 * unit, edit_width, edit_height,
           kIdPath, kClassEdit);
  GetAnchors().Add(kIdPath, kTopLeft, kTopRight);
  list.Add(kTextBrowse, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, unit + edit_width + unit, 2 * unit,
           browse_width, edit_height, kIdBrowse, kClassButton);
  GetAnchors().Add(kIdBrowse, kTopRight);
  list.Add(kTextPathGroup, WS_VISIBLE | BS_GROUPBOX, 0, 0, width, path_group_height, kIdPathGroup, kClassButton);
  GetAnchors().Add(kIdPathGroup, kTopLeft, kTopRight);

  const int radio_height = CDynamicDialogTemplateExt::GetMetric(13);
  const int folder_top = path_group_height + unit;
  const int first_radio = folder_top + CDynamicDialogTemplateExt::GetMetric(10);
  // WS_GROUP on this button only puts it and the two radio buttons after it into one group, where
  // checking one clears the others.
  list.Add(kTextDesktop, WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, unit, first_radio,
           width - 2 * unit, radio_height, kIdDesktop, kClassButton);
  list.Add(kTextBaseFolder, WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON, unit, first_radio + radio_height + unit,
           width - 2 * unit, radio_height, kIdBaseFolder, kClassButton);
  // The toolkit's radio groups always keep one button checked; this one,
  // never shown, is checked when the path lies in neither folder.
  list.Add("", BS_AUTORADIOBUTTON, unit, first_radio, 0, 0, kIdNoFolder, kClassButton);
  GetAnchors().Add(kIdDesktop, kTopLeft, kTopRight);
  GetAnchors().Add(kIdBaseFolder, kTopLeft, kTopRight);
  // Caption space, two buttons, the gap between them and the gap below: 10 + 2 * 8 + 2 * 4 gives
  // 34.
  const int folder_height = first_radio + 2 * radio_height + 2 * unit - folder_top;
  list.Add(kTextFolderGroup, WS_VISIBLE | BS_GROUPBOX, 0, folder_top, width, folder_height, kIdFolderGroup,
           kClassButton);
  GetAnchors().Add(kIdFolderGroup, kTopLeft, kTopRight);
}

bool CPropertyPageFile::OnInitDialog() {
  // The base class has to run first, as it stops the page when the controls could not be created.
  // A path that cannot be read shows as an empty edit.
  if (!CPropertyPageComplex::OnInitDialog()) return false;
  CString path;
  GetString(kValuePath, &path);
  SetPath(path);
  return true;
}

CString CPropertyPageFile::GetPath() const {
  auto* edit = GetControlAs<wxTextCtrl>(kIdPath);
  return edit ? FromWx(edit->GetValue()) : CString();
}

void CPropertyPageFile::SetPath(const CString& path) {
  // ChangeValue raises no change event, so the radio buttons must be updated by the explicit call
  // that follows.
  if (auto* edit = GetControlAs<wxTextCtrl>(kIdPath)) edit->ChangeValue(ToWx(path));
  ShowFolderChoice();
}

void CPropertyPageFile::ShowFolderChoice() {
  CString path = GetPath();
  path.MakeUpper();
  CString desktop = DesktopFolder(), base = BaseFolder();
  desktop.MakeUpper();
  base.MakeUpper();
  // Both sides are in upper case, so case does not matter. The desktop is tested first and rules
  // out the base folder, so exactly one of the three buttons is checked even if one folder lies
  // inside the other.
  const bool in_desktop = !desktop.IsEmpty() && path.Find(desktop) >= 0;
  const bool in_base = !in_desktop && !base.IsEmpty() && path.Find(base) >= 0;
  if (auto* radio = GetControlAs<wxRadioButton>(kIdDesktop)) radio->SetValue(in_desktop);
  if (auto* radio = GetControlAs<wxRadioButton>(kIdBaseFolder)) radio->SetValue(in_base);
  if (auto* radio = GetControlAs<wxRadioButton>(kIdNoFolder)) radio->SetValue(!in_desktop && !in_base);
}

void CPropertyPageFile::MoveIntoFolder(const CString& folder) {
  if (folder.IsEmpty()) return;
  const std::filesystem::path old_path(Utf8(GetPath()));
  // Only the file name survives: "a.txt" from any folder becomes "a.txt" in the new one. SetPath
  // also refreshes the radio buttons.
  SetPath(FromUtf8((std::filesystem::path(Utf8(folder)) / old_path.filename()).string()));
}

void CPropertyPageFile::Browse() {
  const std::string current = Utf8(GetPath());
  // Holding Shift and Ctrl opens a file dialog that replaces the whole path; a plain click chooses
  // a folder and keeps the file name. Cancelling either one leaves the path alone.
  if (wxGetKeyState(WXK_SHIFT) && wxGetKeyState(WXK_CONTROL)) {
    kelo::ui::FileRequest request;
    request.parent = GetWindow();
    ULONG filter_id = 0;
    GetULong(kValueFilter, &filter_id);
    request.filter = Utf8(LoadDialogText(filter_id));
    request.initial_path = current;
    request.must_exist = (mode_ & kMustExist) != 0;
    if (std::optional<std::string> chosen = kelo::ui::GetDialogProvider().ChooseFile(request))
      SetPath(FromUtf8(*chosen));
    return;
  }
  kelo::ui::FolderRequest request;
  request.parent = GetWindow();
  request.title = Utf8(LoadDialogText(kTextFolderTitle));
  request.initial_folder = std::filesystem::path(current).parent_path().string();
  if (std::optional<std::string> chosen = kelo::ui::GetDialogProvider().ChooseFolder(request))
    MoveIntoFolder(FromUtf8(*chosen));
}

void CPropertyPageFile::OnControlCommand(int id, ControlNotification notification) {
  switch (id) {
    case kIdBrowse: Browse(); break;
    case kIdDesktop: MoveIntoFolder(DesktopFolder()); break;
    case kIdBaseFolder: MoveIntoFolder(BaseFolder()); break;
    case kIdPath:
      // Typing does not pass through SetPath, so the radio buttons are brought up to date here.
      if (notification == ControlNotification::kChanged) ShowFolderChoice();
      break;
    default: break;
  }
  CPropertyPageComplex::OnControlCommand(id, notification);
}

bool CPropertyPageFile::SavePage() {
  const CString path = GetPath();
  if (mode_ & kMustExist) {
    // The error_code overload makes an unreachable path count as missing instead of throwing.
    // Without the mode bit any text is stored, even an empty one.
    std::error_code error;
    if (path.IsEmpty() || !std::filesystem::is_regular_file(Utf8(path), error)) return false;
  }
  SetString(kValuePath, path);
  return true;
}

}  // namespace kelo::dialogs
