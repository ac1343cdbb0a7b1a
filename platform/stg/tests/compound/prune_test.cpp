// A file lets go of the elements that nothing holds and that are as the
// file holds them, and reads them again when they are reached: what was
// written is all there when read again, in this session, in the next and
// in olefile, and an element still held stays the one object over its
// entry with every change it holds.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>

#include "platform/stg/cfb_format.h"
#include "platform/stg/tests/compound/listing.h"
#include "platform/stg/tests/compound/test_lock_bytes.h"

namespace kelo::stg::testing {
namespace {

using Bytes = std::vector<BYTE>;

std::u16string Name(int i) {
  std::string name = "E" + std::to_string(100000 + i);
  return std::u16string(name.begin(), name.end());
}

CComPtr<IStorage> OpenChild(IStorage* parent, const std::u16string& name) {
  CComPtr<IStorage> child;
  EXPECT_EQ(parent->OpenStorage(name.c_str(), nullptr, kRW, nullptr, 0, &child), S_OK) << std::string(name.begin(), name.end());
  return child;
}

// What the entries must hold: per entry its streams "s" (small or large)
// and "inner/t".
struct Model {
  std::map<int, std::pair<Bytes, Bytes>> entries;

  void Check(IStorage* root) const {
    EXPECT_EQ(List(root).size(), entries.size());
    for (const auto& [i, content] : entries) {
      SCOPED_TRACE(i);
      CComPtr<IStorage> entry = OpenChild(root, Name(i));
      ASSERT_TRUE(entry);
      EXPECT_EQ(ReadStream(entry, u"s"), content.first);
      CComPtr<IStorage> inner = OpenChild(entry, u"inner");
      ASSERT_TRUE(inner);
      EXPECT_EQ(ReadStream(inner, u"t"), content.second);
    }
  }
};

void Put(IStorage* root, Model& model, int i, const Bytes& s, const Bytes& t, bool create) {
  CComPtr<IStorage> entry, inner;
  if (create) {
    ASSERT_EQ(root->CreateStorage(Name(i).c_str(), kRW, 0, 0, &entry), S_OK);
    ASSERT_EQ(entry->CreateStorage(u"inner", kRW, 0, 0, &inner), S_OK);
  } else {
    entry = OpenChild(root, Name(i));
    ASSERT_TRUE(entry);
    inner = OpenChild(entry, u"inner");
    ASSERT_TRUE(inner);
  }
  ASSERT_EQ(WriteStream(entry, u"s", s), S_OK);
  ASSERT_EQ(WriteStream(inner, u"t", t), S_OK);
  model.entries[i] = {s, t};
}

struct Layout {
  std::uint32_t sector_size;
  bool transacted;
};

class PruneTest : public ::testing::TestWithParam<Layout> {
 protected:
  DWORD Mode() const { return kRW | (GetParam().transacted ? STGM_TRANSACTED : 0); }
  HRESULT Create(IStorage** root) {
    STGOPTIONS options{1, 0, GetParam().sector_size, nullptr};
    return StgCreateStorageEx(path_.c_str(), STGM_CREATE | Mode(), STGFMT_DOCFILE, 0, &options, nullptr, IID_IStorage,
                              reinterpret_cast<void**>(root));
  }
  HRESULT Open(IStorage** root) { return StgOpenStorage(path_.c_str(), nullptr, Mode(), nullptr, 0, root); }

  ScratchDir dir_;
  std::u16string path_ = dir_.Path16("pruned.cfb");
};

// Random rounds of changes over several hundred entries, each opened,
// changed and closed (so that it is let go of once committed), with sizes
// on both sides of the mini-stream cut-off so that chains move, grow past
// the file's end as it was read, and shrink; entries destroyed and renamed
// among them, which read every sibling again.
TEST_P(PruneTest, WhatWasWrittenIsReadAgainAfterItWasLetGo) {
  constexpr int kEntries = 300;
  std::mt19937 random(GetParam().sector_size + GetParam().transacted);
  auto size = [&] { return std::uniform_int_distribution<std::size_t>(0, 9000)(random); };
  Model model;
  {
    CComPtr<IStorage> root;
    ASSERT_EQ(Create(&root), S_OK);
    for (int i = 0; i < kEntries; ++i) Put(root, model, i, Pattern(size(), i), Pattern(40, i), true);
    ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
  }
  CComPtr<IStorage> root;
  ASSERT_EQ(Open(&root), S_OK);
  int next = kEntries;
  for (unsigned round = 0; round < 6; ++round) {
    SCOPED_TRACE(round);
    for (int k = 0; k < 80; ++k) {
      const int i = std::uniform_int_distribution<int>(0, next - 1)(random);
      if (!model.entries.count(i)) continue;
      Put(root, model, i, Pattern(size(), round * 1000 + i), Pattern(size() / 8, round + i), false);
    }
    for (int k = 0; k < 20; ++k) Put(root, model, next, Pattern(size(), next), Pattern(30, next), true), ++next;
    for (int k = 0; k < 3; ++k) {
      const int gone = std::uniform_int_distribution<int>(0, next - 1)(random);
      if (!model.entries.count(gone)) continue;
      if (k == 0) {
        ASSERT_EQ(root->RenameElement(Name(gone).c_str(), Name(next).c_str()), S_OK);
        model.entries[next++] = model.entries[gone];
      } else {
        ASSERT_EQ(root->DestroyElement(Name(gone).c_str()), S_OK);
      }
      model.entries.erase(gone);
    }
    ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
    model.Check(root);
  }
  root.Release();
  ASSERT_EQ(Open(&root), S_OK);
  model.Check(root);
  root.Release();
  int status = 0;
  const std::string listing = OlefileListing(dir_.Path("pruned.cfb"), &status);
  ASSERT_EQ(status, 0) << listing;
  for (const auto& [i, content] : model.entries) {
    const std::u16string name = Name(i);
    char line[96];
    std::snprintf(line, sizeof line, "/%s/s\tS\t-\t%zu\t%08x\n", std::string(name.begin(), name.end()).c_str(),
                  content.first.size(), Crc32(content.first));
    EXPECT_NE(listing.find(line), std::string::npos) << line;
  }
}

// An element held open keeps its changes and stays the one object over its
// entry while its siblings come and go, and so does a storage whose stream
// is held after the storage itself was let go of by its object.
TEST_P(PruneTest, AHeldElementStaysTheOneObjectOverItsEntry) {
  Model model;
  CComPtr<IStorage> root;
  ASSERT_EQ(Create(&root), S_OK);
  for (int i = 0; i < 400; ++i) Put(root, model, i, Pattern(100, i), Pattern(20, i), true);
  ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);

  CComPtr<IStorage> held = OpenChild(root, Name(7));
  ASSERT_TRUE(held);
  CComPtr<IStream> stream;
  {
    CComPtr<IStorage> other = OpenChild(root, Name(8));
    CComPtr<IStorage> inner = OpenChild(other, u"inner");
    ASSERT_EQ(inner->OpenStream(u"t", nullptr, kRW, 0, &stream), S_OK);
  }
  ASSERT_EQ(WriteStream(held, u"s", Pattern(6000, 77)), S_OK);
  ULONG written = 0;
  const Bytes tail = Pattern(10, 88);
  LARGE_INTEGER end{};
  ASSERT_EQ(stream->Seek(end, STREAM_SEEK_END, nullptr), S_OK);
  ASSERT_EQ(stream->Write(tail.data(), static_cast<ULONG>(tail.size()), &written), S_OK);
  // Every sibling reached and let go of, twice over, with a commit between.
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < 400; ++i)
      if (i != 7 && i != 8) EXPECT_EQ(ReadStream(OpenChild(root, Name(i)), u"s"), Pattern(100, i));
    if (pass == 0) ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
  }
  // The held ones are still the objects over their entries: a second open
  // is refused as for any element open already.
  CComPtr<IStorage> again;
  EXPECT_EQ(root->OpenStorage(Name(7).c_str(), nullptr, kRW, nullptr, 0, &again), STG_E_ACCESSDENIED);
  CComPtr<IStorage> parent = OpenChild(root, Name(8));
  CComPtr<IStorage> inner = OpenChild(parent, u"inner");
  CComPtr<IStream> second;
  EXPECT_EQ(inner->OpenStream(u"t", nullptr, kRW, 0, &second), STG_E_ACCESSDENIED);
  STATSTG st{};
  ASSERT_EQ(stream->Stat(&st, STATFLAG_NONAME), S_OK);
  EXPECT_EQ(st.cbSize.QuadPart, 30u);

  model.entries[7].first = Pattern(6000, 77);
  model.entries[8].second = Pattern(20, 8);
  model.entries[8].second.insert(model.entries[8].second.end(), tail.begin(), tail.end());
  held.Release();
  stream.Release();
  inner.Release();
  parent.Release();
  ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
  root.Release();
  ASSERT_EQ(Open(&root), S_OK);
  model.Check(root);
}

INSTANTIATE_TEST_SUITE_P(Layouts, PruneTest,
                         ::testing::Values(Layout{512, false}, Layout{512, true}, Layout{4096, false},
                                           Layout{4096, true}),
                         [](const ::testing::TestParamInfo<Layout>& info) {
                           return "Sectors" + std::to_string(info.param.sector_size) +
                                  (info.param.transacted ? "Transacted" : "Direct");
                         });

// A writer may leave the end mark off a chain, so that the table entry of
// its last sector reads free; the chain's claim keeps a commit from taking
// that sector. Let go of before the first commit indexes the free space, a
// stream keeps it all the same.
TEST(Prune, ASectorOnlyAClaimKeptIsKeptWhenItsStreamIsLetGo) {
  constexpr std::uint32_t kSector = 512;
  auto bytes = MakeComObject<TestLockBytes>();
  const Bytes large = Pattern(5000, 1), small = Pattern(50, 2);
  {
    // Four entries, one directory sector: the root, "data" and its two.
    CComPtr<IStorage> root, data;
    ASSERT_EQ(StgCreateDocfileOnILockBytes(bytes, STGM_CREATE | kRW, 0, &root), S_OK);
    ASSERT_EQ(root->CreateStorage(u"data", kRW, 0, 0, &data), S_OK);
    ASSERT_EQ(WriteStream(data, u"large", large), S_OK);
    ASSERT_EQ(WriteStream(data, u"small", small), S_OK);
    ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
  }
  // The last sector of "large" and the one mini sector of "small" marked
  // free in their tables.
  BYTE* file = bytes->bytes.data();
  auto sector = [&](std::uint32_t s) { return file + (std::uint64_t{s} + 1) * kSector; };
  auto fat_entry = [&](std::uint32_t s) { return sector(cfb::Get32(file + 0x4C + 4 * (s / 128))) + 4 * (s % 128); };
  const BYTE* directory = sector(cfb::Get32(file + 0x30));
  int marked = 0;
  for (int e = 1; e < 4; ++e) {
    const BYTE* entry = directory + e * cfb::kDirEntrySize;
    const std::uint32_t start = cfb::Get32(entry + 0x74);
    if (entry[0] == 'l') {
      std::uint32_t last = start;
      while (cfb::Get32(fat_entry(last)) != cfb::kEndOfChain) last = cfb::Get32(fat_entry(last));
      cfb::Put32(fat_entry(last), cfb::kFreeSect);
      ++marked;
    } else if (entry[0] == 's') {
      cfb::Put32(sector(cfb::Get32(file + 0x3C)) + 4 * start, cfb::kFreeSect);
      ++marked;
    }
  }
  ASSERT_EQ(marked, 2);
  CComPtr<IStorage> root;
  ASSERT_EQ(StgOpenStorageOnILockBytes(bytes, nullptr, kRW, nullptr, 0, &root), S_OK);
  {
    CComPtr<IStorage> data = OpenChild(root, u"data");
    ASSERT_EQ(ReadStream(data, u"large"), large);
    ASSERT_EQ(ReadStream(data, u"small"), small);
  }
  // Both let go of, and not reached again before new streams elsewhere
  // take the free space.
  CComPtr<IStorage> other;
  ASSERT_EQ(root->CreateStorage(u"other", kRW, 0, 0, &other), S_OK);
  for (int i = 0; i < 8; ++i) {
    const std::u16string name = u"new" + std::u16string(1, static_cast<char16_t>(u'0' + i));
    ASSERT_EQ(WriteStream(other, name.c_str(), Pattern(i % 2 ? 3000 : 60, 10 + i)), S_OK);
  }
  ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
  CComPtr<IStorage> data = OpenChild(root, u"data");
  EXPECT_EQ(ReadStream(data, u"large"), large);
  EXPECT_EQ(ReadStream(data, u"small"), small);
}

}  // namespace
}  // namespace kelo::stg::testing
