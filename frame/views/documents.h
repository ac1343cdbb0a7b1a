// The document kinds besides the record and list documents: each holds at
// most one storage (the database document none) and shows its template's
// name, for the device kinds followed by the device's name.
//
// GUI thread only.
#pragma once

#include "frame/views/document.h"
#include "frame/views/view_command_ids.h"

namespace kelo::views {

inline constexpr UINT kStrDatabaseNotOpened = 6100;
inline constexpr UINT kStrDatabaseUnchanged = 6102;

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
// file of the device in memory and shows its form. Releasing is the
// release dialog's.
class CDocRoutineTest : public CDocument {
 public:
  explicit CDocRoutineTest(IViewHost& host) : CDocument(kTemplateRoutineTest, host) {}
  // The device.
  void AttachStorage(const CKeloStorage& device) override;
  const CKeloStorage& GetDevice() const { return device_; }
  // Today's record folder of the device.
  const CString& GetRecordFolder() const { return record_folder_; }
  // Has the records pane write its list into the routine-test file before
  // the file is printed or exported; false without the pane.
  bool PrepareExport();

 protected:
  bool HasNameInTitle() const override { return true; }
  bool OnDocumentCommand(UINT command) override;

 private:
  CKeloStorage device_;
  CString record_folder_;
};

// A device's service notes: bound to the device, it builds the device's
// service-notes file in memory and shows its notes, the due ones marked.
class CDocServiceNote : public CDocument {
 public:
  explicit CDocServiceNote(IViewHost& host) : CDocument(kTemplateServiceNote, host) {}
  void AttachStorage(const CKeloStorage& device) override;
  const CKeloStorage& GetDevice() const { return device_; }
  // The service note the focus of the notes view lies in, empty for none.
  CKeloStorage GetSelectedNote() const;
  // The release file of the selected note (made once and kept; `reset`
  // makes it anew, and so does another selection, so that the file is
  // always the selected note's), empty without a selected note.
  CKeloStorage GetNoteFile(bool reset);

 protected:
  bool HasNameInTitle() const override { return true; }
  bool OnDocumentCommand(UINT command) override;
  std::optional<bool> GetDocumentCommandState(UINT command) override;

 private:
  CKeloStorage device_;
  CKeloStorage note_file_;
  // The note the file was made of, by its path.
  CString note_of_file_;
};

}  // namespace kelo::views
