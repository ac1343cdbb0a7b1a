// The document kinds besides the record and list documents: each holds at
// most one storage (the database document none) and shows its template's
// name, for the device kinds followed by the device's name.
//
// GUI thread only.
#pragma once

#include <functional>

#include "frame/app/outputs/export_pdf.h"
#include "frame/app/user_session.h"
#include "frame/views/document.h"
#include "frame/views/view_command_ids.h"

namespace kelo::views {

inline constexpr UINT kStrDatabaseNotOpened = 6100;
inline constexpr UINT kStrDatabaseUnchanged = 6102;
inline constexpr UINT kStrReleaseRefused = 6601;

// Who releases a routine test or a service note: the release dialog over
// the storage to release, answering the chosen user's storage, or an
// empty storage when it was cancelled.
using ReleaseChooser = std::function<kelo::corelib::CKeloStorage(const kelo::corelib::CKeloStorage& subject)>;

// The release of a routine test or a service note, as a record's: the user
// the release dialog names logs in (the security engine asks the
// password), must hold the right to release records, and releases through
// the security engine; the records' audit trail notes the release (and a
// failed one) when it audits releases. The document is then written as a
// PDF signed by that user, showing the release. No signature step follows.
class CDocumentRelease {
 public:
  void SetChooser(ReleaseChooser chooser) { chooser_ = std::move(chooser); }
  // The session, made without log-in on first use.
  kelo::app::CUserSession::Holder GetSession();
  void DropSession() { session_ = nullptr; }
  // Releases the subject; false (message 6601, unless the dialog was
  // cancelled or the user could not log in) when it did not.
  bool Run(CDocument& document, const kelo::corelib::CKeloStorage& subject);

 private:
  void Audit(CDocument& document, const kelo::corelib::CKeloStorage& subject, bool released);

  ReleaseChooser chooser_;
  kelo::app::CUserSession::Holder session_;
};

// Opening a database file switches the database engine to it; no window
// stays open. On failure the message window says so.
class CDocDatabase : public CDocument {
 public:
  explicit CDocDatabase(IViewHost& host) : CDocument(kTemplateDatabase, host) {}
  // Always false: the document has no window of its own.
  bool OnOpenDocument(const CString& path);
};

class CDocSettings : public CDocument {
 public:
  explicit CDocSettings(IViewHost& host) : CDocument(kTemplateSettings, host) {}

 protected:
  bool HasNameInTitle() const override { return true; }
};

class CDocValidator : public CDocument {
 public:
  explicit CDocValidator(IViewHost& host) : CDocument(kTemplateValidator, host) {}

 protected:
  bool HasNameInTitle() const override { return true; }
};

class CDocProtocol : public CDocument {
 public:
  explicit CDocProtocol(IViewHost& host) : CDocument(kTemplateProtocol, host) {}
};

class CDocScriptList : public CDocument {
 public:
  explicit CDocScriptList(IViewHost& host) : CDocument(kTemplateScriptList, host) {}
};

// The script document leaves saving to its view, which saves through the
// editor control into the script's storage; the scripts file itself is
// never rewritten by the document.
class CDocScript : public CDocument {
 public:
  explicit CDocScript(IViewHost& host) : CDocument(kTemplateScript, host) {}

 protected:
  std::optional<bool> GetDocumentCommandState(UINT) override { return std::nullopt; }
};

// A device's routine test: bound to the device, it builds the routine-test
// file of the device in memory and shows its form. Released (32889,
// 32913) it is written as its PDF into the device's PDF folder of today.
class CDocRoutineTest : public CDocument, public kelo::app::IExportPdfDocument {
 public:
  explicit CDocRoutineTest(IViewHost& host) : CDocument(kTemplateRoutineTest, host) {}
  // The device.
  void AttachStorage(const kelo::corelib::CKeloStorage& device) override;
  const kelo::corelib::CKeloStorage& GetDevice() const { return device_; }
  // Today's record folder of the device.
  const CString& GetRecordFolder() const { return record_folder_; }
  // Has the records pane write its list into the routine-test file before
  // the file is printed or exported; false without the pane.
  bool PrepareExport();
  // The release dialog; the default is the release wizard.
  void SetReleaseChooser(ReleaseChooser chooser) { release_.SetChooser(std::move(chooser)); }
  bool Release();

  // IExportPdfDocument
  kelo::corelib::CKeloStorage PrepareExportSource() override;
  // Made when the device is bound, a name of its own in the PDF folder.
  CString GetPdfPath() override { return pdf_path_; }
  kelo::app::CUserSession::Holder GetReleaseSession() override { return release_.GetSession(); }

 protected:
  bool HasNameInTitle() const override { return true; }
  bool OnDocumentCommand(UINT command) override;
  std::optional<bool> GetDocumentCommandState(UINT command) override;

 private:
  kelo::corelib::CKeloStorage device_;
  CString record_folder_;
  CString pdf_path_;
  CDocumentRelease release_;
};

// A device's service notes: bound to the device, it builds the device's
// service-notes file in memory and shows its notes, the due ones marked.
// The selected note is released (32906, 32913) in a release file of its
// own, which is written as a PDF of a new name into the device's PDF
// folder of today; the device's note is then done and rescheduled.
class CDocServiceNote : public CDocument, public kelo::app::IExportPdfDocument {
 public:
  explicit CDocServiceNote(IViewHost& host) : CDocument(kTemplateServiceNote, host) {}
  void AttachStorage(const kelo::corelib::CKeloStorage& device) override;
  const kelo::corelib::CKeloStorage& GetDevice() const { return device_; }
  // The service note the focus of the notes view lies in, empty for none.
  kelo::corelib::CKeloStorage GetSelectedNote() const;
  // The release file of the selected note (made once and kept; `reset`
  // makes it anew, and so does another selection, so that the file is
  // always the selected note's), empty without a selected note.
  kelo::corelib::CKeloStorage GetNoteFile(bool reset);
  void SetReleaseChooser(ReleaseChooser chooser) { release_.SetChooser(std::move(chooser)); }
  bool ReleaseNote();
  // The path GetPdfPath made last.
  const CString& GetLastPdfPath() const { return pdf_path_; }

  // IExportPdfDocument
  kelo::corelib::CKeloStorage PrepareExportSource() override { return GetNoteFile(false); }
  // A new name in the PDF folder with each call, never one that is taken.
  CString GetPdfPath() override;
  kelo::app::CUserSession::Holder GetReleaseSession() override { return release_.GetSession(); }

 protected:
  bool HasNameInTitle() const override { return true; }
  bool OnDocumentCommand(UINT command) override;
  std::optional<bool> GetDocumentCommandState(UINT command) override;

 private:
  kelo::corelib::CKeloStorage device_;
  kelo::corelib::CKeloStorage note_file_;
  // The note the file was made of, by its path.
  CString note_of_file_;
  CString pdf_folder_;
  CString pdf_path_;
  CDocumentRelease release_;
};

}  // namespace kelo::views
