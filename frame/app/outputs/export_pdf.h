// The PDF exports: CExportPdf creates the PDF module and gives it the
// program's profile key; its subclasses name what is written. The record's
// PDF also runs directly, into the device's PDF folder of today, signed by
// the record's releasing user (SaveRecordPdf); a routine test and a service note are
// written where their document says, signed by their releasing user; the
// audit trail and a user sheet are written only where the user chooses.
#pragma once

#include <functional>

#include "frame/app/outputs/export.h"

namespace kelo::app {

class CExportPdf : public CExport {
 public:
  UINT GetWaitCaption() const override;

 protected:
  UINT GetFilter() const override;
  const char16_t* GetModuleProgId() const override { return kelo::exports::kProgIdExportPdf; }
  CComPtr<kelo::exports::IExport> CreateModule() override;
};

class CExportPdfRecord : public CExportPdf {
 public:
  // What the record window adds to the job's settings (the chart as the
  // record sheet shows it).
  using SettingsPreparer = std::function<void(const kelo::corelib::CKeloStorage& settings)>;

  // `release_session`: the record's releasing user, whose signature the
  // PDF carries; without one a new session without log-in signs.
  explicit CExportPdfRecord(const kelo::corelib::CKeloStorage& record, CUserSession::Holder release_session = {},
                            SettingsPreparer prepare = {})
      : record_(record), release_session_(std::move(release_session)), prepare_(std::move(prepare)) {}

 protected:
  kelo::corelib::CKeloStorage GetSource() override { return record_; }
  int GetDialogMode() const override { return 0; }
  CString GetDefaultFileName() override;
  void PrepareSettings(const kelo::corelib::CKeloStorage& settings) override;
  CUserSession::Holder GetUserSession() override;

 private:
  kelo::corelib::CKeloStorage record_;
  CUserSession::Holder release_session_;
  SettingsPreparer prepare_;
};

// The record's PDF as the record is now, with the save dialog or into its
// default file, signed by `release_session` when there is one. The chart
// is drawn with the record's stored settings; `live_chart`, when given,
// adds those of a window that shows the record. A direct PDF is one of the
// outputs at the end of a cycle, where no one may be waiting at the screen:
// it never asks anyone to log in. False when none was written.
bool SaveRecordPdf(const kelo::corelib::CKeloStorage& record, CUserSession::Holder release_session, bool with_dialog,
                   CExportPdfRecord::SettingsPreparer live_chart = {});

// A document that is written as a PDF of its own state: a routine test or
// a service note. Not owned; it outlives the export.
class IExportPdfDocument {
 public:
  virtual ~IExportPdfDocument() = default;
  // The storage to write, made ready for it; none when there is nothing.
  virtual kelo::corelib::CKeloStorage PrepareExportSource() = 0;
  // The target of a direct export.
  virtual CString GetPdfPath() = 0;
  // The document's release session, made without log-in on first use.
  virtual CUserSession::Holder GetReleaseSession() = 0;
};

class CExportPdfDocument : public CExportPdf {
 public:
  CExportPdfDocument(IExportPdfDocument& document, int mode) : document_(document), mode_(mode) {}

 protected:
  kelo::corelib::CKeloStorage GetSource() override { return document_.PrepareExportSource(); }
  int GetDialogMode() const override { return mode_; }
  CString GetDefaultFileName() override { return document_.GetPdfPath(); }
  CUserSession::Holder GetUserSession() override { return document_.GetReleaseSession(); }

 private:
  IExportPdfDocument& document_;
  int mode_;
};

class CExportPdfRoutineTest : public CExportPdfDocument {
 public:
  explicit CExportPdfRoutineTest(IExportPdfDocument& document) : CExportPdfDocument(document, 1) {}
};

// Each direct export of a note goes to a file of a new name.
class CExportPdfServiceNote : public CExportPdfDocument {
 public:
  explicit CExportPdfServiceNote(IExportPdfDocument& document) : CExportPdfDocument(document, 2) {}
};

// A storage written only interactively: the audit trail (mode 1) or a
// user's evidence of training (mode 3).
class CExportPdfStorage : public CExportPdf {
 public:
  static constexpr int kModeProtocol = 1;
  static constexpr int kModeUser = 3;

  CExportPdfStorage(const kelo::corelib::CKeloStorage& storage, int mode) : storage_(storage), mode_(mode) {}

 protected:
  kelo::corelib::CKeloStorage GetSource() override { return storage_; }
  int GetDialogMode() const override { return mode_; }

 private:
  kelo::corelib::CKeloStorage storage_;
  int mode_;
};

}  // namespace kelo::app
