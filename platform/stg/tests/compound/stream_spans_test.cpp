// A stream's bytes handed over in place give exactly what reading it gives:
// pages in memory, committed pages read from the file, pages that growth
// added, small streams, and any part of a stream.
#include <gtest/gtest.h>

#include <functional>

#include "platform/stg/stream_spans.h"
#include "platform/stg/tests/compound/test_files.h"

namespace kelo::stg::testing {
namespace {

// Checks ReadSpans against ReadStream for streams of three sizes. A sink joins the pieces handed
// to it and counts them, and Spans wraps the interface query and the call, so a test can compare
// whole vectors. The fixture's scratch folder holds one file, s.cfb, that the states of the first
// test pass along in order: written, reopened, then changed. The second test looks at how the
// bytes are cut into pieces and at what a failing sink does.
class Collected final : public IStreamSpanSink {
 public:
  HRESULT OnBytes(const BYTE* bytes, std::size_t count) override {
    if (count == 0) return E_UNEXPECTED;  // an empty piece is never handed over
    ++pieces;
    all.insert(all.end(), bytes, bytes + count);
    return S_OK;
  }
  std::vector<BYTE> all;
  int pieces = 0;
};

// Failures here are recorded but do not stop the test: without the interface the result is empty
// and the piece count 0. A sink's error comes back as the result of ReadSpans, so the refusal of
// an empty piece shows up as a failed S_OK check.
std::vector<BYTE> Spans(IStream* stream, ULONGLONG offset, ULONGLONG count, int* pieces = nullptr) {
  CComPtr<IStreamSpans> spans;
  EXPECT_EQ(stream->QueryInterface(&spans), S_OK);
  Collected sink;
  if (spans) {
    EXPECT_EQ(spans->ReadSpans(offset, count, &sink), S_OK);
  }
  if (pieces) *pieces = sink.pieces;
  return sink.all;
}

// Cuts at the end as ReadSpans is expected to. With 9100 bytes, 777 and 5000 give bytes 777 to
// 5776; with 100 bytes the offset lies past the end, and the early return keeps the iterator from
// being moved beyond it.
std::vector<BYTE> Slice(const std::vector<BYTE>& bytes, std::size_t offset, std::size_t count) {
  if (offset >= bytes.size()) return {};
  return std::vector<BYTE>(bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                           bytes.begin() + static_cast<std::ptrdiff_t>(std::min(bytes.size(), offset + count)));
}

class StreamSpansTest : public ::testing::TestWithParam<ULONG> {
 protected:
  CComPtr<IStorage> Create() {
    // The test parameter is the sector size of the new file.
    STGOPTIONS options{1, 0, GetParam(), nullptr};
    CComPtr<IStorage> root;
    EXPECT_EQ(StgCreateStorageEx(dir_.Path16("s.cfb").c_str(), kRW | STGM_CREATE, STGFMT_DOCFILE, 0, &options,
                                 nullptr, IID_IStorage, reinterpret_cast<void**>(&root)),
              S_OK);
    return root;
  }
  CComPtr<IStorage> Open(DWORD mode) {
    CComPtr<IStorage> root;
    EXPECT_EQ(StgOpenStorage(dir_.Path16("s.cfb").c_str(), nullptr, mode, nullptr, 0, &root), S_OK);
    return root;
  }
  ScratchDir dir_;
};

TEST_P(StreamSpansTest, SpansAreTheStreamsBytesInEveryState) {
  const std::size_t sizes[] = {100, 70000, 200000};
  const auto name = [](std::size_t i) { return std::u16string(1, static_cast<char16_t>(u'a' + i)); };
  // Each state leaves the streams open, with what reading them gives.
  const struct {
    const char* state;
    std::function<void(std::vector<CComPtr<IStorage>>&)> make;
  } states[] = {
      {"written, not committed", [&](std::vector<CComPtr<IStorage>>& roots) {
         roots.push_back(Create());
         for (std::size_t i = 0; i < std::size(sizes); ++i)
           ASSERT_EQ(WriteStream(roots.back(), name(i).c_str(), Pattern(sizes[i], static_cast<unsigned>(i))), S_OK);
       }},
      {"read back from the file", [&](std::vector<CComPtr<IStorage>>& roots) {
         roots.push_back(Open(STGM_READ | STGM_SHARE_DENY_WRITE));
       }},
      {"a page changed in the middle and grown", [&](std::vector<CComPtr<IStorage>>& roots) {
         // Transacted and never committed, so the changed pages are held apart from the file while
         // the untouched ones still come from it.
         roots.push_back(Open(kRW | STGM_TRANSACTED));
         for (std::size_t i = 0; i < std::size(sizes); ++i) {
           CComPtr<IStream> s;
           ASSERT_EQ(roots.back()->OpenStream(name(i).c_str(), nullptr, kRW, 0, &s), S_OK);
           LARGE_INTEGER middle{};
           middle.QuadPart = static_cast<LONGLONG>(sizes[i] / 2);
           ASSERT_EQ(s->Seek(middle, STREAM_SEEK_SET, nullptr), S_OK);
           const std::vector<BYTE> change(10, 0xA5);
           ASSERT_EQ(s->Write(change.data(), 10, nullptr), S_OK);
           ULARGE_INTEGER grown{};
           // The 100-byte stream grows to 9100 and so crosses the 4096-byte mini-stream cut-off.
           grown.QuadPart = sizes[i] + 9000;
           ASSERT_EQ(s->SetSize(grown), S_OK);
         }
       }},
  };
  for (const auto& state : states) {
    SCOPED_TRACE(state.state);
    std::vector<CComPtr<IStorage>> roots;
    state.make(roots);
    // An ASSERT inside the lambda leaves only the lambda, so the test has to stop here itself.
    ASSERT_FALSE(HasFatalFailure());
    for (std::size_t i = 0; i < std::size(sizes); ++i) {
      SCOPED_TRACE(sizes[i]);
      // ReadStream releases its stream before returning; the exclusive open below depends on that.
      const std::vector<BYTE> bytes = ReadStream(roots.back(), name(i).c_str());
      CComPtr<IStream> s;
      ASSERT_EQ(roots.back()->OpenStream(name(i).c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &s), S_OK);
      EXPECT_EQ(Spans(s, 0, bytes.size()), bytes);
      EXPECT_EQ(Spans(s, 0, ~0ull), bytes);  // cut at the end
      EXPECT_EQ(Spans(s, 777, 5000), Slice(bytes, 777, 5000));
      EXPECT_TRUE(Spans(s, bytes.size(), 10).empty());
      // The seek pointer stays.
      ULARGE_INTEGER at{};
      ASSERT_EQ(s->Seek(LARGE_INTEGER{}, STREAM_SEEK_CUR, &at), S_OK);
      EXPECT_EQ(at.QuadPart, 0u);
    }
    // Commits only after the checks, so that they saw uncommitted pages. The next state opens this
    // file, and the root is released as the loop body ends. The match is on the state's text,
    // which must keep its first word.
    if (std::string(state.state).starts_with("written")) roots.back()->Commit(STGC_DEFAULT);
  }
}

TEST_P(StreamSpansTest, PagesInMemoryAreHandedOverOneByOneAndASinkStopsTheReading) {
  CComPtr<IStorage> root = Create();
  const std::vector<BYTE> bytes = Pattern(10 * 4096, 1);
  ASSERT_EQ(WriteStream(root, u"s", bytes), S_OK);
  CComPtr<IStream> s;
  ASSERT_EQ(root->OpenStream(u"s", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &s), S_OK);
  int pieces = 0;
  EXPECT_EQ(Spans(s, 0, bytes.size(), &pieces), bytes);
  // 40960 bytes make 80 pieces at 512 and 10 at 4096. The length must stay a multiple of both
  // sizes for this division to be exact.
  EXPECT_EQ(pieces, static_cast<int>(bytes.size() / GetParam()));

  struct Refusing final : IStreamSpanSink {
    HRESULT OnBytes(const BYTE*, std::size_t) override {
      ++calls;
      return E_ABORT;
    }
    int calls = 0;
  } refusing;
  CComPtr<IStreamSpans> spans;
  ASSERT_EQ(s->QueryInterface(&spans), S_OK);
  EXPECT_EQ(spans->ReadSpans(0, bytes.size(), &refusing), E_ABORT);
  // One call, though 80 or 10 pieces were due: the first error ends the reading.
  EXPECT_EQ(refusing.calls, 1);
  EXPECT_EQ(spans->ReadSpans(0, 1, nullptr), STG_E_INVALIDPOINTER);
}

INSTANTIATE_TEST_SUITE_P(SectorSizes, StreamSpansTest, ::testing::Values(512u, 4096u));

}  // namespace
}  // namespace kelo::stg::testing
