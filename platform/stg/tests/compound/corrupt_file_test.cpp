// Damaged and hostile files give clear errors, never a crash or a hang.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "platform/stg/cfb_format.h"
#include "platform/stg/lock_bytes.h"
#include "platform/stg/tests/compound/test_files.h"

namespace kelo::stg::testing {
namespace {

using Bytes = std::vector<BYTE>;

// A version-3 file whose directory holds the root (entry 0) and one stream
// of 5000 bytes, "Big" (entry 1).
Bytes SmallFile() {
  // The file is built in memory. TRUE ties the global memory block to the lock bytes object, which
  // frees it on its last release.
  CComPtr<ILockBytes> lb;
  EXPECT_EQ(CreateILockBytesOnHGlobal(nullptr, TRUE, &lb), S_OK);
  {
    // The storage is closed at the end of this block, before the bytes are copied out, so that the
    // copy is a finished file.
    CComPtr<IStorage> root;
    EXPECT_EQ(StgCreateDocfileOnILockBytes(lb, STGM_CREATE | kRW, 0, &root), S_OK);
    EXPECT_EQ(WriteStream(root, u"Big", Pattern(5000, 1)), S_OK);
  }
  STATSTG st{};
  // STATFLAG_NONAME keeps Stat from allocating a name, so nothing has to be freed.
  lb->Stat(&st, STATFLAG_NONAME);
  Bytes bytes(st.cbSize.QuadPart);
  ULARGE_INTEGER at{};
  lb->ReadAt(at, bytes.data(), static_cast<ULONG>(bytes.size()), nullptr);
  return bytes;
}

// Puts the bytes into fresh lock bytes and returns the result of opening them as a storage. A
// success must also hand back a root. For an empty vector nothing is written, and the open meets a
// file of length zero.
HRESULT Open(const Bytes& bytes) {
  CComPtr<ILockBytes> lb;
  CreateILockBytesOnHGlobal(nullptr, TRUE, &lb);
  ULARGE_INTEGER at{};
  lb->WriteAt(at, bytes.data(), static_cast<ULONG>(bytes.size()), nullptr);
  CComPtr<IStorage> root;
  HRESULT hr = StgOpenStorageOnILockBytes(lb, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, &root);
  if (SUCCEEDED(hr)) {
    EXPECT_TRUE(root);
  }
  return hr;
}

// The header fills the first 512 bytes, so sector 0 starts at 512 and sector 3 at 2048. Widening
// before the addition keeps large sector numbers from wrapping in 32 bits.
std::size_t SectorOffset(std::uint32_t sector) { return (std::size_t{sector} + 1) * 512; }
std::uint32_t FirstDir(const Bytes& b) { return cfb::Get32(&b[0x30]); }
// The header's list of FAT sectors starts at 0x4C; its first item is the sector that holds the
// start of the FAT.
std::uint32_t FirstFat(const Bytes& b) { return cfb::Get32(&b[0x4C]); }
// Entries have 128 bytes, four to a sector. The directory chain is not followed, so sid must be 0
// to 3.
BYTE* Entry(Bytes& b, int sid) { return &b[SectorOffset(FirstDir(b)) + 128 * sid]; }
// One 512-byte FAT sector describes 128 sectors, so the sector number must be below 128; the small
// test file stays well under that.
BYTE* FatEntry(Bytes& b, std::uint32_t sector) { return &b[SectorOffset(FirstFat(b)) + 4 * sector]; }

TEST(CorruptFile, EachDamageGivesItsError) {
  struct Case {
    const char* what;
    // Edits a copy of the intact file in place. Within a directory entry the offsets are 0x40 for
    // the name length, 0x42 for the type, 0x44 for the left sibling, 0x4C for the child, 0x74 for
    // the first sector and 0x78 for the size.
    std::function<void(Bytes&)> damage;
    // The error tells how far the opening got: no signature means not a compound file, a bad
    // header value gives an invalid header, and structures that do not fit the file count as
    // corrupt. For the short chain, 5000 bytes own 10 sectors, while 5000 + 1536 would need 13.
    HRESULT expected;
  } cases[] = {
      {"intact", [](Bytes&) {}, S_OK},
      {"empty file", [](Bytes& b) { b.clear(); }, STG_E_FILEALREADYEXISTS},
      {"no signature", [](Bytes& b) { b[0] = 'M'; }, STG_E_FILEALREADYEXISTS},
      {"cut inside the header", [](Bytes& b) { b.resize(300); }, STG_E_INVALIDHEADER},
      {"major version 5", [](Bytes& b) { cfb::Put16(&b[0x1A], 5); }, STG_E_INVALIDHEADER},
      {"4096-byte sectors in version 3", [](Bytes& b) { cfb::Put16(&b[0x1E], 12); }, STG_E_INVALIDHEADER},
      {"wrong byte order", [](Bytes& b) { cfb::Put16(&b[0x1C], 0xFEFF); }, STG_E_INVALIDHEADER},
      {"mini cut-off 0", [](Bytes& b) { cfb::Put32(&b[0x38], 0); }, STG_E_INVALIDHEADER},
      {"cut after the header", [](Bytes& b) { b.resize(512); }, STG_E_DOCFILECORRUPT},
      {"FAT sectors beyond the file", [](Bytes& b) { cfb::Put32(&b[0x2C], 0x7FFFFFFF); }, STG_E_DOCFILECORRUPT},
      {"FAT sector outside the file", [](Bytes& b) { cfb::Put32(&b[0x4C], 0x00FFFFFF); }, STG_E_DOCFILECORRUPT},
      {"directory chain loops", [](Bytes& b) { cfb::Put32(FatEntry(b, FirstDir(b)), FirstDir(b)); },
       STG_E_DOCFILECORRUPT},
      {"directory starts outside the file", [](Bytes& b) { cfb::Put32(&b[0x30], 0xFFFFFF00); }, STG_E_DOCFILECORRUPT},
      {"root entry of the wrong type", [](Bytes& b) { Entry(b, 0)[0x42] = 1; }, STG_E_DOCFILECORRUPT},
      {"root is its own child", [](Bytes& b) { cfb::Put32(Entry(b, 0) + 0x4C, 0); }, STG_E_DOCFILECORRUPT},
      {"sibling points at itself", [](Bytes& b) { cfb::Put32(Entry(b, 1) + 0x44, 1); }, STG_E_DOCFILECORRUPT},
      {"child id past the directory", [](Bytes& b) { cfb::Put32(Entry(b, 0) + 0x4C, 5000); }, STG_E_DOCFILECORRUPT},
      {"unknown element type", [](Bytes& b) { Entry(b, 1)[0x42] = 7; }, STG_E_DOCFILECORRUPT},
      {"name length odd", [](Bytes& b) { cfb::Put16(Entry(b, 1) + 0x40, 7); }, STG_E_DOCFILECORRUPT},
      {"stream larger than the file", [](Bytes& b) { cfb::Put32(Entry(b, 1) + 0x78, 0x7FFFFFF0); },
       STG_E_DOCFILECORRUPT},
      {"chain shorter than the size", [](Bytes& b) { cfb::Put32(Entry(b, 1) + 0x78, 5000 + 3 * 512); },
       STG_E_DOCFILECORRUPT},
      {"stream chain into the directory",
       [](Bytes& b) { cfb::Put32(Entry(b, 1) + 0x74, FirstDir(b)); }, STG_E_DOCFILECORRUPT},
  };
  const Bytes good = SmallFile();
  for (const Case& c : cases) {
    // A new copy for each case keeps one damage from hiding behind another.
    Bytes b = good;
    c.damage(b);
    EXPECT_EQ(Open(b), c.expected) << c.what;
  }
}

// A version-4 file (4096-byte sectors, where sizes have 64 bits) with a
// stream in sectors, "Big", and one in the mini stream, "Small".
Bytes SmallVersion4File() {
  ScratchDir dir;
  std::u16string path = dir.Path16("v4.cfb");
  {
    CComPtr<IStorage> root;
    STGOPTIONS options{1, 0, 4096, nullptr};
    EXPECT_EQ(StgCreateStorageEx(path.c_str(), STGM_CREATE | kRW, STGFMT_DOCFILE, 0, &options, nullptr,
                                 IID_IStorage, reinterpret_cast<void**>(&root)),
              S_OK);
    EXPECT_EQ(WriteStream(root, u"Big", Pattern(5000, 2)), S_OK);
    EXPECT_EQ(WriteStream(root, u"Small", Pattern(100, 3)), S_OK);
  }
  // Read after the block above has closed the storage and before dir goes out of scope.
  std::ifstream in(dir.Path("v4.cfb"), std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The directory entry of the named element in a file with 4096-byte sectors.
BYTE* EntryNamed(Bytes& b, std::u16string_view name) {
  // In version 4 the header takes up a whole 4096-byte sector, so sector n starts at (n + 1) *
  // 4096.
  const std::size_t dir = (std::size_t{FirstDir(b)} + 1) * 4096;
  // Searches the first directory sector, 32 entries, which is ample for the root and two streams.
  for (std::size_t at = dir; at + 128 <= dir + 4096; at += 128) {
    std::u16string entry;
    for (std::size_t c = 0; c < 32 && b[at + 2 * c]; ++c) entry.push_back(static_cast<char16_t>(cfb::Get16(&b[at + 2 * c])));
    if (entry == name) return &b[at];
  }
  // ADD_FAILURE does not stop the test, so a pointer inside the buffer is still returned for the
  // caller to write through.
  ADD_FAILURE() << "no entry of that name";
  return &b[dir];
}

// Sizes near 2^64 once wrapped around in the count of sectors: the stream
// opened with no sectors, or the opening asked for an allocation of 2^58.
TEST(CorruptFile, SizesBeyondWhatTheFileHoldsAreRefused) {
  struct Case {
    const char* what;
    const char16_t* entry;
    // Rounding 2^64 - 11 up to sectors by adding 4095 wraps to 4084, which is 0 sectors. 2^64 -
    // 4096 is the largest size that does not wrap, and comes to 2^52 - 1 sectors.
    std::uint64_t size;
  } cases[] = {
      {"stream size just below 2^64", u"Big", ~std::uint64_t{0} - 10},
      {"stream size 2^64 - 1", u"Big", ~std::uint64_t{0}},
      {"stream size a sector short of 2^64", u"Big", ~std::uint64_t{0} - 4095},
      {"root size just below 2^64", u"Root Entry", ~std::uint64_t{0} - 10},
      {"root size of 2^63", u"Root Entry", std::uint64_t{1} << 63},
  };
  const Bytes good = SmallVersion4File();
  // Without this, a file refused for some other reason would make the cases below pass.
  ASSERT_EQ(Open(good), S_OK);
  for (const Case& c : cases) {
    Bytes b = good;
    // Version 4 uses all eight bytes of the size field. In the root entry it is the length of the
    // mini stream.
    cfb::Put64(EntryNamed(b, c.entry) + 0x78, c.size);
    EXPECT_EQ(Open(b), STG_E_DOCFILECORRUPT) << c.what;
  }
}

}  // namespace
}  // namespace kelo::stg::testing
