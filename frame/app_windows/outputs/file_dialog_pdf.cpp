#include "frame/app_windows/outputs/file_dialog_pdf.h"

#include "export/pdf/export_pdf_interfaces.h"
#include "frame/app_windows/outputs/file_dialog_ext.h"
#include "frame/app_windows/outputs/options_page.h"
#include "frame/app_windows/outputs/window_text.h"

namespace kelo::app {

using kelo::corelib::CKeloStorage;

namespace {

constexpr int kModeWithOptions = 0;

long StyleOf(bool open) { return open ? wxFD_OPEN | wxFD_FILE_MUST_EXIST : wxFD_SAVE | wxFD_OVERWRITE_PROMPT; }

}  // namespace

CFileDialogExport::CFileDialogExport(bool open, const CString& default_extension, const CString& file_name,
                                     const CString& filter, wxWindow* parent)
    : wxFileDialog(parent, ToWx(MakeFileDialogFilter(filter, open).title), wxString(), ToWx(file_name),
                   FileDialogWildcard(MakeFileDialogFilter(filter, open)), StyleOf(open)),
      default_extension_(default_extension) {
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
  CloseOptionsPage();
  if (result != wxID_OK) return wxID_CANCEL;
  path_ = WithDefaultExtension(FromWx(GetPath()), default_extension_);
  return wxID_OK;
}

CFileDialogPdf::~CFileDialogPdf() { page_.Destroy(); }

void CFileDialogPdf::SetOptions(const CKeloStorage& options) {
  if (options.IsValid()) settings_.SetFrom(options.GetDispatch());
  if (page_.IsCreated()) settings_.LoadIntoPage(page_.GetControl());
}

wxWindow* CFileDialogPdf::CreateOptionsPage(wxWindow* parent) {
  if (no_options_page_ || page_.IsCreated()) return nullptr;
  if (FAILED(kelo::app::CreateOptionsPage(kelo::exports::pdf::kGuiExportPdf, parent, kIdPlaceholder, page_)))
    return nullptr;
  settings_.EnsureStorage();
  settings_.LoadIntoPage(page_.GetControl());
  return page_.GetWindow();
}

bool CFileDialogPdf::CloseOptionsPage() {
  if (!page_.IsCreated() || !page_.GetWindow()) return no_options_page_;
  const bool saved = settings_.SaveFromPage(page_.GetControl());
  page_.Destroy();
  return saved;
}

bool ChooseExportFile(wxWindow* parent, int mode, const CString& filter, const CString& extension, CString& path,
                      CKeloStorage& options) {
  CFileDialogPdf dialog(false, extension, path, filter, parent);
  dialog.SetNoOptionsPage(mode != kModeWithOptions);
  if (options.IsValid()) dialog.SetOptions(options);
  if (dialog.DoModal() != wxID_OK) return false;
  path = dialog.GetPathName();
  if (dialog.GetOptions().IsValid()) options = dialog.GetOptions();
  return true;
}

}  // namespace kelo::app
