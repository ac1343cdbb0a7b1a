// Peers: what we write must read the same in olefile, and what libgsf writes
// must read the same here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/stg/tests/compound/listing.h"

namespace kelo::stg::testing {
namespace {

const CLSID kClassA = {0x43C8F1C0, 0x11DD, 0x4438, {0x81, 0xC4, 0x32, 0x88, 0x0C, 0x6B, 0xB5, 0xB6}};
const CLSID kClassB = {0xB7FF63C1, 0xD72B, 0x477B, {0xA0, 0xB9, 0x88, 0x06, 0x2C, 0x78, 0x8E, 0x65}};

// A record-like tree: nested storages with classes, many siblings (a deep
// red-black layout), streams on both sides of the mini-stream cut-off.
void BuildTree(IStorage* root, std::size_t big_stream) {
  ASSERT_EQ(root->SetClass(kClassA), S_OK);
  for (int i = 0; i < 12; ++i) {
    std::u16string name = u"Node" + std::u16string(1, static_cast<char16_t>(u'A' + i));
    CComPtr<IStorage> child;
    ASSERT_EQ(root->CreateStorage(name.c_str(), kRW, 0, 0, &child), S_OK);
    if (i % 2) {
      ASSERT_EQ(child->SetClass(kClassB), S_OK);
    }
    ASSERT_EQ(WriteStream(child, u"small", Pattern(static_cast<std::size_t>(i) * 300, i)), S_OK);
    ASSERT_EQ(WriteStream(child, u"\x05SummaryInformation", Pattern(4096 + i, i)), S_OK);
  }
  ASSERT_EQ(WriteStream(root, u"Empty", {}), S_OK);
  ASSERT_EQ(WriteStream(root, u"Big", Pattern(big_stream, 99)), S_OK);
  ASSERT_EQ(WriteStream(root, u"\u00c4rger \u03a3", Pattern(77, 5)), S_OK);
}

struct PeerCase {
  const char* label;
  ULONG sector_size;  // 0: plain StgCreateDocfile
  std::size_t big_stream;
  const char* expect_tail;
};

class OlefileReads : public ::testing::TestWithParam<PeerCase> {};

TEST_P(OlefileReads, EveryKindOfFileWeWrite) {
  ScratchDir dir;
  const PeerCase& c = GetParam();
  auto path = dir.Path16("peer.cfb");
  CComPtr<IStorage> root;
  if (c.sector_size == 0) {
    ASSERT_EQ(StgCreateDocfile(path.c_str(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_TRANSACTED,
                               0, &root), S_OK);
  } else {
    STGOPTIONS options{1, 0, c.sector_size, nullptr};
    ASSERT_EQ(StgCreateStorageEx(path.c_str(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, STGFMT_DOCFILE, 0,
                                 &options, nullptr, IID_IStorage, reinterpret_cast<void**>(&root)), S_OK);
  }
  BuildTree(root, c.big_stream);
  ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
  // A second generation frees and reuses sectors: destroy, rename, shrink
  // across the cut-off, grow.
  ASSERT_EQ(root->DestroyElement(u"NodeC"), S_OK);
  ASSERT_EQ(root->RenameElement(u"NodeD", u"Renamed"), S_OK);
  {
    CComPtr<IStorage> child;
    ASSERT_EQ(root->OpenStorage(u"NodeE", nullptr, kRW, nullptr, 0, &child), S_OK);
    ASSERT_EQ(WriteStream(child, u"\x05SummaryInformation", Pattern(100, 1)), S_OK);
    ASSERT_EQ(WriteStream(child, u"small", Pattern(9000, 2)), S_OK);
  }
  ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
  std::string ours = Listing(root);
  root.Release();

  int status = 0;
  std::string theirs = OlefileListing(dir.Path("peer.cfb"), &status);
  ASSERT_EQ(status, 0) << theirs;
  EXPECT_EQ(theirs, ours + c.expect_tail);
}

INSTANTIATE_TEST_SUITE_P(
    Files, OlefileReads,
    ::testing::Values(PeerCase{"v3_transacted", 0, 20000, "sector\t512\tversion\t3\n"},
                      PeerCase{"v4_direct", 4096, 20000, "sector\t4096\tversion\t4\n"},
                      // More than 109 FAT sectors: the DIFAT goes into sectors of its own.
                      PeerCase{"v3_difat", 512, 8u << 20, "sector\t512\tversion\t3\n"}),
    [](const auto& info) { return std::string(info.param.label); });

// A list grown one entry a commit, as the audit trail grows: a storage of
// many children, each with storages of a small stream, and a short count
// rewritten each time. Its children's ids are kept together in sectors of
// their own and short rewritten streams move beside the commit's others;
// the file must read the same in olefile, here after reopening, and after
// entries are destroyed and added again in a later session.
class OlefileReadsAppends : public ::testing::TestWithParam<ULONG> {};

void AppendEntry(IStorage* list, int n) {
  std::u16string name = u"E";
  for (char c : std::to_string(n)) name += static_cast<char16_t>(c);
  CComPtr<IStorage> entry;
  ASSERT_EQ(list->CreateStorage(name.c_str(), kRW, 0, 0, &entry), S_OK);
  for (int k = 0; k < 6; ++k) {
    CComPtr<IStorage> set;
    const std::u16string set_name(1, static_cast<char16_t>(u'a' + k));
    ASSERT_EQ(entry->CreateStorage(set_name.c_str(), kRW, 0, 0, &set), S_OK);
    ASSERT_EQ(WriteStream(set, u"CONTENTS", Pattern(100 + 40 * k, static_cast<unsigned>(n + k))), S_OK);
  }
  ASSERT_EQ(WriteStream(list, u"Count", Pattern(88, static_cast<unsigned>(n))), S_OK);
}

TEST_P(OlefileReadsAppends, AListGrownAnEntryPerCommit) {
  ScratchDir dir;
  auto path = dir.Path16("list.cfb");
  std::string ours;
  {
    CComPtr<IStorage> root;
    STGOPTIONS options{1, 0, GetParam(), nullptr};
    ASSERT_EQ(StgCreateStorageEx(path.c_str(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, STGFMT_DOCFILE, 0,
                                 &options, nullptr, IID_IStorage, reinterpret_cast<void**>(&root)), S_OK);
    CComPtr<IStorage> list;
    ASSERT_EQ(root->CreateStorage(u"List", kRW, 0, 0, &list), S_OK);
    for (int n = 0; n < 80; ++n) {
      ASSERT_NO_FATAL_FAILURE(AppendEntry(list, n));
      ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
    }
    list.Release();
    ours = Listing(root);
  }
  {
    CComPtr<IStorage> root;
    ASSERT_EQ(StgOpenStorage(path.c_str(), nullptr, kRW, nullptr, 0, &root), S_OK);
    EXPECT_EQ(Listing(root), ours);
    CComPtr<IStorage> list;
    ASSERT_EQ(root->OpenStorage(u"List", nullptr, kRW, nullptr, 0, &list), S_OK);
    for (const char16_t* gone : {u"E3", u"E40", u"E41", u"E79"}) ASSERT_EQ(list->DestroyElement(gone), S_OK);
    for (int n = 80; n < 90; ++n) {
      ASSERT_NO_FATAL_FAILURE(AppendEntry(list, n));
      ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
    }
    list.Release();
    ours = Listing(root);
  }
  int status = 0;
  std::string theirs = OlefileListing(dir.Path("list.cfb"), &status);
  ASSERT_EQ(status, 0) << theirs;
  const std::string tail = GetParam() == 4096 ? "sector\t4096\tversion\t4\n" : "sector\t512\tversion\t3\n";
  EXPECT_EQ(theirs, ours + tail);
}

INSTANTIATE_TEST_SUITE_P(Sectors, OlefileReadsAppends, ::testing::Values(512u, 4096u),
                         [](const auto& info) { return "sector_" + std::to_string(info.param); });

TEST(GsfPeer, FilesItWritesOpenHereWithTheSameContent) {
  ScratchDir dir;
  namespace fs = std::filesystem;
  fs::path src = dir.Path("src");
  fs::create_directories(src / "sub" / "deeper");
  struct File {
    const char* path;
    std::size_t size;
  } files[] = {{"a.txt", 6}, {"sub/b.bin", 10000}, {"sub/deeper/c", 4095}, {"sub/deeper/d", 300000}, {"e", 0}};
  for (const File& f : files) {
    std::ofstream out(src / f.path, std::ios::binary);
    auto data = Pattern(f.size, static_cast<unsigned>(f.size));
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
  }
  int status = 0;
  std::string log = RunCommand("cd '" + dir.Path("") + "' && gsf createole made.ole src 2>&1", &status);
  ASSERT_EQ(status, 0) << log;

  auto path = dir.Path16("made.ole");
  EXPECT_EQ(StgIsStorageFile(path.c_str()), S_OK);
  CComPtr<IStorage> root;
  ASSERT_EQ(StgOpenStorage(path.c_str(), nullptr, STGM_READ | STGM_SHARE_DENY_WRITE, nullptr, 0, &root), S_OK);
  CComPtr<IStorage> top;
  ASSERT_EQ(root->OpenStorage(u"src", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, &top), S_OK);
  for (const File& f : files) {
    CComPtr<IStorage> at = top;
    std::string rest = f.path;
    for (std::size_t slash; (slash = rest.find('/')) != std::string::npos; rest = rest.substr(slash + 1)) {
      CComPtr<IStorage> next;
      auto part = PathFromNative(rest.substr(0, slash));
      ASSERT_EQ(at->OpenStorage(part.c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, &next), S_OK);
      at = next;
    }
    EXPECT_EQ(ReadStream(at, PathFromNative(rest).c_str()), Pattern(f.size, static_cast<unsigned>(f.size)))
        << f.path;
  }
  // Our listing agrees with olefile's about the peer's file too.
  top.Release();
  std::string theirs = OlefileListing(dir.Path("made.ole"), &status);
  ASSERT_EQ(status, 0) << theirs;
  EXPECT_EQ(theirs, Listing(root) + "sector\t512\tversion\t3\n");
}

}  // namespace
}  // namespace kelo::stg::testing
