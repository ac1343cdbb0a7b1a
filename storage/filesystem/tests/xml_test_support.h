// Shared pieces of the file-system engine's tests: temporary folders, a
// sink that keeps the text, trees with every kind of content, and files.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/atl/ccomvariant.h"
#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/corelib/storage_client/kelo_stream.h"
#include "platform/oleaut/safearray.h"
#include "platform/sys/testing/temp_folder.h"
#include "storage/filesystem/file_xml.h"

namespace kelo::filesystem::testing {

namespace fs = std::filesystem;

inline constexpr const char* kRecordClass = "{9F9703FC-BE65-4876-BC96-1B6E38B83508}";

class CStringSink final : public CXmlSink {
 public:
  bool Put(std::string_view text) override {
    text_.append(text);
    return true;
  }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// A folder of the test's own, removed with everything in it.
struct TempDir {
  kelo::sys::testing::TempFolder folder{"kelo_filesystem"};
  const fs::path& path = folder.path();
};

inline std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

inline void WriteAll(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// The document of a tree as the writer lays it out with these flags.
inline std::string Written(const kelo::corelib::CKeloStorage& root, ULONG flags) {
  CFileXml document(nullptr);
  document.SetFlags(flags);
  CStringSink sink;
  document.WriteDocument(root, sink);
  return sink.text();
}

inline std::string WrittenElement(const kelo::corelib::CKeloStorage& storage, ULONG flags = fsxfNone) {
  CFileXml document(nullptr);
  document.SetFlags(flags);
  CStringSink sink;
  document.Write(storage, sink);
  return sink.text();
}

// A tree with nested storages, streams around a block boundary, texts to
// escape and properties with metadata.
inline void FillTree(const kelo::corelib::CKeloStorage& root) {
  root.SetClass(kRecordClass);
  kelo::corelib::CKeloProperty title = root.CreateProperty(5);
  title.SetName("Title");
  title.SetValueString("Steam <134> & \"dry\" 'fast'\r\nnext", false, true);
  kelo::corelib::CKeloProperty count = root.CreateProperty(7);
  count.SetValueULong(42, false, true);
  count.SetType(kelo::storage::sptNumber);
  count.SetFlags(0x80000001);
  count.SetRangeDouble(0.5, 100, VT_R8);
  kelo::corelib::CKeloStorage child = root.CreateStorage("Stage 1");
  child.SetClass("{11111111-2222-3333-4444-555555555555}");
  kelo::corelib::CKeloProperty temperature = child.CreateProperty(100000);
  temperature.SetName("Temperature \xe4");  // a-umlaut in the ANSI code page
  temperature.SetValueDouble(134.25, VT_R8, false, true);
  kelo::corelib::CKeloStream samples = child.CreateStream("Samples");
  std::string bytes;
  for (int i = 0; i < 1500; ++i) bytes.push_back(static_cast<char>((i * 37) & 0xFF));
  samples.Write(bytes.data(), static_cast<ULONG>(bytes.size()));
  kelo::corelib::CKeloStorage grandchild = child.CreateStorage("Empty");
  (void)grandchild;
  kelo::corelib::CKeloStream small = root.CreateStream("Small");
  const BYTE three[] = {0x00, 0xAB, 0x10};
  small.Write(three, 3);
}

}  // namespace kelo::filesystem::testing
