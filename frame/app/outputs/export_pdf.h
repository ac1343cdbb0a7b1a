// The PDF exports: CExportPdf creates the PDF module and gives it the
// program's profile key; its subclasses name what is written. The record's
// PDF also runs directly, into the device's PDF folder of today; the audit
// trail and a user sheet are written only where the user chooses.
#pragma once

#include "frame/app/outputs/export.h"

namespace kelo::app {

class CExportPdf : public CExport {
 public:
  UINT GetWaitCaption() const override;

 protected:
  UINT GetFilter() const override;
  const char16_t* GetModuleProgId() const override { return kelo::exports::kProgIdExportPdf; }
  CComPtr<IExport> CreateModule() override;
};

class CExportPdfRecord : public CExportPdf {
 public:
  explicit CExportPdfRecord(const CKeloStorage& record) : record_(record) {}

 protected:
  CKeloStorage GetSource() override { return record_; }
  int GetDialogMode() const override { return 0; }
  CString GetDefaultFileName() override;

 private:
  CKeloStorage record_;
};

// A storage written only interactively: the audit trail (mode 1) or a
// user's evidence of training (mode 3).
class CExportPdfStorage : public CExportPdf {
 public:
  static constexpr int kModeProtocol = 1;
  static constexpr int kModeUser = 3;

  CExportPdfStorage(const CKeloStorage& storage, int mode) : storage_(storage), mode_(mode) {}

 protected:
  CKeloStorage GetSource() override { return storage_; }
  int GetDialogMode() const override { return mode_; }

 private:
  CKeloStorage storage_;
  int mode_;
};

}  // namespace kelo::app
