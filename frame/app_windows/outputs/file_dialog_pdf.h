// CFileDialogExport: a save (or open) dialog of the desktop with an export
// module's option page below its own controls; the options go in before
// the dialog shows and come out after it closed. CFileDialogPdf: the PDF
// export's page ("Quorvane.Kelo.Export.Pdf.Gui"), whose options it keeps
// in a COutputSettings. With SetNoOptionsPage(true), or when the page
// cannot be made, the dialog shows no page and its options stay as given.
//
// ChooseExportFile is the export save dialog the application core asks
// its dialog provider for (dialog_provider.h). GUI thread only.
#pragma once

#include <wx/filedlg.h>

#include "platform/corelib/storage_client/kelo_storage.h"
#include "frame/app/outputs/output_settings.h"
#include "platform/ui/view_control.h"

namespace kelo::app {

class CFileDialogExport : public wxFileDialog {
 public:
  CFileDialogExport(bool open, const CString& default_extension, const CString& file_name, const CString& filter,
                    wxWindow* parent);

  virtual void SetOptions(const kelo::corelib::CKeloStorage& options) = 0;
  virtual kelo::corelib::CKeloStorage GetOptions() const = 0;
  // Makes the page as a child of `parent`; null for none.
  virtual wxWindow* CreateOptionsPage(wxWindow* parent) = 0;
  // Takes the page's options; false when it had none to give.
  virtual bool CloseOptionsPage() = 0;

  // wxID_OK with the chosen path (with the default extension when the name
  // has none), or wxID_CANCEL. The page's options are taken either way.
  int DoModal();
  const CString& GetPathName() const { return path_; }

 private:
  static wxWindow* MakeExtraControl(wxWindow* parent);

  CString default_extension_;
  CString path_;
};

class CFileDialogPdf : public CFileDialogExport {
 public:
  static constexpr int kIdPlaceholder = 1026;

  using CFileDialogExport::CFileDialogExport;
  ~CFileDialogPdf() override;

  void SetNoOptionsPage(bool suppress) { no_options_page_ = suppress; }
  const kelo::ui::CViewControlHost& GetOptionsPage() const { return page_; }

  void SetOptions(const kelo::corelib::CKeloStorage& options) override;
  kelo::corelib::CKeloStorage GetOptions() const override { return settings_.GetStorage(); }
  wxWindow* CreateOptionsPage(wxWindow* parent) override;
  bool CloseOptionsPage() override;

 private:
  bool no_options_page_ = false;
  COutputSettings settings_;
  kelo::ui::CViewControlHost page_;
};

// Mode 0 shows the PDF export's option page, 1 to 3 none. True on OK, with
// the path and, when the page gave some, its options.
bool ChooseExportFile(wxWindow* parent, int mode, const CString& filter, const CString& extension, CString& path,
                      kelo::corelib::CKeloStorage& options);

}  // namespace kelo::app
