// Commits write what changed and what points at it: after many generations
// of random changes the file reads the same here, in olefile and in libgsf;
// a small change writes a few sectors whatever the size of the file, freed
// sectors are reused, and a commit that fails leaves a file that opens.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include "platform/stg/cfb_format.h"
#include "platform/stg/tests/compound/listing.h"
#include "platform/stg/tests/compound/test_lock_bytes.h"

namespace kelo::stg::testing {
namespace {

// What the file should hold: streams and storages by path ("/a/b").
struct Model {
  // Both containers are sorted by path, which Remove and StreamsOf rely on. The root is implied:
  // "/" is not stored in either.
  std::map<std::string, std::vector<BYTE>> streams;
  std::set<std::string> storages;

  bool Exists(const std::string& path) const { return streams.count(path) || storages.count(path); }
  // Takes out the element and everything below it, as replacing or destroying a storage does in
  // the file. A path the model doesn't hold is no error, so callers needn't check first.
  void Remove(const std::string& path) {
    streams.erase(path);
    storages.erase(path);
    // The trailing slash keeps neighbours out: removing "/a" must take "/a/b" but leave "/ab".
    // Paths with this prefix stand next to each other in sorted order, so each loop stops at the
    // first one without it.
    const std::string below = path + "/";
    for (auto it = streams.lower_bound(below); it != streams.end() && it->first.rfind(below, 0) == 0;)
      it = streams.erase(it);
    for (auto it = storages.lower_bound(below); it != storages.end() && it->rfind(below, 0) == 0;)
      it = storages.erase(it);
  }
  std::vector<std::string> Children(const std::string& storage) const {
    std::vector<std::string> out;
    // The root already ends in a slash; adding another would give "//", which matches nothing.
    const std::string prefix = storage == "/" ? "/" : storage + "/";
    auto direct = [&](const std::string& p) {
      // Direct children have a name after the prefix and no further slash. For "/a" the prefix is
      // "/a/": "/a/b" counts, "/a/b/c" does not.
      return p.rfind(prefix, 0) == 0 && p.size() > prefix.size() && p.find('/', prefix.size()) == std::string::npos;
    };
    for (const auto& [p, bytes] : streams)
      if (direct(p)) out.push_back(p);
    for (const auto& p : storages)
      if (direct(p)) out.push_back(p);
    return out;
  }
  // Builds the same text as Listing(IStorage*) does for a file whose storages have no class id,
  // hence the "-" in that column. Both sides sort whole lines, so the order in which elements are
  // enumerated doesn't matter.
  std::string Listing() const {
    std::vector<std::string> lines{"/\tD\t-\t0\t0"};
    for (const auto& p : storages) lines.push_back(p + "\tD\t-\t0\t0");
    for (const auto& [p, bytes] : streams) {
      char buf[64];
      std::snprintf(buf, sizeof buf, "\tS\t-\t%zu\t%08x", bytes.size(), Crc32(bytes));
      lines.push_back(p + buf);
    }
    std::sort(lines.begin(), lines.end());
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
  }
};

// Widens char by char, which is right for ASCII names and would garble UTF-8.
std::u16string Wide(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// Walks down one component at a time and answers null as soon as one doesn't open as a storage.
// "/" yields the root itself. The storages passed on the way are released as the walk moves on;
// the caller holds the last one.
CComPtr<IStorage> OpenPath(IStorage* root, const std::string& path) {
  CComPtr<IStorage> at = root;
  std::stringstream parts(path);
  std::string part;
  while (std::getline(parts, part, '/')) {
    // The leading slash makes the first part empty.
    if (part.empty()) continue;
    CComPtr<IStorage> next;
    if (FAILED(at->OpenStorage(Wide(part).c_str(), nullptr, kRW, nullptr, 0, &next))) return nullptr;
    at = next;
  }
  return at;
}

std::string Leaf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// One random change to the file and the model alike.
void RandomChange(IStorage* root, Model& model, std::mt19937& rng) {

  // With just eight names a new element often lands on an existing one, so replacing a stream by a
  // storage and the reverse both come up.
  static const char* const kNames[] = {"a", "b", "c", "d", "e", "f", "g", "h"};
  std::vector<std::string> places{"/"};
  // Limits the depth: "/a/b" has two slashes and may still get children, "/a/b/c" has three and
  // may not. Renames stay within one storage, so they don't deepen the tree.
  for (const auto& p : model.storages)
    if (std::count(p.begin(), p.end(), '/') < 3) places.push_back(p);
  const std::string place = places[rng() % places.size()];
  CComPtr<IStorage> stg = OpenPath(root, place);
  ASSERT_TRUE(stg) << place;
  const std::string name = kNames[rng() % std::size(kNames)];
  const std::string path = (place == "/" ? "" : place) + "/" + name;
  // Sizes on both sides of 64 and 4096 bytes, the mini sector size and the limit below which a
  // stream lives in the mini stream. Adding 0 to 2 turns 4095 into 4095, 4096 or 4097.
  static const std::size_t kSizes[] = {0, 1, 63, 64, 300, 4095, 4096, 5000, 9000, 70000};
  std::vector<std::string> children = model.Children(place);
  switch (rng() % 5) {
    case 0: {
      std::vector<BYTE> data = Pattern(kSizes[rng() % std::size(kSizes)] + rng() % 3, rng());
      ASSERT_EQ(WriteStream(stg, Wide(name).c_str(), data), S_OK);
      // The name may have belonged to a storage, whose whole subtree goes when the stream takes
      // its place.
      model.Remove(path);
      model.streams[path] = data;
      break;
    }
    case 1: {
      CComPtr<IStorage> sub;
      // STGM_CREATE replaces what has this name, so the model drops the old element with its
      // subtree and then holds an empty storage.
      ASSERT_EQ(stg->CreateStorage(Wide(name).c_str(), kRW | STGM_CREATE, 0, 0, &sub), S_OK);
      model.Remove(path);
      model.storages.insert(path);
      break;
    }
    case 2:
      if (children.empty()) break;
      {
        const std::string gone = children[rng() % children.size()];
        ASSERT_EQ(stg->DestroyElement(Wide(Leaf(gone)).c_str()), S_OK);
        model.Remove(gone);
      }
      break;
    case 3:
      // Renames go to a free name, which also rules out renaming an element to itself.
      if (children.empty() || model.Exists(path)) break;
      {
        const std::string from = children[rng() % children.size()];
        ASSERT_EQ(stg->RenameElement(Wide(Leaf(from)).c_str(), Wide(name).c_str()), S_OK);
        // Everything below moves with it.
        std::map<std::string, std::vector<BYTE>> streams;
        std::set<std::string> storages;
        // Maps an old path to its new one. Renaming "/a" to "/c" turns "/a/b" into "/c/b" and
        // leaves "/ab" alone, because a path must equal the old one or continue it with a slash.
        auto moved = [&](const std::string& p) {
          return p == from || p.rfind(from + "/", 0) == 0 ? path + p.substr(from.size()) : p;
        };
        // Keys of a map can't be changed in place, and a new name may sort elsewhere, so both
        // containers are rebuilt.
        for (auto& [p, bytes] : model.streams) streams[moved(p)] = std::move(bytes);
        for (const auto& p : model.storages) storages.insert(moved(p));
        model.streams = std::move(streams);
        model.storages = std::move(storages);
      }
      break;
    default: {
      std::vector<std::string> streams;
      for (const auto& c : children)
        if (model.streams.count(c)) streams.push_back(c);
      if (streams.empty()) break;
      const std::string target = streams[rng() % streams.size()];
      // A reference into the model: the edits below must be made to the stream and to these bytes
      // alike.
      std::vector<BYTE>& bytes = model.streams[target];
      CComPtr<IStream> s;
      ASSERT_EQ(stg->OpenStream(Wide(Leaf(target)).c_str(), nullptr, kRW, 0, &s), S_OK);
      if (rng() % 3 == 0) {
        ULARGE_INTEGER size;
        // Halving can carry a stream across the 4096 limit: 5000 bytes become 2500, which belong
        // in the mini stream. An empty stream stays empty.
        size.QuadPart = bytes.size() / 2;
        ASSERT_EQ(s->SetSize(size), S_OK);
        bytes.resize(size.QuadPart);
      } else {
        // The position may equal the size, which appends, but doesn't exceed it, so the model has
        // no gap to fill.
        const std::size_t at = bytes.empty() ? 0 : rng() % (bytes.size() + 1);
        std::vector<BYTE> patch = Pattern(1 + rng() % 3000, rng());
        LARGE_INTEGER move;
        move.QuadPart = static_cast<LONGLONG>(at);
        ASSERT_EQ(s->Seek(move, STREAM_SEEK_SET, nullptr), S_OK);
        ASSERT_EQ(s->Write(patch.data(), static_cast<ULONG>(patch.size()), nullptr), S_OK);
        // A patch grows the stream only where it runs past the end: 100 bytes at 60 in a stream of
        // 64 make 160, while a patch inside leaves the size as it was.
        if (at + patch.size() > bytes.size()) bytes.resize(at + patch.size());
        std::copy(patch.begin(), patch.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
      }
      break;
    }
  }
}

// Changes made through this root stay pending until Commit, and Revert drops them. On failure it
// records the error and answers null, so callers check the root before using it.
CComPtr<IStorage> OpenTransacted(const std::u16string& path) {
  CComPtr<IStorage> root;
  EXPECT_EQ(StgOpenStorage(path.c_str(), nullptr, STGM_TRANSACTED | kRW, nullptr, 0, &root), S_OK);
  return root;
}

// The streams and sizes libgsf lists. It lists a storage without children
// as an empty file, so empty entries are left out.
std::string GsfStreams(const std::string& path, int* status) {
  std::string listing = RunCommand("gsf list '" + path + "' 2>&1", status);
  std::vector<std::string> lines;
  std::stringstream in(listing);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] != 'f') continue;
    // "f", a date and time when the entry has one, the size, the path.
    std::stringstream fields(line.substr(1));
    std::vector<std::string> words;
    for (std::string word; fields >> word;) words.push_back(word);
    // Counting from the end makes the optional date harmless: the last word is the path, the one
    // before it the size. This needs names without spaces.
    if (words.size() < 2 || words[words.size() - 2] == "0") continue;
    lines.push_back("/" + words.back() + "\t" + words[words.size() - 2]);
  }
  std::sort(lines.begin(), lines.end());
  std::string out;
  for (const auto& l : lines) out += l + "\n";
  return out;
}

// The counterpart of GsfStreams: empty streams are left out here too, and the map's order agrees
// with the sorted lines there.
std::string StreamsOf(const Model& model) {
  std::string out;
  for (const auto& [p, bytes] : model.streams)
    if (!bytes.empty()) out += p + "\t" + std::to_string(bytes.size()) + "\n";
  return out;
}

struct Version {
  const char* label;
  ULONG sector_size;
};

class IncrementalCommit : public ::testing::TestWithParam<Version> {};

TEST_P(IncrementalCommit, GenerationsOfRandomChangesReadTheSameHereInOlefileAndInGsf) {
  ScratchDir dir;
  const std::u16string path = dir.Path16("gen.cfb");
  {
    // The file is created in a scope of its own and released without a Commit, so the open that
    // follows also shows that creation alone leaves a file that opens.
    STGOPTIONS options{1, 0, GetParam().sector_size, nullptr};
    CComPtr<IStorage> made;
    ASSERT_EQ(StgCreateStorageEx(path.c_str(), STGM_CREATE | STGM_TRANSACTED | kRW, STGFMT_DOCFILE, 0, &options,
                                 nullptr, IID_IStorage, reinterpret_cast<void**>(&made)),
              S_OK);
  }
  // A fixed seed makes a failure repeatable, and the two sector sizes get different sequences of
  // changes.
  std::mt19937 rng(GetParam().sector_size);
  // The model follows the pending changes, committed the last state written. Each round ends by
  // making the two equal, through either Commit or Revert.
  Model model, committed;
  CComPtr<IStorage> root = OpenTransacted(path);
  ASSERT_TRUE(root);
  for (int commit = 1; commit <= 240; ++commit) {
    for (int change = 1 + static_cast<int>(rng() % 4); change > 0; --change) {
      RandomChange(root, model, rng);
      // A failed ASSERT in RandomChange returns from that function alone; without this check the
      // loop would go on with a model that no longer matches the file.
      if (HasFatalFailure()) return;
    }
    if (rng() % 10 == 0) {
      ASSERT_EQ(root->Revert(), S_OK);
      model = committed;
    } else {
      ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
      committed = model;
    }
    // Six times in 240 rounds the file is reopened, so later changes start from what was read back
    // and not from state kept in memory. Nothing is pending here, so releasing the root loses no
    // change.
    if (commit % 40 == 0) {
      root.Release();
      root = OpenTransacted(path);
      ASSERT_TRUE(root);
      ASSERT_EQ(Listing(root), committed.Listing()) << "after commit " << commit;
    }
  }
  // Close the file before the other two programs read it.
  root.Release();

  const std::string tail = GetParam().sector_size == 4096 ? "sector\t4096\tversion\t4\n" : "sector\t512\tversion\t3\n";
  int status = 0;
  std::string theirs = RunCommand("/usr/bin/python3 " KELO_SOURCE_DIR "/platform/stg/tests/compound/olefile_dump.py '" +
                                      dir.Path("gen.cfb") + "' 2>&1",
                                  &status);
  ASSERT_EQ(status, 0) << theirs;
  EXPECT_EQ(theirs, committed.Listing() + tail);
  std::string gsf = GsfStreams(dir.Path("gen.cfb"), &status);
  ASSERT_EQ(status, 0) << gsf;
  EXPECT_EQ(gsf, StreamsOf(committed));
}

INSTANTIATE_TEST_SUITE_P(Both, IncrementalCommit,
                         ::testing::Values(Version{"v3", 512}, Version{"v4", 4096}),
                         [](const auto& info) { return std::string(info.param.label); });

// Storage "E<i>" with a small stream "P", as an audit entry or a record
// section is.
CComPtr<IStorage> AddEntry(IStorage* root, int i) {
  // The number seeds the content, so a reader can tell which entry it has got: 7 gives "E00007"
  // holding Pattern(300, 7). The number must be unused in this storage, as nothing here asks for
  // replacement.
  CComPtr<IStorage> entry;
  char name[16];
  std::snprintf(name, sizeof name, "E%05d", i);
  EXPECT_EQ(root->CreateStorage(Wide(name).c_str(), kRW, 0, 0, &entry), S_OK);
  EXPECT_EQ(WriteStream(entry, u"P", Pattern(300, static_cast<unsigned>(i))), S_OK);
  return entry;
}

// A file in memory with one big stream and many entries.
CComPtr<IStorage> Entries(TestLockBytes* bytes, int count) {
  CComPtr<IStorage> root;
  EXPECT_EQ(StgCreateDocfileOnILockBytes(bytes, STGM_CREATE | STGM_TRANSACTED | kRW, 0, &root), S_OK);
  EXPECT_EQ(WriteStream(root, u"Big", Pattern(1 << 20, 1)), S_OK);
  for (int i = 0; i < count; ++i) AddEntry(root, i);
  EXPECT_EQ(root->Commit(STGC_DEFAULT), S_OK);
  return root;
}

TEST(IncrementalCommit, ASmallChangeWritesAFewSectorsWhateverTheSizeOfTheFile) {
  constexpr std::uint64_t kSector = 512;
  // The limits below are the same for both counts; that is what shows the cost doesn't follow the
  // size of the file.
  for (int count : {200, 3000}) {
    SCOPED_TRACE(count);
    auto bytes = MakeComObject<TestLockBytes>();
    CComPtr<IStorage> root = Entries(bytes, count);
    CComPtr<IStorage> entry = OpenPath(root, "/E00007");
    ASSERT_TRUE(entry);

    // Leave out what building the file wrote.
    bytes->ResetCounts();
    ASSERT_EQ(WriteStream(entry, u"P", Pattern(300, 77)), S_OK);
    ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
    // At most 6656 bytes, in a file whose Big stream alone takes 1 MiB.
    EXPECT_LE(bytes->written_bytes, 12 * kSector + 512) << "one small stream changed";
    // One flush before the header is written and one after it, so that the header doesn't reach
    // the disk ahead of the sectors it points to.
    EXPECT_EQ(bytes->flushes, 2);

    bytes->ResetCounts();
    CComPtr<IStorage> added;
    ASSERT_EQ(root->CreateStorage(u"E99999", kRW, 0, 0, &added), S_OK);
    ASSERT_EQ(WriteStream(added, u"P", Pattern(300, 99)), S_OK);
    ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
    // The limit is higher than for the rewrite, since the storage and its stream each need a new
    // directory entry besides the data.
    EXPECT_LE(bytes->written_bytes, 32 * kSector + 512) << "one entry added";

    // The same change over and over reuses what the one before freed.
    const std::size_t size = bytes->bytes.size();
    for (unsigned g = 0; g < 50; ++g) {
      ASSERT_EQ(WriteStream(entry, u"P", Pattern(300, g)), S_OK);
      ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
    }
    // Growth of 8192 bytes at most over 50 commits. If each took just one fresh sector, they would
    // add 25600.
    EXPECT_LE(bytes->bytes.size(), size + 16 * kSector);

    // What a commit frees, the next ones take again.
    for (int i = count / 10; i < count; ++i) {
      char name[16];
      std::snprintf(name, sizeof name, "E%05d", i);
      ASSERT_EQ(root->DestroyElement(Wide(name).c_str()), S_OK);
    }
    ASSERT_EQ(root->DestroyElement(u"Big"), S_OK);
    ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
    const std::size_t emptied = bytes->bytes.size();
    ASSERT_EQ(WriteStream(root, u"Big", Pattern(1 << 20, 2)), S_OK);
    ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
    // The new Big is 1 MiB and the file may grow by 8192 bytes, so nearly all of it has to go into
    // space the file already has.
    EXPECT_LE(bytes->bytes.size(), emptied + 16 * kSector);
    entry.Release();
    root.Release();
    ASSERT_EQ(StgOpenStorageOnILockBytes(bytes, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, &root), S_OK);
    // 49 is the seed of the last of the 50 rewrites.
    EXPECT_EQ(ReadStream(OpenPath(root, "/E00007"), u"P"), Pattern(300, 49));
    EXPECT_EQ(ReadStream(root, u"Big"), Pattern(1 << 20, 2));
    // The tenth that was kept, plus E99999 and Big.
    EXPECT_EQ(List(root).size(), static_cast<std::size_t>(count / 10 + 2));
  }
}

// Opening a file and reading one entry of many reads the header, the FAT
// and what that entry needs, not the mini FAT of every small stream; the
// commit after it still knows every sector and mini sector in use, so that
// no entry, reached or not, is overwritten.
TEST(IncrementalCommit, OpeningReadsWhatIsReachedAndACommitAfterItKeepsEverything) {
  constexpr std::uint64_t kSector = 512;
  constexpr int kEntries = 3000;
  auto bytes = MakeComObject<TestLockBytes>();
  {
    CComPtr<IStorage> root, list;
    ASSERT_EQ(StgCreateDocfileOnILockBytes(bytes, STGM_CREATE | STGM_TRANSACTED | kRW, 0, &root), S_OK);
    ASSERT_EQ(root->CreateStorage(u"List", kRW, 0, 0, &list), S_OK);
    for (int i = 0; i < kEntries; ++i) AddEntry(list, i);
    ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
  }
  const std::uint32_t fat_sectors = cfb::Get32(bytes->bytes.data() + 0x2C);
  const std::uint32_t minifat_sectors = cfb::Get32(bytes->bytes.data() + 0x40);
  // Without this the read limit below would prove nothing. Each 300-byte stream takes five mini
  // sectors of 64 bytes, so 3000 of them need 15000 table slots of 4 bytes, which fill 118
  // sectors.
  ASSERT_GT(minifat_sectors, fat_sectors) << "a fixture whose mini FAT outweighs its FAT";

  bytes->ResetCounts();
  CComPtr<IStorage> root;
  ASSERT_EQ(StgOpenStorageOnILockBytes(bytes, nullptr, STGM_TRANSACTED | kRW, nullptr, 0, &root), S_OK);
  EXPECT_EQ(ReadStream(OpenPath(root, "/List/E01234"), u"P"), Pattern(300, 1234));
  // The 16 sectors beyond the FAT have to cover the header, the directory lookups and the entry's
  // data.
  EXPECT_LE(bytes->read_bytes, (fat_sectors + 16) * kSector);

  // The storage is released at the end of this statement, yet the change stays pending in the root
  // until its Commit.
  ASSERT_EQ(WriteStream(OpenPath(root, "/List/E01234"), u"P", Pattern(300, 7)), S_OK);
  CComPtr<IStorage> list = OpenPath(root, "/List");
  AddEntry(list, kEntries);
  ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
  list.Release();
  root.Release();
  ASSERT_EQ(StgOpenStorageOnILockBytes(bytes, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, &root), S_OK);
  // Runs to kEntries inclusive to cover the entry added after reopening. Nearly all the others
  // weren't read before that commit, so this is where overwritten ones would show.
  for (int i = 0; i <= kEntries; ++i) {
    char name[24];
    std::snprintf(name, sizeof name, "/List/E%05d", i);
    ASSERT_EQ(ReadStream(OpenPath(root, name), u"P"), Pattern(300, i == 1234 ? 7u : static_cast<unsigned>(i))) << name;
  }
}

// When the last small stream goes, the mini stream and its table go with
// it, and a small stream written later brings them back.
TEST(IncrementalCommit, TheMiniStreamGoesWithTheLastSmallStreamAndComesBack) {
  auto bytes = MakeComObject<TestLockBytes>();
  CComPtr<IStorage> root;
  ASSERT_EQ(StgCreateDocfileOnILockBytes(bytes, STGM_CREATE | STGM_TRANSACTED | kRW, 0, &root), S_OK);
  // At 9000 bytes Big lies outside the mini stream, so it must outlast the removal of all the
  // small ones.
  ASSERT_EQ(WriteStream(root, u"Big", Pattern(9000, 1)), S_OK);
  for (int i = 0; i < 40; ++i) AddEntry(root, i);
  ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
  // Reads the header afresh on each call, because a commit may change or reallocate the bytes. The
  // values are the first sector of the mini FAT and its sector count.
  const auto mini_fields = [&] {
    const BYTE* header = bytes->bytes.data();
    return std::vector<std::uint32_t>{cfb::Get32(header + 0x3C), cfb::Get32(header + 0x40)};
  };
  ASSERT_NE(mini_fields()[1], 0u);

  for (int i = 0; i < 40; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "E%05d", i);
    ASSERT_EQ(root->DestroyElement(Wide(name).c_str()), S_OK);
  }
  ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
  // An absent table is an empty chain and a count of zero; both fields have to change together.
  EXPECT_EQ(mini_fields(), (std::vector<std::uint32_t>{cfb::kEndOfChain, 0u}));
  root.Release();
  ASSERT_EQ(StgOpenStorageOnILockBytes(bytes, nullptr, STGM_TRANSACTED | kRW, nullptr, 0, &root), S_OK);
  EXPECT_EQ(ReadStream(root, u"Big"), Pattern(9000, 1));

  AddEntry(root, 7);
  ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
  EXPECT_NE(mini_fields()[1], 0u);
  root.Release();
  ASSERT_EQ(StgOpenStorageOnILockBytes(bytes, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, &root), S_OK);
  EXPECT_EQ(ReadStream(OpenPath(root, "/E00007"), u"P"), Pattern(300, 7));
  EXPECT_EQ(ReadStream(root, u"Big"), Pattern(9000, 1));
  EXPECT_EQ(List(root).size(), 2u);
}

// The same few changes in a version-4 file of 1 MB and in one of 24 MB
// (whose FAT spans six sectors), each reopened and changed once before
// (the FAT sectors moved once):
// from then on a change writes about as much in the large file as in the
// small one, and olefile still reads the file strictly.
TEST(IncrementalCommit, RepeatedChangesWriteAsMuchInALargeFileAsInASmallOne) {
  constexpr int kEntries = 300;
  constexpr int kChanges = 12;
  std::uint64_t written[2] = {};
  for (int large = 0; large < 2; ++large) {
    SCOPED_TRACE(large);
    ScratchDir dir;
    const std::u16string path = dir.Path16("e.cfb");
    {
      STGOPTIONS options{1, 0, 4096, nullptr};
      CComPtr<IStorage> made;
      ASSERT_EQ(StgCreateStorageEx(path.c_str(), STGM_CREATE | STGM_TRANSACTED | kRW, STGFMT_DOCFILE, 0, &options,
                                   nullptr, IID_IStorage, reinterpret_cast<void**>(&made)),
                S_OK);
      for (int i = 0; i < kEntries; ++i) {
        CComPtr<IStorage> entry = AddEntry(made, i);
        // Between the entries, big streams spread them over the file.
        if (large && i % 50 == 0) {
          ASSERT_EQ(WriteStream(entry, u"Big", Pattern(4 << 20, 1)), S_OK);
        }
        ASSERT_EQ(made->Commit(STGC_DEFAULT), S_OK);
      }
    }
    // The file is copied into memory so that the bytes each commit writes can be counted.
    auto bytes = MakeComObject<TestLockBytes>();
    {
      std::ifstream in(dir.Path("e.cfb"), std::ios::binary);
      bytes->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    CComPtr<IStorage> root;
    ASSERT_EQ(StgOpenStorageOnILockBytes(bytes, nullptr, STGM_TRANSACTED | kRW, nullptr, 0, &root), S_OK);
    for (int round = 0; round < 2; ++round) {
      // Round 0 pays the one-time cost of moving sectors after the open; counting starts after it.
      if (round == 1) bytes->ResetCounts();
      for (int k = 0; k < kChanges; ++k) {
        char name[16];
        // Touches every 25th entry, E00000, E00025 up to E00275, so the changes are spread over
        // the whole file.
        std::snprintf(name, sizeof name, "/E%05d", k * kEntries / kChanges);
        ASSERT_EQ(WriteStream(OpenPath(root, name), u"P", Pattern(300, static_cast<unsigned>(round * 100 + k))), S_OK);
        ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
      }
    }
    written[large] = bytes->written_bytes;
    root.Release();

    {
      // The script reads from a path, so the changed bytes go back to the file. The scope closes
      // it before the script runs.
      std::ofstream out(dir.Path("e.cfb"), std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(bytes->bytes.data()), static_cast<std::streamsize>(bytes->bytes.size()));
    }
    int status = 0;
    const std::string theirs = RunCommand("/usr/bin/python3 " KELO_SOURCE_DIR
                                          "/platform/stg/tests/compound/olefile_dump.py '" +
                                              dir.Path("e.cfb") + "' 2>&1",
                                          &status);
    ASSERT_EQ(status, 0) << theirs;
    EXPECT_NE(theirs.find("/E00025/P\tS\t-\t300\t"), std::string::npos) << theirs.substr(0, 400);
  }
  std::printf("bytes written per change: %llu in the small file, %llu in the large one\n",
              static_cast<unsigned long long>(written[0] / kChanges),
              static_cast<unsigned long long>(written[1] / kChanges));
  // The large file's entries lie in more FAT sectors, which a change may
  // write; moving those writes no others.
  EXPECT_LE(written[1], written[0] + kChanges * 3 * 4096);
}

// The state the bytes hold now, as another root opening them would see it.
std::string OnDisk(const TestLockBytes& bytes) {
  // Opens a copy of the bytes alone, so the root under test, its counters and its failure settings
  // are left undisturbed.
  auto copy = MakeComObject<TestLockBytes>();
  copy->bytes = bytes.bytes;
  CComPtr<IStorage> root;
  if (FAILED(StgOpenStorageOnILockBytes(copy, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, &root)))
    return "does not open";
  return Listing(root);
}

TEST(IncrementalCommit, AFailedCommitLeavesAWholeStateAndALaterOneWritesEverything) {
  // A limit of -1 means no failure; 0 fails the first call, 1 the second. header_reached tells
  // which state the bytes must hold after the failure: once the new header is written it is the
  // new one, even though Commit reports an error.
  struct Case {
    const char* what;
    long writes_that_succeed;
    long flushes_that_succeed;
    bool fail_header;
    bool header_reached;
  } cases[] = {
      {"the first sector write fails", 0, -1, false, false},
      {"the flush before the header fails", -1, 0, false, false},
      {"the header write fails", -1, -1, true, false},
      {"the flush after the header fails", -1, 1, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto bytes = MakeComObject<TestLockBytes>();
    CComPtr<IStorage> root = Entries(bytes, 60);
    const std::string before = Listing(root);

    ASSERT_EQ(root->DestroyElement(u"E00003"), S_OK);
    // Growing from 300 to 5000 bytes moves this stream out of the mini stream, so the failing
    // commit has to change both kinds of allocation.
    ASSERT_EQ(WriteStream(OpenPath(root, "/E00004"), u"P", Pattern(5000, 4)), S_OK);
    CComPtr<IStorage> added;
    ASSERT_EQ(root->CreateStorage(u"New", kRW, 0, 0, &added), S_OK);
    ASSERT_EQ(WriteStream(added, u"Q", Pattern(100, 5)), S_OK);
    // Listing opens every storage with STGM_SHARE_EXCLUSIVE, so this one is let go first.
    added.Release();
    // Taken before the commit: a transacted root already shows its own pending changes.
    const std::string after = Listing(root);

    bytes->ResetCounts();
    bytes->fail_writes_after = c.writes_that_succeed;
    bytes->fail_flushes_after = c.flushes_that_succeed;
    bytes->fail_header = c.fail_header;
    EXPECT_NE(root->Commit(STGC_DEFAULT), S_OK);
    EXPECT_EQ(OnDisk(*bytes), c.header_reached ? after : before);

    bytes->fail_writes_after = bytes->fail_flushes_after = -1;
    bytes->fail_header = false;
    // None of the changes is made again, so this passes only if the failed commit kept them
    // pending.
    ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
    EXPECT_EQ(OnDisk(*bytes), after);
    // Later commits go on from there.
    for (unsigned g = 0; g < 5; ++g) {
      // The stream grows from 200 to 3800 bytes in steps of 900, so each commit needs more room
      // than the one before.
      ASSERT_EQ(WriteStream(OpenPath(root, "/E00005"), u"P", Pattern(200 + g * 900, g)), S_OK);
      ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
      EXPECT_EQ(OnDisk(*bytes), Listing(root));
    }
  }
}

TEST(IncrementalCommit, AFileLibgsfMadeTakesChangesAndStillReadsInOlefile) {
  ScratchDir dir;
  namespace fs = std::filesystem;
  fs::path src = dir.Path("src");
  fs::create_directories(src / "sub");
  for (int i = 0; i < 40; ++i) {
    std::ofstream out(src / (i % 2 ? "sub" : ".") / ("file" + std::to_string(i)), std::ios::binary);
    // Sizes run from 0 to 5850 bytes: file0 is empty, and from file28 (4200 bytes) on they pass
    // the 4096 limit, so both kinds of stream come from libgsf.
    auto data = Pattern(static_cast<std::size_t>(i) * 150, static_cast<unsigned>(i));
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
  }
  int status = 0;
  std::string log = RunCommand("cd '" + dir.Path("") + "' && gsf createole made.ole src 2>&1", &status);
  ASSERT_EQ(status, 0) << log;

  const std::u16string path = dir.Path16("made.ole");
  {
    CComPtr<IStorage> root = OpenTransacted(path);
    ASSERT_TRUE(root);
    CComPtr<IStorage> top = OpenPath(root, "/src");
    ASSERT_TRUE(top);
    // Steps of four hit even numbers, which all lie in src itself and not in sub.
    for (int i = 0; i < 40; i += 4) ASSERT_EQ(top->DestroyElement(Wide("file" + std::to_string(i)).c_str()), S_OK);
    for (int i = 0; i < 30; ++i) ASSERT_EQ(WriteStream(top, Wide("added" + std::to_string(i)).c_str(), Pattern(90, i)), S_OK);
    ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
  }
  CComPtr<IStorage> root;
  ASSERT_EQ(StgOpenStorage(path.c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, &root), S_OK);
  std::string ours = Listing(root);
  root.Release();
  std::string theirs = RunCommand("/usr/bin/python3 " KELO_SOURCE_DIR "/platform/stg/tests/compound/olefile_dump.py '" +
                                      dir.Path("made.ole") + "' 2>&1",
                                  &status);
  ASSERT_EQ(status, 0) << theirs;
  EXPECT_EQ(theirs, ours + "sector\t512\tversion\t3\n");
  // The comparison above would also hold if no change had been written, so check one added and one
  // destroyed name.
  EXPECT_NE(ours.find("/src/added29\tS"), std::string::npos);
  EXPECT_EQ(ours.find("/src/file0\t"), std::string::npos);
}

}  // namespace
}  // namespace kelo::stg::testing
