// CFileXml: the XML storage document, the text form of a whole storage tree
// (elements "KeloStorage", "KeloProperty", "KeloStream").
//
// Writing walks the tree through the storage client classes; reading is a
// streaming parse whose callbacks rebuild the tree in a new temporary
// compound file. Neither the document nor a stream is ever held whole in
// memory.
//
// Reading is strict: a document with a syntax error, an unfinished document
// or hexadecimal stream content that is not hexadecimal gives no tree at
// all. An element the temporary storage cannot take (a storage, stream or
// property it refuses) is skipped with everything inside it and marks the
// load as lossy; the owner must then never write the tree back over the
// document.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/atl/cstring.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/corelib/storage_client/kelo_stream.h"
#include "platform/corelib/xml/xml_stream_parser.h"
#include "storage/filesystem/filesystem_interfaces.h"
#include "storage/filesystem/xml_file_object.h"

namespace kelo::filesystem {

class CFileXml : public kelo::xmlsp::Parser {
 public:
  // Blocks in which the file is read and stream content is copied.
  static constexpr std::size_t kBlockSize = 1024;

  explicit CFileXml(std::unique_ptr<CXmlFileObject> file);
  ~CFileXml() override;

  // Opens a plain file: for reading alone when the document is read-only,
  // else for reading and writing. S_OK or the system's error as an HRESULT;
  // E_FAIL without a file object.
  HRESULT Open(LPCSTR path);
  // S_OK when "<KeloStorage" stands in the first kBlockSize bytes, before any zero byte.
  HRESULT IsStorageDocument();

  // The root of a new temporary storage holding the document's tree; empty
  // on any failure.
  kelo::corelib::CKeloStorage Load();
  bool IsLossy() const { return lossy_; }

  // Replaces the document by the tree; false when nothing was written (the
  // document stays as it was, except for a container stream).
  bool Save(const kelo::corelib::CKeloStorage& root);
  // What Save would write, as a digest: equal digests, equal documents.
  std::vector<BYTE> Digest(const kelo::corelib::CKeloStorage& root) const;
  // Writes the document of the tree into the sink; the root element gets
  // the document name.
  void WriteDocument(const kelo::corelib::CKeloStorage& root, CXmlSink& sink) const;
  // One storage element with everything below it.
  void Write(const kelo::corelib::CKeloStorage& storage, CXmlSink& sink) const;

  void SetFlags(ULONG flags) { flags_ = flags; }
  ULONG GetFlags() const { return flags_; }
  void SetReadOnly(bool readOnly) { read_only_ = readOnly; }
  bool IsReadOnly() const { return read_only_; }
  // The Name of the outermost storage element of the last document read.
  CString GetName() const { return name_; }
  int GetLastError() const { return last_error_; }

  // A string as itself, anything else through a double, both under the
  // neutral English locale; empty when it does not convert. Changes the
  // VARIANT in place.
  static CString VariantToText(VARIANT& value);

  bool OnTagOpen(const std::string& name, const Attributes& attributes) override;
  bool OnText(const std::string& text) override;
  bool OnTagClose(const std::string& name) override;
  void OnError(int code, int line, int column, size_t position, const std::string& message) override;

 private:
  void Write(const kelo::corelib::CKeloStorage& storage, const CString& name, CXmlSink& sink) const;
  void WriteProperties(const kelo::corelib::CKeloStorage& storage, CXmlSink& sink) const;
  void WriteProperty(const kelo::corelib::CKeloProperty& property, CXmlSink& sink) const;
  void WriteStreams(const kelo::corelib::CKeloStorage& storage, CXmlSink& sink) const;
  void WriteChildren(const kelo::corelib::CKeloStorage& storage, CXmlSink& sink) const;
  void LineEnd(CXmlSink& sink) const;

  bool ParseFile();
  void OpenStorageElement(const Attributes& attributes);
  void OpenStreamElement(const Attributes& attributes);
  void OpenPropertyElement(const Attributes& attributes);
  bool FlushStream();
  void CloseStream();
  const kelo::corelib::CKeloStorage* Innermost() const;

  int last_error_ = 0;
  std::deque<kelo::corelib::CKeloStorage> storages_;  // empty entries stand for skipped elements
  kelo::corelib::CKeloStream stream_;
  int pending_nibble_ = -1;
  std::string stream_bytes_;
  int depth_ = 0;
  bool lossy_ = false;
  std::unique_ptr<CXmlFileObject> file_;
  CString name_;
  bool read_only_ = false;
  ULONG flags_ = fsxfNone;
};

}  // namespace kelo::filesystem
