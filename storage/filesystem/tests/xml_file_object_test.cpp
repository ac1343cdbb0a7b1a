// The stream under an XML document: texts and reads longer than a stream's
// 32-bit counts go through in pieces instead of being cut or stalling. The
// file under one: its new content is made afresh beside it, whatever was
// put under that name (a link out of the folder, a pipe).
#include <gtest/gtest.h>
#include <sys/mman.h>

#include <cstdint>
#include <vector>

#include "platform/com/com_object.h"
#include "platform/stg/testing/stream_stub.h"
#include "platform/sys/testing/pipe_trap.h"
#include "platform/sys/testing/temp_folder.h"
#include "storage/filesystem/tests/xml_test_support.h"
#include "storage/filesystem/xml_file_object.h"

using kelo::filesystem::CXmlPlainFile;
using kelo::filesystem::CXmlSink;
using kelo::filesystem::CXmlStreamFile;

namespace {

constexpr std::size_t kBeyond32Bits = (std::size_t{1} << 32) + 3;

// Counts what it is asked to move and never looks at the bytes; it refuses
// after a few dozen calls so that a writer that makes no progress ends.
class CountingStream : public ComObject<kelo::stg::testing::CStreamStub> {
 public:
  std::vector<ULONG> writes;
  std::vector<ULONG> reads;
  HRESULT Read(void* pv, ULONG cb, ULONG* done) override {
    reads.push_back(cb);
    if (cb > 0) static_cast<char*>(pv)[0] = 'x';
    if (done) *done = cb > 0 ? 1 : 0;
    return S_OK;
  }
  HRESULT Write(const void*, ULONG cb, ULONG* done) override {
    writes.push_back(cb);
    if (writes.size() > 32) return E_FAIL;
    if (done) *done = cb;
    return S_OK;
  }
  HRESULT Seek(LARGE_INTEGER, DWORD, ULARGE_INTEGER*) override { return S_OK; }
  HRESULT SetSize(ULARGE_INTEGER) override { return S_OK; }
};

// Address space for a text beyond 4 GiB; pages that nobody touches cost nothing.
class Reserved {
 public:
  explicit Reserved(std::size_t size) : size_(size) {
    void* at = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    data_ = at == MAP_FAILED ? nullptr : static_cast<char*>(at);
  }
  ~Reserved() {
    if (data_) munmap(data_, size_);
  }
  char* data() const { return data_; }

 private:
  std::size_t size_;
  char* data_ = nullptr;
};

TEST(XmlStreamFile, MovesMoreThanFourGibibytesInPieces) {
  Reserved text(kBeyond32Bits);
  ASSERT_NE(text.data(), nullptr);
  CComPtr<CountingStream> stream = MakeComObject<CountingStream>();
  CXmlStreamFile file(stream.Get());

  ASSERT_TRUE(file.Replace([&](CXmlSink& sink) { return sink.Put(std::string_view(text.data(), kBeyond32Bits)); }));
  EXPECT_EQ(stream->writes, (std::vector<ULONG>{0xFFFFFFFFu, 4u}));

  std::size_t read = 0;
  ASSERT_TRUE(file.Read(text.data(), std::size_t{1} << 32, read));
  EXPECT_EQ(stream->reads, std::vector<ULONG>{0xFFFFFFFFu});  // not cut to 0, which would read as the end
  EXPECT_EQ(read, 1u);
}

TEST(XmlPlainFile, NewContentIsMadeAfreshWhateverStandsUnderItsName) {
  using kelo::filesystem::testing::ReadAll;
  using kelo::filesystem::testing::WriteAll;
  kelo::sys::testing::TempFolder folder{"xml_plain_file"};
  kelo::sys::testing::TempFolder outside{"xml_plain_file_outside"};
  const std::filesystem::path document = folder / "document.xml";
  const std::filesystem::path next = folder / "document.xml.~new";
  WriteAll(outside / "target", "someone else's file");
  const auto produce = [](CXmlSink& sink) { return sink.Put("<KeloStorage Name=\"New\"/>"); };

  WriteAll(document, "<KeloStorage Name=\"Old\"/>");
  std::filesystem::create_symlink(outside / "target", next);
  CXmlPlainFile linked;
  ASSERT_EQ(linked.Open(document.string(), false), S_OK);
  ASSERT_TRUE(linked.Replace(produce));
  EXPECT_EQ(ReadAll(document), "<KeloStorage Name=\"New\"/>");
  EXPECT_EQ(ReadAll(outside / "target"), "someone else's file");
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(next)));

  WriteAll(document, "<KeloStorage Name=\"Old\"/>");
  const kelo::sys::testing::PipeTrap trap(next);
  CXmlPlainFile piped;
  ASSERT_EQ(piped.Open(document.string(), false), S_OK);
  bool replaced = false;
  EXPECT_TRUE(trap.AnswersPromptly([&] { replaced = piped.Replace(produce); }));
  EXPECT_TRUE(replaced);
  EXPECT_EQ(ReadAll(document), "<KeloStorage Name=\"New\"/>");
}

}  // namespace
