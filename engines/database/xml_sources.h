// Where the engine's XML runs read a link file from (a text handed in by
// the caller is a CXmlSourceString).
#pragma once

#include "platform/atl/cstring.h"
#include "platform/corelib/xml/xml_source.h"

namespace kelo::database {

// Reads the whole file; nothing for a file that cannot be read.
class CXmlSourceFile : public kelo::corelib::CXmlSource {
 public:
  explicit CXmlSourceFile(const CString& path) : path_(path) {}
  long Read(CString& data, long count) override;
  CString GetDescription() override { return path_; }

 private:
  CString path_;
};

}  // namespace kelo::database
