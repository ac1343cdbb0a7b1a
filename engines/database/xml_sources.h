// Where the engine's XML runs read their documents from: a text handed in
// by the caller, or a link file on disk.
#pragma once

#include "platform/atl/cstring.h"
#include "corelib/xml/xml_source.h"

namespace kelo::database {

class CXmlSourceText : public CXmlSource {
 public:
  explicit CXmlSourceText(const CString& text) : m_text(text) {}
  long Read(CString& data, long count) override;

 private:
  CString m_text;
};

// Reads the whole file; nothing for a file that cannot be read.
class CXmlSourceFile : public CXmlSource {
 public:
  explicit CXmlSourceFile(const CString& path) : m_path(path) {}
  long Read(CString& data, long count) override;
  CString GetDescription() override { return m_path; }

 private:
  CString m_path;
};

}  // namespace kelo::database
