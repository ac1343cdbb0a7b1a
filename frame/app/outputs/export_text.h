// The text exports of a record (CSV, XML, plain text), always direct: the
// file goes into the device's folder of its kind for today, and its
// extension tells the text module the format.
#pragma once

#include "frame/app/outputs/export.h"

namespace kelo::app {

class CExportText : public CExport {
 public:
  enum Format { kCsv, kXml, kTxt };

  // The session is the record's releasing user's, as for its PDF.
  CExportText(const kelo::corelib::CKeloStorage& record, Format format, CUserSession::Holder release_session = {})
      : record_(record), format_(format), release_session_(std::move(release_session)) {}
  UINT GetWaitCaption() const override;

 protected:
  kelo::corelib::CKeloStorage GetSource() override { return record_; }
  CString GetDefaultFileName() override;
  const char16_t* GetModuleProgId() const override { return kelo::exports::kProgIdExportText; }
  CUserSession::Holder GetUserSession() override {
    return release_session_ ? release_session_ : CExport::GetUserSession();
  }

 private:
  kelo::corelib::CKeloStorage record_;
  Format format_;
  CUserSession::Holder release_session_;
};

}  // namespace kelo::app
