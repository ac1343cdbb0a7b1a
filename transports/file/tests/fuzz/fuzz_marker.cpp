// Fuzz target of the file transport's markers: the first seven bytes are
// the size marker found beside a device file, the eighth chooses the
// handler's settings (bit 0 the marker keeps the file's extension, bit 1
// the file's name goes ahead of its content in the marker line "KeloFile:",
// bit 2 that line as XML), the rest is the device file, which the handler
// then reads as a folder transport does.
// Caps: the handler sends the file from the marked position on, or all of
// it when the name goes first, or nothing when the mark is not before the
// end; the name's line comes first and is one line; afterwards the marker
// names the file's size; the device file is never changed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/sys/clock.h"
#include "platform/sys/events.h"
#include "platform/sys/kernel_object.h"
#include "platform/sys/testing/fuzz_input_file.h"
#include "transports/file/file_handler_host.h"
#include "transports/file/file_handler_marker.h"
#include "transports/file/file_reader.h"
#include "platform/sys/testing/fuzz_check.h"

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

using kelo::sys::testing::Require;

using namespace kelo::commfile;

class Host : public CFileHandlerHost {
 public:
  bool DeliverData(const BYTE* bytes, size_t n) override {
    delivered.append(reinterpret_cast<const char*>(bytes), n);
    return true;
  }
  bool RequestEndOfFile() override { return true; }
  void ReportFileProblem(const std::string&, const std::string&) override {}
  std::string delivered;
};

// The handler as the transport runs it, its pause between two files over.
class Handler : public CFileHandlerMarkerSize {
 public:
  using CFileHandlerMarkerSize::CFileHandlerMarkerSize;
  bool HandleNow(const std::string& path) {
    last_start_ = GetTickCount() - kFileSpacing;
    return Handle(path);
  }
};

std::string Bytes(const std::string& path) {
  std::string bytes;
  if (FILE* file = std::fopen(path.c_str(), "rb")) {
    char block[4096];
    std::size_t n;
    while ((n = std::fread(block, 1, sizeof block, file)) > 0) bytes.append(block, n);
    std::fclose(file);
  }
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < CFileHandlerMarkerSize::kMarkerSize + 1) return 0;
  const BYTE* mark = data;
  const BYTE settings = data[CFileHandlerMarkerSize::kMarkerSize];
  const std::string content(reinterpret_cast<const char*>(data) + CFileHandlerMarkerSize::kMarkerSize + 1,
                            size - CFileHandlerMarkerSize::kMarkerSize - 1);
  const bool keep_extension = settings & 1, forward_name = settings & 2, as_xml = settings & 4;
  const std::string path = kelo::sys::testing::FuzzInputFile::Write(
      "cycle.txt", reinterpret_cast<const std::uint8_t*>(content.data()), content.size());
  const std::string marker = kelo::sys::testing::FuzzInputFile::Path(keep_extension ? "cycle.txt.~~~" : "cycle.~~~");
  kelo::sys::testing::FuzzInputFile::Write(keep_extension ? "cycle.txt.~~~" : "cycle.~~~", mark,
                                           CFileHandlerMarkerSize::kMarkerSize);
  std::remove(kelo::sys::testing::FuzzInputFile::Path(keep_extension ? "cycle.~~~" : "cycle.txt.~~~").c_str());
  const std::uint32_t position = mark[3] | (mark[4] << 8) | (mark[5] << 16) | (static_cast<std::uint32_t>(mark[6]) << 24);

  HANDLE stop = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  Host host;
  {
    CManagedObjectPtr<Handler> handler = MakeManaged<Handler>(&host, stop, std::string());
    FileParameterValues values;
    values.mainPath = path.substr(0, path.rfind('/'));
    values.properties = cfpUseMarkerFileSize | (keep_extension ? cfpUseMarkerFileExt : 0);
    values.extras = (forward_name ? cfexForwardFilename : 0) | (as_xml ? cfexFilenameAsXml : 0);
    handler->SetParameterValues(values);
    handler->SetReader(new CFileReaderExclusive);
    const bool handled = handler->HandleNow(path);
    if (position >= content.size()) {
      Require(!handled && host.delivered.empty());
    } else if (handled) {
      std::string body = host.delivered;
      if (forward_name) {
        const std::string head = as_xml ? "<?xml version=\"1.0\"?><KeloFile>" + path + "</KeloFile>"
                                        : "KeloFile:" + path + "\n";
        Require(body.rfind(head, 0) == 0);
        body.erase(0, head.size());
        Require(body == content);
      } else {
        Require(body == content.substr(position));
      }
      const std::string written = Bytes(marker);
      Require(written.size() == CFileHandlerMarkerSize::kMarkerSize);
      const std::uint32_t reached = static_cast<BYTE>(written[3]) | (static_cast<BYTE>(written[4]) << 8) |
                                    (static_cast<BYTE>(written[5]) << 16) |
                                    (static_cast<std::uint32_t>(static_cast<BYTE>(written[6])) << 24);
      Require(reached == content.size());
    }
  }
  CloseHandle(stop);
  Require(Bytes(path) == content);
  return 0;
}
