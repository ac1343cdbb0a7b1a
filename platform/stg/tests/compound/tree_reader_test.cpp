// A file is read as far as it is used: what a change does not reach stays
// as it was, and damage below the top level is refused when it is reached.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "platform/stg/cfb_format.h"
#include "platform/stg/lock_bytes.h"
#include "platform/stg/tests/compound/listing.h"

namespace kelo::stg::testing {
namespace {

using Bytes = std::vector<BYTE>;

HRESULT Create(const std::u16string& path, std::uint32_t sector_size, IStorage** root) {
  STGOPTIONS options{1, 0, sector_size, nullptr};
  return StgCreateStorageEx(path.c_str(), STGM_CREATE | kRW, STGFMT_DOCFILE, 0, &options, nullptr, IID_IStorage,
                            reinterpret_cast<void**>(root));
}

std::u16string EntryName(int i) { return u"Entry" + std::u16string(1, static_cast<char16_t>(u'A' + i % 26)) +
                                         std::u16string(1, static_cast<char16_t>(u'a' + i / 26)); }

// Storages of streams on both sides of the mini-stream cut-off, with a
// storage inside each.
void Fill(IStorage* root) {
  for (int i = 0; i < 60; ++i) {
    CComPtr<IStorage> entry, inner;
    ASSERT_EQ(root->CreateStorage(EntryName(i).c_str(), kRW, 0, 0, &entry), S_OK);
    ASSERT_EQ(WriteStream(entry, u"small", Pattern(100 + i, i)), S_OK);
    ASSERT_EQ(WriteStream(entry, u"large", Pattern(5000 + 7 * i, i)), S_OK);
    ASSERT_EQ(entry->CreateStorage(u"inner", kRW, 0, 0, &inner), S_OK);
    ASSERT_EQ(WriteStream(inner, u"text", Pattern(30, i)), S_OK);
  }
}

// Changes in a few storages: new streams of both kinds (which take free
// sectors and mini sectors), a stream made longer, one destroyed, a storage
// added.
void Change(IStorage* root) {
  for (int i : {3, 41}) {
    CComPtr<IStorage> entry;
    ASSERT_EQ(root->OpenStorage(EntryName(i).c_str(), nullptr, kRW, nullptr, 0, &entry), S_OK);
    ASSERT_EQ(WriteStream(entry, u"added", Pattern(9000, 50 + i)), S_OK);
    ASSERT_EQ(WriteStream(entry, u"note", Pattern(200, 60 + i)), S_OK);
    ASSERT_EQ(WriteStream(entry, u"small", Pattern(700, 70 + i)), S_OK);
    ASSERT_EQ(entry->DestroyElement(u"large"), S_OK);
  }
  CComPtr<IStorage> added;
  ASSERT_EQ(root->CreateStorage(u"Later", kRW, 0, 0, &added), S_OK);
  ASSERT_EQ(WriteStream(added, u"small", Pattern(64, 9)), S_OK);
}

std::string OlefileListing(const std::string& path) {
  int status = 0;
  std::string out = RunCommand("/usr/bin/python3 " KELO_SOURCE_DIR "/platform/stg/tests/compound/olefile_dump.py '" +
                                   path + "' 2>&1",
                               &status);
  EXPECT_EQ(status, 0) << out;
  return out;
}

// The same change made in a file read only where it goes and in one read
// whole first gives the same content, in olefile and here.
TEST(TreeReader, AChangeKeepsWhatItDidNotReach) {
  for (std::uint32_t sector_size : {512u, 4096u}) {
    SCOPED_TRACE(sector_size);
    ScratchDir dir;
    for (const char* name : {"partly.cfb", "whole.cfb"}) {
      CComPtr<IStorage> root;
      ASSERT_EQ(Create(dir.Path16(name), sector_size, &root), S_OK);
      Fill(root);
    }
    for (const char* name : {"partly.cfb", "whole.cfb"}) {
      CComPtr<IStorage> root;
      ASSERT_EQ(StgOpenStorage(dir.Path16(name).c_str(), nullptr, kRW, nullptr, 0, &root), S_OK);
      if (std::string(name) == "whole.cfb") Listing(root);
      Change(root);
      ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
    }
    const std::string expected = OlefileListing(dir.Path("whole.cfb"));
    EXPECT_EQ(OlefileListing(dir.Path("partly.cfb")), expected);
    CComPtr<IStorage> root;
    ASSERT_EQ(StgOpenStorage(dir.Path16("partly.cfb").c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0,
                             &root),
              S_OK);
    EXPECT_EQ(Listing(root), expected.substr(0, expected.rfind("sector")));
  }
}

// Elements first reached after commits moved the directory are read from
// the directory as committed, whatever was read before.
TEST(TreeReader, WhatIsFirstReachedAfterACommitIsAsCommitted) {
  for (std::uint32_t sector_size : {512u, 4096u}) {
    SCOPED_TRACE(sector_size);
    ScratchDir dir;
    const std::u16string path = dir.Path16("moved.cfb");
    {
      CComPtr<IStorage> root;
      ASSERT_EQ(Create(path, sector_size, &root), S_OK);
      Fill(root);
    }
    CComPtr<IStorage> root;
    ASSERT_EQ(StgOpenStorage(path.c_str(), nullptr, kRW, nullptr, 0, &root), S_OK);
    auto expect_entry = [&](int i) {
      SCOPED_TRACE(i);
      CComPtr<IStorage> entry, inner;
      ASSERT_EQ(root->OpenStorage(EntryName(i).c_str(), nullptr, kRW, nullptr, 0, &entry), S_OK);
      EXPECT_EQ(ReadStream(entry, u"small"), i == 3 || i == 41 ? Pattern(700, 70 + i) : Pattern(100 + i, i));
      ASSERT_EQ(entry->OpenStorage(u"inner", nullptr, kRW, nullptr, 0, &inner), S_OK);
      EXPECT_EQ(ReadStream(inner, u"text"), Pattern(30, i));
    };
    for (int i = 0; i < 60; i += 4) expect_entry(i);
    Change(root);
    ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
    for (int i = 1; i < 60; i += 4) expect_entry(i);
    CComPtr<IStorage> extra;
    ASSERT_EQ(root->CreateStorage(u"Extra", kRW, 0, 0, &extra), S_OK);
    ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
    for (int i = 2; i < 60; i += 2) expect_entry(i | 1);
  }
}

// A reader holding objects below the top level follows another root's
// commits: what it holds shows the new bytes, what went answers that it went,
// and what came is found.
TEST(TreeReader, AReaderFollowsCommitsBelowWhatItHolds) {
  ScratchDir dir;
  const std::u16string path = dir.Path16("shared.cfb");
  CComPtr<IStorage> writer;
  ASSERT_EQ(StgCreateDocfile(path.c_str(), STGM_CREATE | STGM_TRANSACTED | STGM_READWRITE | STGM_SHARE_DENY_WRITE, 0,
                             &writer),
            S_OK);
  Fill(writer);
  ASSERT_EQ(writer->Commit(STGC_DEFAULT), S_OK);
  CComPtr<IStorage> reader, entry, inner;
  ASSERT_EQ(StgOpenStorage(path.c_str(), nullptr, STGM_TRANSACTED | STGM_READ | STGM_SHARE_DENY_NONE, nullptr, 0,
                           &reader),
            S_OK);
  constexpr DWORD kRead = STGM_READ | STGM_SHARE_EXCLUSIVE;
  ASSERT_EQ(reader->OpenStorage(EntryName(7).c_str(), nullptr, kRead, nullptr, 0, &entry), S_OK);
  ASSERT_EQ(entry->OpenStorage(u"inner", nullptr, kRead, nullptr, 0, &inner), S_OK);
  CComPtr<IStream> large;
  ASSERT_EQ(entry->OpenStream(u"large", nullptr, kRead, 0, &large), S_OK);

  {
    CComPtr<IStorage> changed, changed_inner;
    ASSERT_EQ(writer->OpenStorage(EntryName(7).c_str(), nullptr, kRW, nullptr, 0, &changed), S_OK);
    ASSERT_EQ(changed->OpenStorage(u"inner", nullptr, kRW, nullptr, 0, &changed_inner), S_OK);
    ASSERT_EQ(WriteStream(changed_inner, u"text", Pattern(6000, 1)), S_OK);
    ASSERT_EQ(WriteStream(changed_inner, u"new", Pattern(10, 2)), S_OK);
    ASSERT_EQ(changed->DestroyElement(u"large"), S_OK);
  }
  ASSERT_EQ(writer->Commit(STGC_DEFAULT), S_OK);

  EXPECT_EQ(ReadStream(inner, u"text"), Pattern(6000, 1));
  EXPECT_EQ(List(inner), (std::vector<std::u16string>{u"new", u"text"}));
  BYTE byte = 0;
  EXPECT_EQ(large->Read(&byte, 1, nullptr), STG_E_REVERTED);
  EXPECT_EQ(List(entry), (std::vector<std::u16string>{u"inner/", u"small"}));
  EXPECT_EQ(ReadStream(entry, u"small"), Pattern(107, 7));
}

// A version-4 file whose storage "Sub" holds "Big" (in sectors) and "Small"
// (in the mini stream); all entries lie in the first directory sector.
Bytes NestedFile() {
  ScratchDir dir;
  {
    CComPtr<IStorage> root, sub;
    EXPECT_EQ(Create(dir.Path16("nested.cfb"), 4096, &root), S_OK);
    EXPECT_EQ(root->CreateStorage(u"Sub", kRW, 0, 0, &sub), S_OK);
    EXPECT_EQ(WriteStream(sub, u"Big", Pattern(5000, 2)), S_OK);
    EXPECT_EQ(WriteStream(sub, u"Small", Pattern(100, 3)), S_OK);
  }
  std::ifstream in(dir.Path("nested.cfb"), std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::uint32_t FirstDir(const Bytes& b) { return cfb::Get32(&b[0x30]); }

BYTE* EntryNamed(Bytes& b, std::u16string_view name, std::uint32_t* sid = nullptr) {
  const std::size_t dir = (std::size_t{FirstDir(b)} + 1) * 4096;
  for (std::uint32_t i = 0; i < 32; ++i) {
    const std::size_t at = dir + 128 * i;
    std::u16string entry;
    for (std::size_t c = 0; c < 32 && b[at + 2 * c]; ++c) entry.push_back(static_cast<char16_t>(cfb::Get16(&b[at + 2 * c])));
    if (entry == name) {
      if (sid) *sid = i;
      return &b[at];
    }
  }
  ADD_FAILURE() << "no entry of that name";
  return &b[dir];
}

// Opens the bytes, then lists "Sub": the answer of the listing.
HRESULT OpenAndListSub(const Bytes& bytes, std::vector<BYTE>* big) {
  CComPtr<ILockBytes> lb;
  CreateILockBytesOnHGlobal(nullptr, TRUE, &lb);
  ULARGE_INTEGER at{};
  lb->WriteAt(at, bytes.data(), static_cast<ULONG>(bytes.size()), nullptr);
  CComPtr<IStorage> root, sub;
  HRESULT hr = StgOpenStorageOnILockBytes(lb, nullptr, kRW, nullptr, 0, &root);
  EXPECT_EQ(hr, S_OK) << "the damage lies below the top level";
  if (FAILED(hr)) return hr;
  if (HRESULT hr = root->OpenStorage(u"Sub", nullptr, kRW, nullptr, 0, &sub); FAILED(hr)) return hr;
  CComPtr<IEnumSTATSTG> elements;
  if (HRESULT hr = sub->EnumElements(0, nullptr, 0, &elements); FAILED(hr)) return hr;
  HRESULT read = S_OK;
  *big = ReadStream(sub, u"Big", &read);
  return read;
}

TEST(TreeReader, DamageBelowTheTopIsRefusedWhenReached) {
  struct Case {
    const char* what;
    std::function<void(Bytes&)> damage;
    HRESULT expected;
  } cases[] = {
      {"intact", [](Bytes&) {}, S_OK},
      {"unknown element type", [](Bytes& b) { EntryNamed(b, u"Small")[0x42] = 7; }, STG_E_DOCFILECORRUPT},
      {"name length odd", [](Bytes& b) { cfb::Put16(EntryNamed(b, u"Big") + 0x40, 7); }, STG_E_DOCFILECORRUPT},
      {"child id past the directory", [](Bytes& b) { cfb::Put32(EntryNamed(b, u"Sub") + 0x4C, 5000); },
       STG_E_DOCFILECORRUPT},
      {"child is the storage itself",
       [](Bytes& b) {
         std::uint32_t sid = 0;
         BYTE* sub = EntryNamed(b, u"Sub", &sid);
         cfb::Put32(sub + 0x4C, sid);
       },
       STG_E_DOCFILECORRUPT},
      {"sibling points at itself",
       [](Bytes& b) {
         std::uint32_t sid = 0;
         BYTE* big = EntryNamed(b, u"Big", &sid);
         cfb::Put32(big + 0x44, sid);
       },
       STG_E_DOCFILECORRUPT},
      {"stream chain into the directory", [](Bytes& b) { cfb::Put32(EntryNamed(b, u"Big") + 0x74, FirstDir(b)); },
       STG_E_DOCFILECORRUPT},
      {"stream larger than the file", [](Bytes& b) { cfb::Put64(EntryNamed(b, u"Big") + 0x78, 1ull << 40); },
       STG_E_DOCFILECORRUPT},
  };
  const Bytes good = NestedFile();
  for (const Case& c : cases) {
    Bytes b = good;
    c.damage(b);
    std::vector<BYTE> big;
    EXPECT_EQ(OpenAndListSub(b, &big), c.expected) << c.what;
    if (c.expected == S_OK) {
      EXPECT_EQ(big, Pattern(5000, 2)) << c.what;
    }
  }
}

// A sibling stored on the wrong side of the tree is missed by a lookup that
// trusts the order, but reached when a new element of its name is linked in:
// the creation is refused as damage, the one stored stays, and the file
// commits and closes sound.
TEST(TreeReader, ASiblingTheStoredOrderHidesIsNotCreatedTwice) {
  Bytes b = NestedFile();
  std::uint32_t big = 0, small = 0;
  BYTE* sub = EntryNamed(b, u"Sub");
  BYTE* big_entry = EntryNamed(b, u"Big", &big);
  BYTE* small_entry = EntryNamed(b, u"Small", &small);
  // "Small" sorts after "Big", but is stored to its left.
  cfb::Put32(sub + 0x4C, big);
  cfb::Put32(big_entry + 0x44, small);
  cfb::Put32(big_entry + 0x48, cfb::kNoStream);
  cfb::Put32(small_entry + 0x44, cfb::kNoStream);
  cfb::Put32(small_entry + 0x48, cfb::kNoStream);

  CComPtr<ILockBytes> lb;
  ASSERT_EQ(CreateILockBytesOnHGlobal(nullptr, TRUE, &lb), S_OK);
  ULARGE_INTEGER at{};
  ASSERT_EQ(lb->WriteAt(at, b.data(), static_cast<ULONG>(b.size()), nullptr), S_OK);
  CComPtr<IStorage> root, storage;
  ASSERT_EQ(StgOpenStorageOnILockBytes(lb, nullptr, kRW, nullptr, 0, &root), S_OK);
  ASSERT_EQ(root->OpenStorage(u"Sub", nullptr, kRW, nullptr, 0, &storage), S_OK);
  CComPtr<IStream> created;
  EXPECT_EQ(storage->CreateStream(u"Small", STGM_CREATE | kRW, 0, 0, &created), STG_E_DOCFILECORRUPT);
  EXPECT_FALSE(created);
  // Once reached, the element is found by its name, whole.
  HRESULT read = E_FAIL;
  EXPECT_EQ(ReadStream(storage, u"Small", &read), Pattern(100, 3));
  EXPECT_EQ(read, S_OK);
  EXPECT_EQ(storage->Commit(STGC_DEFAULT), S_OK);
  storage.Release();
  EXPECT_EQ(root->Commit(STGC_DEFAULT), S_OK);
}

}  // namespace
}  // namespace kelo::stg::testing
