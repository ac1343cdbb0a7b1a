// The text exports of a record (CSV, XML, plain text), always direct: the
// file goes into the device's folder of its kind for today, and its
// extension tells the text module the format.
#pragma once

#include "frame/app/outputs/export.h"

namespace kelo::app {

class CExportText : public CExport {
 public:
  enum Format { kCsv, kXml, kTxt };

  CExportText(const CKeloStorage& record, Format format) : record_(record), format_(format) {}
  UINT GetWaitCaption() const override;

 protected:
  CKeloStorage GetSource() override { return record_; }
  CString GetDefaultFileName() override;
  const char16_t* GetModuleProgId() const override { return kelo::exports::kProgIdExportText; }

 private:
  CKeloStorage record_;
  Format format_;
};

}  // namespace kelo::app
