// CWindowRecord: the content of a record window, the record view and the
// process-data view side by side (two thirds, one third) over one record
// document, which it owns. It is the document's host: the sinks' refresh
// (32791) and sensor (32864) commands come to it as posted calls, it
// updates both views after each refresh and names its page by the
// document's title. What it needs of the main window comes as services;
// what the document works with (RecordDocumentServices) is handed to the
// document it makes.
//
// GUI thread only; the sinks reach it from any thread through its relay,
// which hands each command to the GUI thread.
#pragma once

#include <functional>
#include <memory>

#include <wx/panel.h>

#include "frame/documents/doc_record.h"

namespace kelo::dialogs {
class CWindowDocuments;
}

namespace kelo::documents {

class CViewProcessData;
class CViewRecord;

// The commands a record window answers itself.
inline constexpr UINT ID_FILE_SAVE = 57603;
inline constexpr UINT ID_FILE_PRINT = 57607;
inline constexpr UINT ID_FILE_PRINT_DIRECT = 57608;
inline constexpr UINT ID_FILE_PRINT_PREVIEW = 57609;
inline constexpr UINT ID_CMD_START_TRACKING = 32782;
inline constexpr UINT ID_CMD_RECORD_FINISH = 32792;
inline constexpr UINT ID_CMD_RECORD_NOTIFY = 32817;
inline constexpr UINT ID_FILE_SAVE_AS_PDF = 32818;
inline constexpr UINT ID_FILE_SAVE_AS_PDF_DIRECT = 32843;
inline constexpr UINT ID_CMD_CREATE_THUMBNAIL = 32861;
inline constexpr UINT ID_CMD_REPORT_STATUS = 32862;
// How long a thumbnail is only reported again instead of drawn anew.
inline constexpr ULONGLONG kThumbnailFreshMs = 60000;
inline constexpr UINT ID_CMD_SHOW_CERTIFICATE = 32879;
inline constexpr UINT ID_CMD_VALIDATE_RECORD = 32880;
inline constexpr UINT ID_CMD_DEVICE_CONTROL = 32886;
inline constexpr UINT ID_CMD_RECORD_CLOSE = 32910;
inline constexpr UINT ID_CMD_RELEASE = 32913;

// What a record window asks of the main window; each may be left empty.
struct RecordWindowServices {
  std::function<void(const kelo::corelib::CKeloStorage&, kelo::records::KeloRecordsEvents_t)> report_event;
  std::function<bool()> shutdown_after_cycle;
  std::function<void(UINT)> request_commit;
  std::function<void(const CString&)> title_changed;
  std::function<void()> close;
  std::function<void()> activate;
  // The window list of open records (none: not listed); it must outlive
  // the window.
  kelo::dialogs::CWindowDocuments* documents_window = nullptr;
  // The main window's open records by path (none: not registered); it
  // must outlive the window.
  kelo::app::CManagerDocuments* document_manager = nullptr;
};

class CWindowRecord : public wxPanel, public IRecordDocumentHost {
 public:
  CWindowRecord(wxWindow* parent, RecordDocumentServices document_services, RecordWindowServices services);
  ~CWindowRecord() override;

  CDocRecord& GetDocument() { return *document_; }
  // Whether the window may close now (CDocRecord::SaveModified, with the
  // value of an open editor taken first).
  bool SaveModified();
  CViewRecord* GetRecordView() const { return record_view_; }
  CViewProcessData* GetProcessDataView() const { return data_view_; }
  // The number of refreshes run so far.
  int GetRefreshCount() const { return refreshes_; }

  // The record's PDF as the document writes it (CDocRecord::SavePdf),
  // with the chart as the view shows it.
  bool SavePdf(bool with_dialog);

  // IRecordDocumentHost
  kelo::app::ICommandBus* GetRefreshTarget() override;
  void OnTitleChanged(const CString& title) override;
  kelo::app::CExportPdfRecord::SettingsPreparer GetLiveChartSettings() override;
  // Prints in landscape, without a dialog, on the printer chosen last,
  // else the system's default; 1 when the job went to its queue. Where
  // there is no printer the user is told so (print_job.h).
  int PrintDirect() override;
  // PrintDirect on the printer of that name (the empty name: as
  // PrintDirect) with the page settings kept for it; true when the job
  // went to its queue. A printer that is not there is told later.
  bool PrintTo(const CString& printer);
  // Prints in landscape after the program's print dialog, whose option
  // page starts with the record's hard-copy options; the options left on
  // it choose what is printed, and the dialog the printer or a file. False
  // when cancelled, when no part of a printout is chosen or when the job
  // fails. The window may be closed while the dialogs are open: the job
  // holds the record itself and stands over the top-level window.
  bool PrintWithDialog();
  // Shows the print preview with the whole page in view.
  void ShowPrintPreview();
  void CloseFrame() override;
  void ActivateFrame() override;
  void ReportRecordEvent(const kelo::corelib::CKeloStorage& record, kelo::records::KeloRecordsEvents_t event) override;
  bool IsShutdownAfterCycle() override;
  void RequestCommit(UINT flags) override;
  void ListDocument(bool listed) override;
  void RepaintList() override;
  kelo::app::CManagerDocuments* GetDocumentManager() override { return services_.document_manager; }

  // The record commands of the menu: whether the window answers the
  // command, and whether it is enabled now; running it, false when the
  // window does not answer it or it is disabled.
  bool HasCommand(UINT command) const;
  bool IsCommandEnabled(UINT command) const;
  bool ExecuteCommand(UINT command);
  // The way of a command of the menu through the window: its own record
  // commands, then the record view's sheet while the focus is there.
  bool RouteCommand(UINT command);

  // Runs a command of the sinks: the refresh (32791) or the sensor
  // change (32864).
  void RunCommand(UINT command);
  // The record's thumbnail for the automation clients (32861): drawn anew
  // into the document unless the last one is at most a minute old, then
  // reported (srreThumbnailAvailable) with a copy of the record; nothing
  // without a picture.
  bool CreateThumbnail();

 private:
  class CRelay;

  // The sinks' target; it outlives the window by one turn of the event
  // loop, so that a sink that is just posting never meets freed memory.
  std::shared_ptr<CRelay> relay_;
  RecordWindowServices services_;
  // The document's window side, whose dialogs tell of a failed print.
  const kelo::app::CWindowSide& window_;
  std::unique_ptr<CDocRecord> document_;
  CViewRecord* record_view_ = nullptr;      // a child window
  CViewProcessData* data_view_ = nullptr;   // a child window
  int refreshes_ = 0;
  ULONGLONG last_thumbnail_ms_ = 0;
};

}  // namespace kelo::documents
