// The file under an XML storage document: a plain file opened by path, or a
// stream of a container read and written as a file.
//
// Content is only ever replaced whole (Replace): a plain file gets its new
// content in a sibling file that then takes its place, so a failed write
// leaves the old document as it was.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "platform/com/com_ptr.h"
#include "platform/stg/storage.h"

namespace kelo::filesystem {

// Where a writer puts its text; false once a write failed.
class CXmlSink {
 public:
  virtual ~CXmlSink() = default;
  virtual bool Put(std::string_view text) = 0;
};

class CXmlFileObject {
 public:
  using Producer = std::function<bool(CXmlSink&)>;

  virtual ~CXmlFileObject() = default;
  // Plain files only; readOnly opens for reading alone. S_OK or the
  // system's error as an HRESULT.
  virtual HRESULT Open(const std::string& path, bool readOnly);
  virtual bool Rewind() = 0;
  // Up to `size` bytes from the position; `read` 0 at the end.
  virtual bool Read(char* buffer, std::size_t size, std::size_t& read) = 0;
  // The content becomes what the producer writes, when it succeeds.
  virtual bool Replace(const Producer& produce) = 0;
};

class CXmlPlainFile final : public CXmlFileObject {
 public:
  CXmlPlainFile() = default;
  CXmlPlainFile(const CXmlPlainFile&) = delete;
  CXmlPlainFile& operator=(const CXmlPlainFile&) = delete;
  ~CXmlPlainFile() override;

  HRESULT Open(const std::string& path, bool readOnly) override;
  bool Rewind() override;
  bool Read(char* buffer, std::size_t size, std::size_t& read) override;
  bool Replace(const Producer& produce) override;

 private:
  void Close();

  int fd_ = -1;
  std::string path_;  // the file system's form
  bool readOnly_ = true;
};

class CXmlStreamFile final : public CXmlFileObject {
 public:
  explicit CXmlStreamFile(IStream* stream) : stream_(stream) {}

  bool Rewind() override;
  bool Read(char* buffer, std::size_t size, std::size_t& read) override;
  bool Replace(const Producer& produce) override;

 private:
  CComPtr<IStream> stream_;
};

}  // namespace kelo::filesystem
