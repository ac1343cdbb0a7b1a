/*
 * Joins a record document with its two views in one panel and carries commands between them. User
 * commands enter through RouteCommand and ExecuteCommand; refresh commands come through the relay,
 * which defers posted ones to the GUI thread, and end in RunCommand. The document calls back into
 * the window, which passes title, events, closing and commits on to the optional handlers in
 * services_. Most methods use document_ unchecked, so they may run only between the end of the
 * constructor and the start of the teardown.
 */
#include "frame/documents/window_record.h"

#include <wx/app.h>
#include <wx/display.h>
#include <wx/print.h>
#include <wx/sizer.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <iterator>
#include <memory>

#include "frame/app/outputs/export_pdf.h"
#include "frame/app_windows/outputs/print_job_window.h"
#include "frame/app_windows/outputs/print_preview.h"
#include "frame/app_windows/outputs/printer_device_mode.h"
#include "frame/app_windows/outputs/printer_dialog.h"
#include "platform/sys/clock.h"
#include "frame/app/profile_settings.h"
#include "kits/dialog_kit/dialog_texts.h"
#include "frame/dialogs/window_documents.h"
#include "platform/ui/child_window.h"
#include "platform/ui/owner_window.h"
#include "store/kelo_store_output.h"
#include "store/kelo_store_record.h"
#include "frame/documents/record_printout.h"
#include "frame/documents/view_process_data.h"
#include "frame/documents/view_record.h"

namespace kelo::documents {

using kelo::store::CKeloStoreOutputOptions;
using kelo::store::CKeloStoreRecord;
using kelo::records::KeloRecordsEvents_t;
using kelo::records::srreRecordStateChanged;
using kelo::records::srreThumbnailAvailable;
using kelo::storage::smfSingleWriter;
using kelo::corelib::CKeloStorage;

namespace {

// The hard-copy options a record brings to the print dialog's page.
constexpr ULONG kPrintedOptions[] = {
    CKeloStoreOutputOptions::CHART,       CKeloStoreOutputOptions::REPORT,          CKeloStoreOutputOptions::PROTOCOLS,
    CKeloStoreOutputOptions::USER_FIELDS, CKeloStoreOutputOptions::MEASURED_VALUES, CKeloStoreOutputOptions::INFORMATION,
    CKeloStoreOutputOptions::COLOUR,
};

// The print command's job: the print dialog, preset with the record's
// hard-copy options, chooses the destination and what is printed; a file
// is asked for when it goes to one. `owner` is the top-level window the
// dialogs stand over; `window`'s dialogs tell of a job that failed.
bool PrintRecord(CRecordPrintout& printout, const wxString& title, wxWindow* owner, const kelo::app::CWindowSide& window) {
  kelo::app::CKeloPrintDialog dialog(false, owner);
  // A machine without a printer still prints a record, into a file.
  dialog.GetPrintDialogData().EnablePrintToFile(true);
  // The page starts from the default printer's kept options, with the
  // record's own hard-copy options over them; what the user leaves on it
  // is what the job prints.
  kelo::app::COutputSettings& options = dialog.GetOutputSettings();
  // EnsureStorage is tried only when nothing could be loaded, to give SetOption something to write
  // to. If both fail, the dialog still opens, without the record's options.
  if (options.LoadForPrinter(kelo::app::DeviceModeOf(dialog.GetPrintDialogData().GetPrintData())) ||
      options.EnsureStorage()) {
    const CKeloStoreOutputOptions record_options(printout.GetHardcopyOptions());
    if (record_options.GetStorage().IsValid())
      for (ULONG part : kPrintedOptions) options.SetOption(part, record_options.GetOption(part));
  }
  // A record is laid out across the page, whatever the page set-up says.
  dialog.GetPrintDialogData().GetPrintData().SetOrientation(wxLANDSCAPE);
  if (dialog.ShowModal() != wxID_OK) return false;
  // Taken after the dialog has closed, since only then do the options hold what the user chose.
  if (!printout.TakeOptions(options.GetStorage())) return false;
  wxPrintDialogData data = dialog.GetPrintDialogData();
  // Set a second time because the user may have changed the orientation in the dialog.
  data.GetPrintData().SetOrientation(wxLANDSCAPE);
  if (data.GetPrintToFile() && !kelo::app::ChoosePrintFile(owner, data)) return false;
  return kelo::app::RunPrintJob(printout, data, title, kelo::app::ReportToUser(window));
}

}  // namespace

// Posts each command to the GUI thread, where it reaches the window while
// the window lives.
class CWindowRecord::CRelay : public kelo::app::ICommandBus, public std::enable_shared_from_this<CRelay> {
 public:
  explicit CRelay(CWindowRecord* window) : window_(window) {}
  // The relay may outlive the window, as queued commands hold it; from here on they find no window
  // and do nothing.
  void Detach() { window_ = nullptr; }  // GUI thread

  void PostCommand(UINT command) override {
    if (!wxTheApp) return;
    // The lambda shares ownership of the relay and looks at window_ only when it runs, so a
    // command posted just before the window closes is dropped, not run on a dead window.
    wxTheApp->CallAfter([self = shared_from_this(), command] {
      if (self->window_) self->window_->RunCommand(command);
    });
  }
  // Runs the command at once within the caller, unlike PostCommand, so it belongs on the GUI
  // thread, where window_ may be read.
  void SendCommand(UINT command) override {
    if (window_) window_->RunCommand(command);
  }
  void BroadcastMessage(const char*) override {}
  void CallOnGuiThread(std::function<void()> call) override {
    if (wxTheApp) wxTheApp->CallAfter(std::move(call));
  }
  bool IsStarted() const override { return true; }
  CComPtr<IDispatch> GetMessageView() const override { return nullptr; }
  void ReportRecordEvent(const CKeloStorage& record, KeloRecordsEvents_t event) override {
    if (window_) window_->ReportRecordEvent(record, event);
  }

 private:
  CWindowRecord* window_;  // read and cleared on the GUI thread only
};

// window_ is copied from document_services in the initializer list, before the body moves the
// services into the document. The relay is made ahead of the views because the record view keeps a
// reference to it.
CWindowRecord::CWindowRecord(wxWindow* parent, RecordDocumentServices document_services,
                             RecordWindowServices services)
    : wxPanel(parent),
      relay_(std::make_shared<CRelay>(this)),
      services_(std::move(services)),
      window_(document_services.window) {
  record_view_ = kelo::ui::MakeChildWindow<CViewRecord>(this, *relay_);
  data_view_ = kelo::ui::MakeChildWindow<CViewProcessData>(this);
  // The handler uses document_, which is made only at the end of this constructor. No edit can
  // come before that, as no storage is bound until the first OnUpdate.
  data_view_->SetEditedHandler([this] { document_->SetModified(true); });
  auto* sizer = new wxBoxSizer(wxHORIZONTAL);
  sizer->Add(record_view_, 2, wxEXPAND);
  sizer->Add(data_view_, 1, wxEXPAND);
  SetSizer(sizer);
  document_ = std::make_unique<CDocRecord>(*this, std::move(document_services));
}

CWindowRecord::~CWindowRecord() {
  // The document is audited and leaves the window list while it still is one.
  document_->AuditRecord();
  // The document is still held by document_ here; ListDocument does nothing once that pointer is
  // empty.
  document_->DetachStorage();
  document_.reset();
  relay_->Detach();
  // The views are child windows and are destroyed after this body, by the base class, while the
  // record view's sinks still refer to the relay. The posted empty call holds the relay until the
  // event loop runs again.
  if (wxTheApp) wxTheApp->CallAfter([keep = std::move(relay_)] {});
}

kelo::app::ICommandBus* CWindowRecord::GetRefreshTarget() { return relay_.get(); }

// Handles the two refresh commands and ignores all others; those from the user go through
// RouteCommand.
void CWindowRecord::RunCommand(UINT command) {
  if (!document_) return;
  const CKeloStorage& record = document_->GetStorage();
  if (command == kelo::app::ID_CMD_SENSOR_STORAGE_CHANGED) {
    record_view_->OnSensorChanged(record);
    return;
  }
  if (command != kelo::app::ID_CMD_RECORD_STORAGE_CHANGED) return;
  ++refreshes_;
  document_->Refresh();
  // The refresh may have finished the record and closed the window.
  if (!document_) return;
  // The storage is asked for again instead of using the reference from before the refresh, which
  // may have changed what the document holds.
  record_view_->OnUpdate(document_->GetStorage());
  data_view_->OnUpdate(document_->GetStorage());
}

// The order matters: a commit that changes a value sets the document's modified flag through the
// edited handler, and SaveModified should find that flag set.
bool CWindowRecord::SaveModified() {
  // A value still in its editor is the user's change too.
  data_view_->CommitEdit();
  return document_->SaveModified();
}

// Announces a picture of the record, redrawing it only when there is none or the last is older
// than kThumbnailFreshMs; at exactly that age it is still used. The new time is stored only after
// a successful drawing, so a failed one is tried again at the next call. False means that nothing
// was announced.
bool CWindowRecord::CreateThumbnail() {
  CDocRecord& document = *document_;
  const CKeloStorage& record = document.GetStorage();
  if (!record.IsValid()) return false;
  const ULONGLONG now = GetTickCount64();
  if (!document.GetThumbnail() || last_thumbnail_ms_ + kThumbnailFreshMs < now) {
    CComPtr<IStream> thumbnail = record_view_->DrawThumbnail(record);
    if (!thumbnail) return false;
    document.SetThumbnail(thumbnail.Get());
    last_thumbnail_ms_ = now;
  }
  // The clients get a copy, which no change of the record reaches.
  const CKeloStorage copy = CKeloStorage::CreateTemporary(smfSingleWriter);
  // If the copy cannot be made, the clients get the record itself.
  ReportRecordEvent(copy.IsValid() && copy.AddCopyOf(record, false) ? copy : record, srreThumbnailAvailable);
  return true;
}

// Lists the window's own commands, which RouteCommand never offers to the record view. It must
// match the switch in ExecuteCommand: a command missing here is never run there, and one listed
// only here is reported as run though nothing happened.
bool CWindowRecord::HasCommand(UINT command) const {
  switch (command) {
    case ID_CMD_START_TRACKING: case ID_FILE_SAVE: case ID_FILE_PRINT: case ID_FILE_PRINT_DIRECT: case ID_FILE_PRINT_PREVIEW: case ID_CMD_RECORD_FINISH: case ID_CMD_RECORD_NOTIFY: case ID_FILE_SAVE_AS_PDF:
    case ID_FILE_SAVE_AS_PDF_DIRECT: case ID_CMD_REPORT_STATUS: case ID_CMD_SHOW_CERTIFICATE:
    case ID_CMD_VALIDATE_RECORD: case ID_CMD_DEVICE_CONTROL: case ID_CMD_RECORD_CLOSE: case ID_CMD_RELEASE:
    case ID_CMD_CREATE_THUMBNAIL:
      return true;
    default:
      return false;
  }
}

bool CWindowRecord::IsCommandEnabled(UINT command) const {
  const CDocRecord& document = *document_;
  switch (command) {
    case ID_FILE_SAVE:
      // A value still in an open editor has not set the modified flag yet, so it is asked for
      // separately; otherwise Save would stay grey while the user types.
      return !document.IsReadOnly() && (document.IsModified() || data_view_->IsEditing());
    case ID_FILE_PRINT:
    case ID_FILE_PRINT_DIRECT:
    case ID_FILE_PRINT_PREVIEW:
      return document.GetStorage().IsValid();
    case ID_CMD_RECORD_FINISH:
      return document.CanFinish();
    case ID_CMD_SHOW_CERTIFICATE:
    case ID_CMD_VALIDATE_RECORD:
      return document.IsReleased() && CKeloStoreRecord::IsKindOf(document.GetStorage());
    case ID_CMD_DEVICE_CONTROL:
      return document.CanControlDevice();
    case ID_CMD_RELEASE:
      // Either way of releasing is enough. ExecuteCommand tests them in the same order, so a
      // record that allows both goes to the device control.
      return document.CanControlDevice() || document.CanFinish();
    default:
      // Commands without a condition of their own, such as closing, are enabled whenever the
      // window has them.
      return HasCommand(command);
  }
}

// True means that the command was run, not that it succeeded: the results of printing, PDF export
// and thumbnail are dropped here.
bool CWindowRecord::ExecuteCommand(UINT command) {
  if (!HasCommand(command) || !IsCommandEnabled(command)) return false;
  CDocRecord& document = *document_;
  switch (command) {
    case ID_FILE_SAVE:
      // Committed first, so that the saved record includes the value still in the editor.
      data_view_->CommitEdit();
      document.Save();
      break;
    case ID_CMD_RECORD_FINISH:
      document.Finish(kFinishRelease);
      break;
    case ID_CMD_RECORD_NOTIFY:
      if (document.GetStorage().IsValid()) ReportRecordEvent(document.GetStorage(), srreRecordStateChanged);
      break;
    case ID_CMD_REPORT_STATUS:
      // Unlike the notify command above, this one reports only while the record is being recorded.
      if (document.GetStorage().IsValid() && document.IsRecording())
        ReportRecordEvent(document.GetStorage(), srreRecordStateChanged);
      break;
    case ID_FILE_SAVE_AS_PDF:
    case ID_FILE_SAVE_AS_PDF_DIRECT:
      SavePdf(command == ID_FILE_SAVE_AS_PDF);
      break;
    case ID_CMD_SHOW_CERTIFICATE:
      document.ShowCertificate(kelo::ui::OwnerWindowId(this));
      break;
    case ID_CMD_VALIDATE_RECORD:
      document.ValidateRecord();
      break;
    case ID_CMD_DEVICE_CONTROL:
      document.ControlDevice();
      break;
    case ID_CMD_RELEASE:
      if (document.CanControlDevice())
        document.ControlDevice();
      else
        document.Finish(kFinishRelease);
      break;
    case ID_CMD_RECORD_CLOSE:
      CloseFrame();
      break;
    case ID_FILE_PRINT:
      PrintWithDialog();
      break;
    case ID_CMD_START_TRACKING:
      data_view_->StartTracking();
      break;
    case ID_FILE_PRINT_DIRECT:
      PrintDirect();
      break;
    case ID_FILE_PRINT_PREVIEW:
      ShowPrintPreview();
      break;
    case ID_CMD_CREATE_THUMBNAIL:
      CreateThumbnail();
      break;
    default:
      break;
  }
  return true;
}

// A command of the window that is disabled ends here with false; it does not fall through to the
// record view.
bool CWindowRecord::RouteCommand(UINT command) {
  if (HasCommand(command)) return ExecuteCommand(command);
  return record_view_->RouteCommand(command);
}

void CWindowRecord::OnTitleChanged(const CString& title) {
  // The handlers in services_ are optional, and calling an empty std::function throws, so each is
  // tested first.
  if (services_.title_changed) services_.title_changed(title);
}

bool CWindowRecord::SavePdf(bool with_dialog) { return document_->SavePdf(with_dialog); }

kelo::app::CExportPdfRecord::SettingsPreparer CWindowRecord::GetLiveChartSettings() {
  return record_view_->LiveChartSettings();
}

int CWindowRecord::PrintDirect() { return PrintTo(CString()) ? 1 : 0; }

// Prints without a dialog, so the record's own hard-copy options decide what is printed, and
// without them there is no job. An empty name loads the printer settings without naming a printer.
bool CWindowRecord::PrintTo(const CString& printer) {
  CRecordPrintout printout(document_->GetStorage(), record_view_->GetSheet());
  if (!printout.TakeHardcopyOptions()) return false;
  wxPrintDialogData data;
  if (printer.IsEmpty())
    kelo::app::LoadPrinterSettings(data.GetPrintData());
  else
    kelo::app::LoadPrinterSettings(data.GetPrintData(), printer);
  // Set after loading, which would otherwise overwrite it.
  data.GetPrintData().SetOrientation(wxLANDSCAPE);
  return kelo::app::RunPrintJob(printout, data, kelo::dialogs::ToWx(document_->GetTitle()), kelo::app::ReportToUser(window_));
}

bool CWindowRecord::PrintWithDialog() {
  // The job takes what it needs of the window now: the window may be closed
  // while the dialogs are open, and the job goes on without it.
  CRecordPrintout printout(document_->GetStorage(), record_view_->GetSheet());
  return PrintRecord(printout, kelo::dialogs::ToWx(document_->GetTitle()), wxGetTopLevelParent(this), window_);
}

void CWindowRecord::ShowPrintPreview() {
  wxPrintData data;
  kelo::app::LoadPrinterSettings(data);
  data.SetOrientation(wxLANDSCAPE);
  // Each of the two arguments takes ownership of its printout, so a single one could not serve for
  // both.
  kelo::app::ShowPrintPreview(this, std::make_unique<CRecordPrintout>(document_->GetStorage(), record_view_->GetSheet()),
                              std::make_unique<CRecordPrintout>(document_->GetStorage(), record_view_->GetSheet()), data,
                              kelo::dialogs::ToWx(document_->GetTitle()));
}

void CWindowRecord::CloseFrame() {
  if (!services_.close) return;
  // The window goes once the current command has returned.
  CallAfter([close = services_.close] { close(); });
}

void CWindowRecord::ActivateFrame() {
  if (services_.activate) services_.activate();
}

void CWindowRecord::ReportRecordEvent(const CKeloStorage& record, KeloRecordsEvents_t event) {
  if (services_.report_event) services_.report_event(record, event);
}

// Without a handler the answer is no.
bool CWindowRecord::IsShutdownAfterCycle() { return services_.shutdown_after_cycle && services_.shutdown_after_cycle(); }

void CWindowRecord::RequestCommit(UINT flags) {
  if (services_.request_commit) services_.request_commit(flags);
}

void CWindowRecord::ListDocument(bool listed) {
  // document_ is still empty while the document is being constructed, and empty again once reset
  // has begun to destroy it; a call at either time changes nothing in the list.
  if (!services_.documents_window || !document_) return;
  if (listed)
    services_.documents_window->AddDocument(document_.get());
  else
    services_.documents_window->RemoveDocument(document_.get());
}

void CWindowRecord::RepaintList() {
  if (services_.documents_window) services_.documents_window->Refresh();
}

}  // namespace kelo::documents
