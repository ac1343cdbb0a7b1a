/*
 * Builds compound files on disk, lets go of them, opens them again by path and compares what is
 * read with generated byte patterns. The tests on the fixture run for both sector sizes in the
 * instantiation at the end, while the resize test stands alone and works through a transacted root
 * with two commits. Writers are released before the reopening, so the checks see what reached the
 * file rather than an object still in memory. Writing and reading loops derive an element's name
 * and pattern from the same index and must stay in step.
 */
#include "platform/stg/compound_file.h"

#include <gtest/gtest.h>

#include "platform/stg/tests/compound/test_files.h"

namespace kelo::stg::testing {
namespace {

struct Version {
  const char* label;
  // Handed on in STGOPTIONS. The format ties 512-byte sectors to major version 3 and 4096-byte
  // sectors to version 4, hence the labels.
  ULONG sector_size;
};

class CompoundFileVersions : public ::testing::TestWithParam<Version> {
 protected:
  HRESULT Create(const std::u16string& path, DWORD mode, IStorage** out) {
    // Structure version 1 reaches as far as the sector size; the template file belongs to version
    // 2 and stays null.
    STGOPTIONS options{1, 0, GetParam().sector_size, nullptr};
    return StgCreateStorageEx(path.c_str(), mode | STGM_CREATE, STGFMT_DOCFILE, 0, &options, nullptr,
                              IID_IStorage, reinterpret_cast<void**>(out));
  }
  ScratchDir dir_;
};

TEST_P(CompoundFileVersions, WritesAndReadsBackTreeStreamsAndClasses) {
  const CLSID kRootClass = {0x11223344, 0x5566, 0x7788, {1, 2, 3, 4, 5, 6, 7, 8}};
  const CLSID kChildClass = {0xAABBCCDD, 0x1, 0x2, {9, 9, 9, 9, 9, 9, 9, 9}};
  auto path = dir_.Path16("a.cfb");
  // Sizes around the mini-stream cut-off and across several sectors.
  const std::size_t sizes[] = {0, 1, 63, 64, 4095, 4096, 4097, 70000};
  {
    // The root is in direct mode, so no Commit is needed; leaving the block releases root, child
    // and grandchild before the file is opened again.
    CComPtr<IStorage> root;
    ASSERT_EQ(Create(path, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, &root), S_OK);
    ASSERT_EQ(root->SetClass(kRootClass), S_OK);
    CComPtr<IStorage> child;
    ASSERT_EQ(root->CreateStorage(u"Child", kRW, 0, 0, &child), S_OK);
    ASSERT_EQ(child->SetClass(kChildClass), S_OK);
    for (std::size_t i = 0; i < std::size(sizes); ++i) {
      std::u16string name = u"S" + std::u16string(1, static_cast<char16_t>(u'a' + i));
      ASSERT_EQ(WriteStream(child, name.c_str(), Pattern(sizes[i], static_cast<unsigned>(i))), S_OK);
    }
    CComPtr<IStorage> grandchild;
    ASSERT_EQ(child->CreateStorage(u"Deeper", kRW, 0, 0, &grandchild), S_OK);
    ASSERT_EQ(WriteStream(grandchild, u"x", Pattern(10, 3)), S_OK);
  }
  CComPtr<IStorage> root;
  ASSERT_EQ(StgOpenStorage(path.c_str(), nullptr, STGM_READ | STGM_SHARE_DENY_WRITE, nullptr, 0, &root), S_OK);
  CLSID clsid{};
  ASSERT_EQ(ReadClassStg(root, &clsid), S_OK);
  EXPECT_EQ(clsid, kRootClass);
  CComPtr<IStorage> child;
  // Written as "Child" and opened as "child": names are matched without regard to case.
  ASSERT_EQ(root->OpenStorage(u"child", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, &child), S_OK);
  ASSERT_EQ(ReadClassStg(child, &clsid), S_OK);
  EXPECT_EQ(clsid, kChildClass);
  for (std::size_t i = 0; i < std::size(sizes); ++i) {
    // Both letters change case against the writing loop: index 2 was stored as "Sc" with 63 bytes
    // and is opened here as "sC".
    std::u16string name = u"s" + std::u16string(1, static_cast<char16_t>(u'A' + i));
    EXPECT_EQ(ReadStream(child, name.c_str()), Pattern(sizes[i], static_cast<unsigned>(i))) << sizes[i];
  }
  CComPtr<IStorage> grandchild;
  ASSERT_EQ(child->OpenStorage(u"Deeper", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, &grandchild), S_OK);
  EXPECT_EQ(ReadStream(grandchild, u"x"), Pattern(10, 3));
}

// A reader that shuts writers out holds the small streams' sectors after
// its first read; every share mode must read the same bytes, also in part.
TEST_P(CompoundFileVersions, SmallStreamsReadTheSameInEveryShareMode) {
  auto path = dir_.Path16("small.cfb");
  // All stay below the 4096-byte cut-off and so live in the mini stream. 63, 64 and 65 lie around
  // one 64-byte mini sector, and 700 bytes need 11 of them.
  const std::size_t sizes[] = {1, 63, 64, 65, 700, 4095};
  {
    CComPtr<IStorage> root;
    ASSERT_EQ(Create(path, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, &root), S_OK);
    for (std::size_t i = 0; i < std::size(sizes); ++i) {
      const std::u16string name(1, static_cast<char16_t>(u'a' + i));
      ASSERT_EQ(WriteStream(root, name.c_str(), Pattern(sizes[i], static_cast<unsigned>(i) + 7)), S_OK);
    }
  }
  for (DWORD share : {STGM_SHARE_DENY_WRITE, STGM_SHARE_EXCLUSIVE, STGM_SHARE_DENY_NONE}) {
    CComPtr<IStorage> root;
    ASSERT_EQ(StgOpenStorage(path.c_str(), nullptr, STGM_READ | share, nullptr, 0, &root), S_OK) << share;
    for (std::size_t i = 0; i < std::size(sizes); ++i) {
      const std::u16string name(1, static_cast<char16_t>(u'a' + i));
      const std::vector<BYTE> expected = Pattern(sizes[i], static_cast<unsigned>(i) + 7);
      CComPtr<IStream> stream;
      ASSERT_EQ(root->OpenStream(name.c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &stream), S_OK);
      // Starting halfway gives short and full reads: 63 bytes start at 31 and leave 32 to read,
      // while 700 start at 350 and fill the whole 100-byte buffer.
      const std::size_t from = sizes[i] / 2;
      LARGE_INTEGER to{};
      to.QuadPart = static_cast<LONGLONG>(from);
      ASSERT_EQ(stream->Seek(to, STREAM_SEEK_SET, nullptr), S_OK);
      std::vector<BYTE> part(100, 0xEE);
      ULONG got = 0;
      ASSERT_EQ(stream->Read(part.data(), static_cast<ULONG>(part.size()), &got), S_OK);
      ASSERT_EQ(got, std::min<std::size_t>(100, sizes[i] - from)) << share << " " << sizes[i];
      EXPECT_TRUE(std::equal(part.begin(), part.begin() + got, expected.begin() + static_cast<std::ptrdiff_t>(from)))
          << share << " " << sizes[i];
      // The stream is held exclusively, so it has to go before ReadStream opens the same name
      // again.
      stream.Release();
      EXPECT_EQ(ReadStream(root, name.c_str()), expected) << share << " " << sizes[i];
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Both, CompoundFileVersions,
                         ::testing::Values(Version{"v3", 512}, Version{"v4", 4096}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace kelo::stg::testing

namespace kelo::stg::testing {
namespace {

TEST(FileStream, ShrinkThenGrowReadsZerosAcrossTheCutOffAndCommits) {
  ScratchDir dir;
  auto path = dir.Path16("resize.cfb");
  CComPtr<IStorage> root;
  // Transacted, so the resize is made on a stream that an earlier commit has already written to
  // the file as 10000 bytes.
  ASSERT_EQ(StgCreateDocfile(path.c_str(), STGM_CREATE | STGM_TRANSACTED | kRW, 0, &root), S_OK);
  ASSERT_EQ(WriteStream(root, u"s", Pattern(10000, 1)), S_OK);
  ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
  {
    CComPtr<IStream> s;
    ASSERT_EQ(root->OpenStream(u"s", nullptr, kRW, 0, &s), S_OK);
    ULARGE_INTEGER size;
    size.QuadPart = 3000;  // into the mini stream
    ASSERT_EQ(s->SetSize(size), S_OK);
    size.QuadPart = 9000;  // and out again: the tail reads as zeros
    ASSERT_EQ(s->SetSize(size), S_OK);
    LARGE_INTEGER at;
    // Ten bytes at 8990 end exactly at 9000, so the write fills the tail without growing the
    // stream.
    at.QuadPart = 8990;
    ASSERT_EQ(s->Seek(at, STREAM_SEEK_SET, nullptr), S_OK);
    ASSERT_EQ(s->Write("0123456789", 10, nullptr), S_OK);
  }
  ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
  // Releasing a transacted root drops what was not committed, so the reopened file shows the
  // second commit alone.
  root.Release();
  ASSERT_EQ(StgOpenStorage(path.c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, &root), S_OK);
  // Expected are 3000 pattern bytes, 5990 zeros and the ten digits. Old pattern bytes showing up
  // between 3000 and 8990 would mean the shrink left data behind that the growth uncovered. This
  // relies on Pattern(3000, 1) being the start of Pattern(10000, 1).
  std::vector<BYTE> expected = Pattern(3000, 1);
  expected.resize(9000, 0);
  std::copy_n("0123456789", 10, expected.begin() + 8990);
  EXPECT_EQ(ReadStream(root, u"s"), expected);
}

}  // namespace
}  // namespace kelo::stg::testing
