// CDocRecord: the document of one cycle record, one open record storage
// (the root of a ".vsf" file) shown in one record window.
//
// A live document follows a record that a device has just begun: its
// sinks tell the window of every change, and when the state leaves
// recording with a completed or cancelled stage the cycle has ended: the
// record is audited, finished (released when the profile asks for it) and
// its outputs follow. A document opened from a file only shows the record:
// opening, viewing and closing never write into the file (no charge number,
// no audit entry, no display attribute); only an explicit release does.
//
// The window side is the host (IRecordDocumentHost): the record view that
// receives the posted refresh, adds its chart to the PDF and closes the
// window. The document writes the PDF through the export layer. The
// engines, the logged-in user's rights, the dialog provider, the settings
// file and what release sessions are made with are handed in
// (RecordDocumentServices); dialogs also come from the release chooser. Stopping the device needs the
// logged-in user's right to stop a recording, a release the releasing
// user's right to release records; the release is signed by that user.
//
// GUI thread only: the sinks only post the refresh command to the host.
#pragma once

#include <functional>
#include <string>

#include "platform/contracts/record_events.h"
#include "platform/stg/storage.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/corelib/system/managed_object.h"
#include "frame/app/command_bus.h"
#include "frame/app/documents/document_templates.h"
#include "frame/app/documents/manager_documents.h"
#include "frame/app/engine_services.h"
#include "frame/app/outputs/export_pdf.h"
#include "frame/app/settings_file.h"
#include "frame/app/sink_storage.h"
#include "frame/app/user_rights.h"
#include "frame/app/user_session.h"
#include "frame/dialogs/record_list_document.h"

namespace kelo::store {
class CKeloStoreDevice;
}

namespace kelo::app {
class CKeloApp;
}

namespace kelo::documents {

inline constexpr UINT kRecordTemplate = kelo::app::kTemplateRecord;

// The record's phase as the document sees it.
enum class RecordPhase {
  kEmpty,     // nothing attached
  kNew,       // attached, not recording, no end of its cycle seen
  kRunning,   // the device records (state 5)
  kFinished,  // the cycle ended (or the file holds an ended cycle), not released
  kReleased,  // the clearing section carries its release time
  kArchived,  // the file could only be opened for readers: it is shown only
};

// What became of an imported release.
enum class ImportedRelease {
  kReleased,   // the record was released with it
  kNotSigned,  // the log-in was cancelled or its user lacks the right
  kFailed,     // the record cannot take it, or its release failed
};

// Flags of Finish.
inline constexpr DWORD kFinishRelease = 0x1;
inline constexpr DWORD kFinishReuseSession = 0x2;
inline constexpr DWORD kFinishServiceNotes = 0x4;

// Flags of Export, in the order the outputs run.
inline constexpr DWORD kExportPdf = 0x1;
inline constexpr DWORD kExportCsv = 0x2;
inline constexpr DWORD kExportXml = 0x4;
inline constexpr DWORD kExportTxt = 0x8;
inline constexpr DWORD kExportPrint = 0x10;
inline constexpr DWORD kExportLinks = 0x1000000;

// Operations of the records' audit entries.
inline constexpr ULONG kAuditRecordAdded = 4;
inline constexpr ULONG kAuditRecordReleased = 5;
inline constexpr ULONG kAuditRecordStopped = 6;

// The message texts of the document.
inline constexpr UINT kStrReleaseFailed = 6600;
inline constexpr UINT kStrClearingFailed = 6601;
inline constexpr UINT kStrValidationFailed = 6700;
inline constexpr UINT kStrValidationPassed = 6701;
inline constexpr UINT kStrCannotOpen = 7104;
inline constexpr UINT kStrCloseWhileRecording = 8050;
inline constexpr UINT kStrSaveChanges = 7004;
inline constexpr UINT kStrNoControlRight = 8051;

inline constexpr UINT kCommitDatabase = 2;

// The charge number of a counter under the profile's format; a format that
// is not one unsigned conversion ("D%06lu") gives way to that default.
inline constexpr const char* kDefaultChargeNumberFormat = "D%06lu";
std::string FormatChargeNumber(const std::string& format, ULONG counter);

// The device record's state that means recording.
inline constexpr ULONG kStateRecording = 5;

// What the document needs of its window. Not owned; it outlives the
// document's attachment (the window detaches the document before it goes).
class IRecordDocumentHost {
 public:
  virtual ~IRecordDocumentHost() = default;
  // The command bus on which the sinks post the refresh (32791); it runs
  // CDocRecord::Refresh on the GUI thread.
  virtual kelo::app::ICommandBus* GetRefreshTarget() = 0;
  // The computed window title changed.
  virtual void OnTitleChanged(const CString& title) = 0;
  // The chart settings of a view that shows the record, which the PDF
  // takes in place of the record's stored ones; none without such a view.
  virtual kelo::app::CExportPdfRecord::SettingsPreparer GetLiveChartSettings() = 0;
  // Prints the record directly; the print command's result.
  virtual int PrintDirect() = 0;
  // Closes the record window (after pending messages ran).
  virtual void CloseFrame() = 0;
  virtual void ActivateFrame() = 0;
  // The main window's relay of record events (automation, data stock).
  virtual void ReportRecordEvent(const kelo::corelib::CKeloStorage& record, kelo::records::KeloRecordsEvents_t event) = 0;
  // Whether the main window shuts down after this cycle.
  virtual bool IsShutdownAfterCycle() = 0;
  // Asks the main window to commit stores (kCommitDatabase ...).
  virtual void RequestCommit(UINT flags) = 0;
  // The document enters (true) or leaves the window list of open records;
  // its line changed its colour.
  virtual void ListDocument(bool listed) = 0;
  virtual void RepaintList() = 0;
  // The main window's open records by path, in which the document
  // registers while a storage is attached; none: it is not registered.
  virtual kelo::app::CManagerDocuments* GetDocumentManager() = 0;
};

// What a record document works with. None is owned: the application owns
// those of the run, and each must outlive the document.
struct RecordDocumentServices {
  // The file system (opening), devices (stopping a cycle), security
  // (release, validation), user, database and audit-trail engines.
  const kelo::app::CEngineServices& engines;
  // The logged-in user's rights and audit settings, whose session writes
  // the audit entries of a record that no release session signs.
  kelo::app::IUserRights& rights;
  // The dialog provider of the message boxes.
  const kelo::app::CWindowSide& window;
  // The charge-number counter of the device settings.
  kelo::app::ISettingsFile& settings;
  // What the release sessions are made with.
  kelo::app::SessionServices sessions;
};

// The application's own services; they live as long as the application.
RecordDocumentServices RecordDocumentServicesOf(kelo::app::CKeloApp& app);

class CDocRecord : public kelo::dialogs::IRecordListDocument {
 public:
  // Who releases: the release dialog over the record, answering the chosen
  // user's storage, or an empty storage when it was cancelled.
  using ReleaseChooser = std::function<kelo::corelib::CKeloStorage(const kelo::corelib::CKeloStorage& record, CDocRecord& document)>;
  // A release an automation client asked for: the session that signs, from
  // the client's answers and without a dialog; none refuses the release.
  using ClientRelease = std::function<kelo::app::CUserSession::Holder(const kelo::corelib::CKeloStorage& record)>;

  CDocRecord(IRecordDocumentHost& host, RecordDocumentServices services);
  // Audits a live record whose change was seen, then detaches.
  ~CDocRecord() override;
  CDocRecord(const CDocRecord&) = delete;
  CDocRecord& operator=(const CDocRecord&) = delete;

  // Binds a record storage (none: detaches only). `follow`: the record of a
  // device that still writes it; the document becomes live.
  void AttachStorage(const kelo::corelib::CKeloStorage& storage, bool follow);
  void DetachStorage();
  // Opens the record file for one writer beside readers, else for readers
  // only (read-only); false, with message 7104 in the message window, when
  // it cannot be opened at all.
  bool OpenDocument(const CString& path);

  // The refresh on every change of the record (command 32791): title,
  // state, and at the end of a live cycle its audit, finish and report.
  void Refresh();
  // Whether the window may close now: asks whether to save what the user
  // changed and has not saved (Yes saves, No lets it go, Cancel keeps the
  // window), and asks while the device records.
  bool SaveModified();
  bool Commit();
  // What the user changed in the record and has not saved yet.
  void SetModified(bool modified) { modified_ = modified; }
  bool IsModified() const { return modified_; }
  // Commits the record file; false for a record opened for reading only or
  // a commit that failed (the changes then stay unsaved).
  bool Save();

  bool IsRecording() const { return state_ == kStateRecording; }
  bool IsReleased() const { return released_; }
  bool IsReadOnly() const { return read_only_; }
  bool IsLive() const { return static_cast<bool>(root_sink_); }
  bool IsCycleEnded() const { return cycle_ended_; }
  RecordPhase GetPhase() const;
  const kelo::corelib::CKeloStorage& GetStorage() const { return storage_; }
  const CString& GetPathName() const { return path_; }
  const CString& GetTitle() const { return title_; }
  ULONG GetState() const { return state_; }
  ULONG GetStage() const { return stage_; }

  // Whether the record may be released now, and whether its device can be
  // stopped from here.
  bool CanFinish() const override;
  bool CanControlDevice() const;
  // Asks the device to stop the cycle; refused (message 8051) without the
  // logged-in user's right to stop a recording.
  bool ControlDevice();

  // The whole finishing road: release, outputs, label, event, audit.
  // True when it went through (the release, when asked, succeeded or was
  // handed to another station). The outputs show the record as it is then.
  bool Finish(DWORD flags);
  // The release: the release chooser names the user, whose session
  // releases and signs; or, with remote release on, the automation clients
  // are asked to release (true, nothing released here).
  bool Clear(bool reuse_session);
  // Takes over a release exported elsewhere (an exported release, or its
  // clearing or user-field section): the user who logs in for it releases
  // and signs the record as a release made here, which needs that user's
  // right to release records. Nothing of the import reaches the record
  // when the log-in fails or the right is missing (the refusal is audited
  // as a failed release), and a release that fails leaves the record as
  // it was.
  ImportedRelease ImportRelease(const kelo::corelib::CKeloStorage& imported);
  // Chooses the outputs (kExport...) for a record released or not.
  void ApplyOutputs(bool released);
  // Runs the outputs in their order; the printout's result when printed.
  int Export(DWORD flags);
  // The record's PDF as it is now, signed by the releasing user when there
  // is one (SaveRecordPdf); false when none was written.
  bool SavePdf(bool with_dialog);
  // The record's audit entry, once: added (4), or stopped while it
  // recorded (6); only for a record whose state changed while it was open.
  void AuditRecord();
  // The automatic charge number, once, for a live record without one.
  void AssignChargeNumber();
  // Hands the record file and its PDF to the copy service when it is on.
  void QueueCopies();
  // The configured device of the record's device section, when its service
  // notes are due after they were evaluated again, is reminded of them
  // (CDialogServiceNoteAdvice, modal); the device database is committed
  // afterwards, so that the notes stay postponed.
  void CheckServiceNotes();
  // True when the advice was shown.
  bool AdviseServiceNotes(kelo::store::CKeloStoreDevice& device);
  // The security engine's check of the record's signature; the message
  // says whether it passed. False when it did not or could not run.
  bool ValidateRecord();
  // The record's signing certificate in the viewer, over the owner window
  // (OwnerWindowId of the window that asks).
  void ShowCertificate(LONG owner_window);

  // The record's latest small picture (a PNG stream), kept while the
  // storage is attached; the automation clients read it.
  CComPtr<IStream> GetThumbnail() const { return thumbnail_; }
  void SetThumbnail(IStream* thumbnail) { thumbnail_ = thumbnail; }

  // The release dialog; the default is the release wizard.
  void SetReleaseChooser(ReleaseChooser chooser) { chooser_ = std::move(chooser); }
  // Takes a client's release for the next finish, also the one at the end
  // of a cycle that still runs; it is dropped once that finish ran. False
  // for a record that cannot take one: not followed from its device (opened
  // from its file), released, or already carrying a client's release.
  bool TakeClientRelease(ClientRelease release);
  bool HasClientRelease() const { return static_cast<bool>(client_release_); }
  kelo::app::CUserSession* GetReleaseSession() const { return release_session_.Get(); }

  // IRecordListDocument
  CString GetTitleSuffix() const override { return suffix_; }
  wxColour GetListColor() const override;
  void ActivateFrame() override { host_.ActivateFrame(); }
  void FinishWithConfirmation() override { Finish(kFinishRelease); }

 private:
  void ReadInformation(const kelo::corelib::CKeloStorage& information, bool live);
  void ReadProcessData(const kelo::corelib::CKeloStorage& data, bool live);
  void OnStateChanged(bool live);
  void ReportRecordEvent(kelo::records::KeloRecordsEvents_t event);
  kelo::corelib::CKeloStorage GetDeviceSection() const;
  bool ReadReleased() const;
  // Advises a new sink of the kind on the object unless `slot` has one.
  template <class Sink>
  void Watch(CComPtr<Sink>& slot, IUnknown* object);
  void DropSinks();
  // Releases and signs with the release session; a failure is told the
  // user when `tell_user`.
  bool RunRelease(bool tell_user);
  void AddReleaseAudit(bool ok);
  // The import's passed and rating, and its user fields, into the record.
  void CopyImportedRelease(const kelo::corelib::CKeloStorage& imported);
  int ShowMessage(UINT id, UINT style);

  IRecordDocumentHost& host_;
  const RecordDocumentServices services_;
  ReleaseChooser chooser_;
  ClientRelease client_release_;
  kelo::corelib::CKeloStorage storage_;
  CString path_;
  CString title_;
  CString suffix_;
  CComPtr<kelo::app::CSinkStorage> root_sink_;
  CComPtr<kelo::app::CSinkStorage> device_sink_;
  CComPtr<kelo::app::CSinkProperty> state_sink_;
  CComPtr<kelo::app::CSinkProperty> stage_sink_;
  CComPtr<kelo::app::CSinkProperty> id_sink_;
  CComPtr<kelo::app::CSinkProperty> counter_sink_;
  CComPtr<kelo::app::CSinkProperty> start_sink_;
  CComPtr<kelo::app::CSinkProperty> program_sink_;
  kelo::app::CUserSession::Holder release_session_;
  CComPtr<IStream> thumbnail_;
  ULONG last_state_ = 0;
  ULONG state_ = 0;
  ULONG stage_ = 0;
  ULONG control_flags_ = 0;
  bool can_sign_ = false;
  bool released_ = false;
  bool read_only_ = false;
  bool audited_ = false;
  bool charge_number_done_ = false;
  bool stopped_during_recording_ = false;
  bool state_change_seen_ = false;
  bool cycle_ended_ = false;
  bool modified_ = false;
};

}  // namespace kelo::documents
