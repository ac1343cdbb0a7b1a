/*
 * Lets the user choose an export file and edit the PDF options in the same dialog.
 * ChooseExportFile first makes the proposed folder, then shows a CFileDialogPdf; while showing,
 * wxWidgets calls back for the extra control, which becomes the options page filled from
 * settings_. When the dialog closes, the page is saved into settings_ and destroyed, and only
 * after wxID_OK are the path and options handed to the caller.
 */
#include "frame/app_windows/outputs/file_dialog_pdf.h"

#include <filesystem>
#include <vector>

#include "export/pdf/export_pdf_interfaces.h"
#include "frame/app_windows/outputs/file_dialog_ext.h"
#include "frame/app_windows/outputs/options_page.h"
#include "kits/companion/printing/window_text.h"

namespace kelo::app {

using kelo::corelib::CKeloStorage;

namespace {

// Mode 0 shows the options page; another mode suppresses it.
constexpr int kModeWithOptions = 0;

long StyleOf(bool open) { return open ? wxFD_OPEN | wxFD_FILE_MUST_EXIST : wxFD_SAVE | wxFD_OVERWRITE_PROMPT; }

wxString FolderOf(const CString& file_name) {
  return wxString::FromUTF8(std::filesystem::path(file_name.GetString()).parent_path().string());
}

wxString NameOf(const CString& file_name) {
  return wxString::FromUTF8(std::filesystem::path(file_name.GetString()).filename().string());
}

// The desktop's dialog opens on a folder only when it exists, else on the
// program's working folder: a proposed folder not yet made (today's folder
// of a device) is made while the dialog shows and removed again if it is
// still empty then, so that a cancelled export leaves nothing behind.
class ProposedFolder {
 public:
  explicit ProposedFolder(const CString& file_name) {
    const std::filesystem::path folder = std::filesystem::path(file_name.GetString()).parent_path();
    std::error_code error;
    if (folder.empty() || std::filesystem::exists(folder, error)) return;
    // Collects the missing folders upwards: with only /a present, /a/b/c records /a/b/c and then
    // /a/b.
    for (std::filesystem::path missing = folder; !missing.empty() && !std::filesystem::exists(missing, error);
         missing = missing.parent_path()) {
      made_.push_back(missing);
      // A root is its own parent, so without this the walk would not end.
      if (missing == missing.parent_path()) break;
    }
    if (!std::filesystem::create_directories(folder, error)) made_.clear();
  }
  // Deepest first, since a parent is empty only once its child is gone; the first folder with
  // content ends the loop. This happens after wxID_OK too, so a caller of ChooseExportFile cannot
  // count on the folder being there. The error_code overloads report failures without throwing.
  ~ProposedFolder() {
    std::error_code error;
    for (const std::filesystem::path& folder : made_)
      if (!std::filesystem::is_empty(folder, error) || !std::filesystem::remove(folder, error)) break;
  }
  ProposedFolder(const ProposedFolder&) = delete;
  ProposedFolder& operator=(const ProposedFolder&) = delete;

 private:
  std::vector<std::filesystem::path> made_;  // the deepest first
};

}  // namespace

CFileDialogExport::CFileDialogExport(bool open, const CString& default_extension, const CString& file_name,
                                     const CString& filter, wxWindow* parent)
    : wxFileDialog(parent, ToWx(MakeFileDialogFilter(filter, open).title), FolderOf(file_name),
                   NameOf(file_name),
                   FileDialogWildcard(MakeFileDialogFilter(filter, open)), StyleOf(open)),
      default_extension_(default_extension) {
  // The creator is a plain function without an object, which is why MakeExtraControl finds its
  // dialog by walking up the parents. It runs after construction, so the virtual call reaches the
  // derived class.
  SetExtraControlCreator(&CFileDialogExport::MakeExtraControl);
}

// The desktop's dialog makes the extra control on a window of its own.
wxWindow* CFileDialogExport::MakeExtraControl(wxWindow* parent) {
  for (wxWindow* window = parent; window; window = window->GetParent())
    if (auto* dialog = dynamic_cast<CFileDialogExport*>(window)) return dialog->CreateOptionsPage(parent);
  return nullptr;
}

int CFileDialogExport::DoModal() {
  path_.Empty();
  const int result = ShowModal();
  // Done for both answers and before the result is tested, so the page never outlives the showing
  // of the dialog.
  CloseOptionsPage();
  if (result != wxID_OK) return wxID_CANCEL;
  path_ = WithDefaultExtension(FromWx(GetPath()), default_extension_);
  return wxID_OK;
}

// Runs before the wxFileDialog base is destroyed, so the page goes while its dialog still exists.
CFileDialogPdf::~CFileDialogPdf() { page_.Destroy(); }

void CFileDialogPdf::SetOptions(const CKeloStorage& options) {
  if (options.IsValid()) settings_.SetFrom(options.GetDispatch());
  // Options may come before or after the page: without a page they wait in settings_ until
  // CreateOptionsPage loads them.
  if (page_.IsCreated()) settings_.LoadIntoPage(page_.GetControl());
}

wxWindow* CFileDialogPdf::CreateOptionsPage(wxWindow* parent) {
  if (no_options_page_ || page_.IsCreated()) return nullptr;
  // The qualified name is needed, as the member of the same name would hide the free function.
  if (FAILED(kelo::app::CreateOptionsPage(kelo::exports::pdf::kGuiExportPdf, parent, kIdPlaceholder, page_)))
    return nullptr;
  settings_.EnsureStorage();
  settings_.LoadIntoPage(page_.GetControl());
  return page_.GetWindow();
}

bool CFileDialogPdf::CloseOptionsPage() {
  // Without a page the answer is true only when none was wanted.
  if (!page_.IsCreated() || !page_.GetWindow()) return no_options_page_;
  // Saving comes first because Destroy takes away the control it reads from.
  const bool saved = settings_.SaveFromPage(page_.GetControl());
  page_.Destroy();
  return saved;
}

bool ChooseExportFile(wxWindow* parent, int mode, const CString& filter, const CString& extension, CString& path,
                      CKeloStorage& options) {
  // Declared before the dialog so that the folder exists when the dialog opens and is cleaned up
  // after the dialog is gone.
  const ProposedFolder folder(path);
  CFileDialogPdf dialog(false, extension, path, filter, parent);
  dialog.SetNoOptionsPage(mode != kModeWithOptions);
  if (options.IsValid()) dialog.SetOptions(options);
  if (dialog.DoModal() != wxID_OK) return false;
  path = dialog.GetPathName();
  if (dialog.GetOptions().IsValid()) options = dialog.GetOptions();
  return true;
}

}  // namespace kelo::app
