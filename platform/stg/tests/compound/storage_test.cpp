/*
 * Exercises the structured-storage calls as a caller meets them: naming, enumeration,
 * transactions, sharing, copying, byte arrays in memory and class streams. NewFile and OpenFile
 * give most tests their roots, and the contents are then checked by reading them back, often
 * through a second root. CComPtr scopes matter throughout: a direct-mode root writes its changes
 * when released, and an element still open refuses a second open. Inner blocks therefore close
 * handles before a file is measured, listed or reopened. Each test builds its own files or byte
 * array, so none depends on the order in which they run.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/stg/lock_bytes.h"
#include "platform/stg/tests/compound/listing.h"

namespace kelo::stg::testing {
namespace {

// Serves roots and child storages alike: a child must be opened with STGM_SHARE_EXCLUSIVE,
// whatever the root allows.
constexpr DWORD kRead = STGM_READ | STGM_SHARE_EXCLUSIVE;

// STGM_CREATE is added to the mode, so a file already under that name is replaced. A failure is
// only recorded, because the ASSERT macros need a function returning void; the caller then gets
// whatever root the call left, which may be null.
CComPtr<IStorage> NewFile(const std::u16string& path, DWORD mode = STGM_READWRITE | STGM_SHARE_EXCLUSIVE) {
  CComPtr<IStorage> root;
  EXPECT_EQ(StgCreateDocfile(path.c_str(), mode | STGM_CREATE, 0, &root), S_OK);
  return root;
}

// Makes no check of its own: the root is null when the open fails, and the reason reaches only a
// caller that passes hr. A caller that drops the returned pointer closes the file again at the end
// of that statement.
CComPtr<IStorage> OpenFile(const std::u16string& path, DWORD mode, HRESULT* hr = nullptr) {
  CComPtr<IStorage> root;
  HRESULT r = StgOpenStorage(path.c_str(), nullptr, mode, nullptr, 0, &root);
  if (hr) *hr = r;
  return root;
}

TEST(Storage, NamesAreCheckedAndMatchedRegardlessOfCase) {
  ScratchDir dir;
  auto root = NewFile(dir.Path16("n.cfb"));
  struct Case {
    const char16_t* name;
    HRESULT expected;
  } cases[] = {
      {u"", STG_E_INVALIDNAME},           {u"a/b", STG_E_INVALIDNAME},
      {u"a\\b", STG_E_INVALIDNAME},       {u"a:b", STG_E_INVALIDNAME},
      {u"a!b", STG_E_INVALIDNAME},        {u"0123456789012345678901234567890", S_OK},
      {u"01234567890123456789012345678901", STG_E_INVALIDNAME},
      {nullptr, STG_E_INVALIDPOINTER},    {u"\x05Props", S_OK},
  };
  for (const Case& c : cases) {
    CComPtr<IStream> s;
    EXPECT_EQ(root->CreateStream(c.name, kRW, 0, 0, &s), c.expected);
  }
  ASSERT_EQ(WriteStream(root, u"Stra\u00dfe \u00e4\u03c3", Pattern(5, 1)), S_OK);
  EXPECT_EQ(ReadStream(root, u"STRA\u00dfE \u00c4\u03a3"), Pattern(5, 1));
  CComPtr<IStream> again;
  EXPECT_EQ(root->CreateStream(u"stra\u00dfe \u00c4\u03c3", kRW, 0, 0, &again), STG_E_FILEALREADYEXISTS);
  CComPtr<IStorage> storage;
  EXPECT_EQ(root->CreateStorage(u"STRA\u00dfE \u00e4\u03c3", kRW, 0, 0, &storage), STG_E_FILEALREADYEXISTS);
  // With STGM_CREATE the name clash becomes a replacement, even across kinds: the new storage
  // takes the place of the stream, which can then no longer be opened.
  EXPECT_EQ(root->CreateStorage(u"STRA\u00dfE \u00e4\u03c3", kRW | STGM_CREATE, 0, 0, &storage), S_OK);
  CComPtr<IStream> gone;
  EXPECT_EQ(root->OpenStream(u"Stra\u00dfe \u00e4\u03c3", nullptr, kRW, 0, &gone), STG_E_FILENOTFOUND);
  // Streams are opened exclusively, as the platform requires.
  EXPECT_EQ(root->OpenStream(u"\x05Props", nullptr, STGM_READ | STGM_SHARE_DENY_NONE, 0, &gone), STG_E_INVALIDFLAG);
}

// Directory order puts shorter names first and compares upper-cased characters only among names of
// equal length. So "B" comes before "a2", "Zz" comes before "ccc", and within length two the order
// is A2, BB, ZZ; a plain character comparison would have put "Zz" before "a2".
TEST(Storage, EnumeratesInDirectoryOrderAndSkipsOnlyWhatExists) {
  ScratchDir dir;
  auto root = NewFile(dir.Path16("e.cfb"));
  for (const char16_t* name : {u"bb", u"A", u"ccc", u"a2", u"B"}) ASSERT_EQ(WriteStream(root, name, {}), S_OK);
  CComPtr<IStorage> sub;
  ASSERT_EQ(root->CreateStorage(u"Zz", kRW, 0, 0, &sub), S_OK);
  std::vector<std::u16string> expected{u"A", u"B", u"a2", u"bb", u"Zz/", u"ccc"};
  EXPECT_EQ(List(root), expected);
  ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
  sub.Release();
  root.Release();
  root = OpenFile(dir.Path16("e.cfb"), kRead);
  EXPECT_EQ(List(root), expected);

  CComPtr<IEnumSTATSTG> e;
  ASSERT_EQ(root->EnumElements(0, nullptr, 0, &e), S_OK);
  // There are six elements, so skipping six succeeds and just reaches the end, while skipping
  // seven from the start runs past it and answers S_FALSE.
  EXPECT_EQ(e->Skip(6), S_OK);
  EXPECT_EQ(e->Reset(), S_OK);
  EXPECT_EQ(e->Skip(7), S_FALSE);
  EXPECT_EQ(e->Reset(), S_OK);
  EXPECT_EQ(e->Skip(4), S_OK);
  CComPtr<IEnumSTATSTG> clone;
  // The clone takes over the position, not just the storage: after four skipped elements only "Zz"
  // and "ccc" remain, so a request for three fetches two and answers S_FALSE.
  ASSERT_EQ(e->Clone(&clone), S_OK);
  STATSTG st[3];
  ULONG fetched = 0;
  EXPECT_EQ(clone->Next(3, st, &fetched), S_FALSE);
  ASSERT_EQ(fetched, 2u);
  EXPECT_EQ(std::u16string(st[0].pwcsName), u"Zz");
  EXPECT_EQ(st[0].type, STGTY_STORAGE);
  EXPECT_EQ(std::u16string(st[1].pwcsName), u"ccc");
  // The caller owns the returned names. Only the first fetched entries hold one, so the loop must
  // not run over the whole array.
  for (ULONG i = 0; i < fetched; ++i) CoTaskMemFree(st[i].pwcsName);
}

TEST(Storage, TransactedChangesReachTheFileOnlyOnCommitAndRevertDropsThem) {
  ScratchDir dir;
  auto path = dir.Path16("t.cfb");
  auto writer = NewFile(path, STGM_TRANSACTED | STGM_READWRITE | STGM_SHARE_DENY_WRITE);
  ASSERT_EQ(WriteStream(writer, u"first", Pattern(5000, 1)), S_OK);
  // Opens before the first commit, so creation alone must already have left a valid, empty
  // compound file. The writer denies only other writers, which lets this reader in.
  auto reader = OpenFile(path, STGM_TRANSACTED | STGM_READ | STGM_SHARE_DENY_NONE);
  ASSERT_TRUE(reader);
  EXPECT_TRUE(List(reader).empty());
  ASSERT_EQ(writer->Commit(STGC_DEFAULT), S_OK);
  // The reader opened earlier sees the commit without being reopened, although it is transacted
  // itself.
  EXPECT_EQ(ReadStream(reader, u"first"), Pattern(5000, 1));

  ASSERT_EQ(writer->DestroyElement(u"first"), S_OK);
  ASSERT_EQ(WriteStream(writer, u"second", Pattern(10, 2)), S_OK);
  EXPECT_EQ(List(reader), std::vector<std::u16string>{u"first"});
  ASSERT_EQ(writer->Revert(), S_OK);
  EXPECT_EQ(List(writer), std::vector<std::u16string>{u"first"});
  EXPECT_EQ(ReadStream(writer, u"first"), Pattern(5000, 1));

  // Released without a commit: nothing of it stays.
  ASSERT_EQ(WriteStream(writer, u"third", Pattern(10, 3)), S_OK);
  writer.Release();
  EXPECT_EQ(List(reader), std::vector<std::u16string>{u"first"});
}

TEST(Storage, RevertBringsBackADestroyedStorageWithEverythingBelowIt) {
  ScratchDir dir;
  auto root = NewFile(dir.Path16("r.cfb"), STGM_TRANSACTED | kRW);
  {
    // Both handles go at the end of this block, so that Outer and Inner can be opened again later
    // instead of being refused as already open.
    CComPtr<IStorage> outer, inner;
    ASSERT_EQ(root->CreateStorage(u"Outer", kRW, 0, 0, &outer), S_OK);
    ASSERT_EQ(outer->CreateStorage(u"Inner", kRW, 0, 0, &inner), S_OK);
    ASSERT_EQ(WriteStream(inner, u"Data", Pattern(300, 1)), S_OK);
  }
  ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
  const std::string committed = Listing(root);
  ASSERT_EQ(root->DestroyElement(u"Outer"), S_OK);
  ASSERT_EQ(root->Revert(), S_OK);
  EXPECT_EQ(Listing(root), committed);
}

// No test step here calls Commit: closing the root is what writes the file, so each round starts
// from what the previous one left on disk.
TEST(Storage, DirectModeWritesOnReleaseAndDestroyedSectorsAreReused) {
  ScratchDir dir;
  auto path = dir.Path16("d.cfb");
  std::uintmax_t full = 0;
  {
    auto root = NewFile(path);
    CComPtr<IStorage> sub;
    ASSERT_EQ(root->CreateStorage(u"Sub", kRW, 0, 0, &sub), S_OK);
    ASSERT_EQ(WriteStream(sub, u"big", Pattern(300000, 1)), S_OK);
    ASSERT_EQ(WriteStream(sub, u"small", Pattern(300, 1)), S_OK);
  }
  full = std::filesystem::file_size(dir.Path("d.cfb"));
  // The big stream takes 586 sectors of 512 bytes. If freed sectors were not reused, the first
  // file and four rewrites would add up to about five generations, far above the limit checked at
  // the end. The rounds write patterns 2 to 5, so pattern 5 must be the one that remains.
  for (int round = 0; round < 4; ++round) {
    auto root = OpenFile(path, STGM_READWRITE | STGM_SHARE_EXCLUSIVE);
    ASSERT_TRUE(root);
    ASSERT_EQ(root->DestroyElement(u"Sub"), S_OK);
    // The removal shows at once through the same root, before anything is written to the file.
    EXPECT_EQ(root->DestroyElement(u"Sub"), STG_E_FILENOTFOUND);
    CComPtr<IStorage> sub;
    ASSERT_EQ(root->CreateStorage(u"Sub", kRW, 0, 0, &sub), S_OK);
    ASSERT_EQ(WriteStream(sub, u"big", Pattern(300000, 2 + round)), S_OK);
  }
  auto root = OpenFile(path, kRead);
  CComPtr<IStorage> sub;
  ASSERT_EQ(root->OpenStorage(u"Sub", nullptr, kRead, nullptr, 0, &sub), S_OK);
  EXPECT_EQ(ReadStream(sub, u"big"), Pattern(300000, 5));
  EXPECT_EQ(List(sub), std::vector<std::u16string>{u"big"});
  // Each commit writes new sectors beside the old ones, then frees the old:
  // the file never holds more than two generations.
  EXPECT_LE(std::filesystem::file_size(dir.Path("d.cfb")), 2 * full + 16 * 512);
}

TEST(Storage, OpenElementsAreExclusiveAndDestroyedOnesAreReverted) {
  ScratchDir dir;
  auto root = NewFile(dir.Path16("x.cfb"));
  CComPtr<IStream> s;
  ASSERT_EQ(root->CreateStream(u"S", kRW, 0, 0, &s), S_OK);
  CComPtr<IStream> second;
  EXPECT_EQ(root->OpenStream(u"S", nullptr, kRW, 0, &second), STG_E_ACCESSDENIED);
  CComPtr<IStorage> child, child2;
  ASSERT_EQ(root->CreateStorage(u"C", kRW, 0, 0, &child), S_OK);
  EXPECT_EQ(root->OpenStorage(u"C", nullptr, kRW, nullptr, 0, &child2), STG_E_ACCESSDENIED);
  CComPtr<IStream> inner;
  ASSERT_EQ(child->CreateStream(u"in", kRW, 0, 0, &inner), S_OK);

  ASSERT_EQ(root->DestroyElement(u"S"), S_OK);
  // Destroying a storage also cuts off objects open below it: inner was never destroyed by name,
  // yet its writes fail as reverted, and so do calls on child itself. The pointers stay valid to
  // call and release.
  ASSERT_EQ(root->DestroyElement(u"C"), S_OK);
  EXPECT_EQ(s->Write("x", 1, nullptr), STG_E_REVERTED);
  EXPECT_EQ(inner->Write("x", 1, nullptr), STG_E_REVERTED);
  CComPtr<IStream> more;
  EXPECT_EQ(child->CreateStream(u"more", kRW, 0, 0, &more), STG_E_REVERTED);
  // A clone keeps the element open after the stream that made it is gone.
  CComPtr<IStream> t, clone, third;
  ASSERT_EQ(root->CreateStream(u"T", kRW, 0, 0, &t), S_OK);
  ASSERT_EQ(t->Clone(&clone), S_OK);
  t.Release();
  EXPECT_EQ(root->OpenStream(u"T", nullptr, kRW, 0, &third), STG_E_ACCESSDENIED);
  clone.Release();
  EXPECT_EQ(root->OpenStream(u"T", nullptr, kRW, 0, &third), S_OK);
}

TEST(Storage, ReadOnlyRootReadsThroughWritableChildrenButRefusesTheirWrites) {
  ScratchDir dir;
  auto path = dir.Path16("ro.cfb");
  {
    auto root = NewFile(path);
    CComPtr<IStorage> child;
    ASSERT_EQ(root->CreateStorage(u"C", kRW, 0, 0, &child), S_OK);
    ASSERT_EQ(WriteStream(child, u"s", Pattern(100, 1)), S_OK);
  }
  // Taken after the block above has released its root, since that release is what writes the file.
  // Any write by the read-only session would show in the time or the size.
  auto before = std::filesystem::last_write_time(dir.Path("ro.cfb"));
  auto size = std::filesystem::file_size(dir.Path("ro.cfb"));
  {
    auto root = OpenFile(path, STGM_READ | STGM_SHARE_DENY_WRITE);
    ASSERT_TRUE(root);
    CComPtr<IStorage> child;
    // Asking for write access on a child succeeds under a read-only root; the refusal comes later,
    // at each call that would change something.
    ASSERT_EQ(root->OpenStorage(u"C", nullptr, kRW, nullptr, 0, &child), S_OK);
    CComPtr<IStream> s;
    ASSERT_EQ(child->OpenStream(u"s", nullptr, kRW, 0, &s), S_OK);
    BYTE buf[100];
    ULONG n = 0;
    ASSERT_EQ(s->Read(buf, sizeof buf, &n), S_OK);
    EXPECT_EQ(std::vector<BYTE>(buf, buf + n), Pattern(100, 1));
    EXPECT_EQ(s->Write("x", 1, &n), STG_E_ACCESSDENIED);
    ULARGE_INTEGER zero{};
    EXPECT_EQ(s->SetSize(zero), STG_E_ACCESSDENIED);
    CComPtr<IStream> created;
    EXPECT_EQ(child->CreateStream(u"new", kRW, 0, 0, &created), STG_E_ACCESSDENIED);
    EXPECT_EQ(child->SetClass(CLSID{1}), STG_E_ACCESSDENIED);
    EXPECT_EQ(root->DestroyElement(u"C"), STG_E_ACCESSDENIED);
    // With nothing to write, a commit on a read-only root succeeds and must leave the file
    // untouched.
    EXPECT_EQ(root->Commit(STGC_DEFAULT), S_OK);
  }
  EXPECT_EQ(std::filesystem::last_write_time(dir.Path("ro.cfb")), before);
  EXPECT_EQ(std::filesystem::file_size(dir.Path("ro.cfb")), size);
}

TEST(Storage, ShareModesHoldBetweenRootsAndBetweenProcesses) {
  ScratchDir dir;
  auto path = dir.Path16("share.cfb");
  // Released straight away, so that no share mode of the creating root is left to disturb the
  // cases.
  NewFile(path).Release();
  constexpr DWORD kT = STGM_TRANSACTED;
  // Sharing is checked in both directions: the second open fails if the first denies the access it
  // wants, or if it denies an access the first already has. A reader that denies nothing thus
  // still blocks a later exclusive reader, but not a later writer that denies only writing.
  struct Case {
    DWORD first, second;
    HRESULT expected;
  } cases[] = {
      {kT | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, STGM_READ | STGM_SHARE_DENY_NONE, STG_E_SHAREVIOLATION},
      {kT | STGM_READWRITE | STGM_SHARE_DENY_WRITE, kT | STGM_READ | STGM_SHARE_DENY_NONE, S_OK},
      {kT | STGM_READWRITE | STGM_SHARE_DENY_WRITE, kT | STGM_READWRITE | STGM_SHARE_DENY_NONE, STG_E_SHAREVIOLATION},
      {kT | STGM_READ | STGM_SHARE_DENY_NONE, kT | STGM_READWRITE | STGM_SHARE_DENY_WRITE, S_OK},
      {kT | STGM_READ | STGM_SHARE_DENY_WRITE, kT | STGM_READWRITE | STGM_SHARE_DENY_NONE, STG_E_SHAREVIOLATION},
      {kT | STGM_READ | STGM_SHARE_DENY_NONE, kT | STGM_READ | STGM_SHARE_EXCLUSIVE, STG_E_SHAREVIOLATION},
      {kT | STGM_READ | STGM_SHARE_DENY_WRITE, STGM_READ | STGM_SHARE_DENY_WRITE, S_OK},
  };
  for (const Case& c : cases) {
    HRESULT hr;
    auto first = OpenFile(path, c.first, &hr);
    ASSERT_EQ(hr, S_OK);
    HRESULT same_process;
    // The returned root is dropped at once, so a successful open here no longer counts when the
    // other process tries; first stays open through both attempts.
    OpenFile(path, c.second, &same_process);
    EXPECT_EQ(same_process, c.expected) << std::hex << c.first << " then " << c.second;
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    // The child reports through its exit status, since test failures recorded in its copy of
    // memory would be lost. Leaving by _exit skips destructors, so the copies of first and dir are
    // not torn down a second time.
    if (pid == 0) {
      IStorage* other = nullptr;
      HRESULT r = StgOpenStorage(path.c_str(), nullptr, c.second, nullptr, 0, &other);
      ::_exit(r == c.expected ? 0 : 1);
    }
    int status = 0;
    // Waiting also ensures that the other process has ended, and its open with it, before the next
    // case starts. A child killed by a signal counts as a failure.
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << std::hex << c.first << " then " << c.second;
  }
}

TEST(Storage, CopyToMergesAndLeavesOutExcludedNamesAndMoveRemovesTheSource) {
  ScratchDir dir;
  auto src = NewFile(dir.Path16("src.cfb"));
  auto dst = NewFile(dir.Path16("dst.cfb"));
  const CLSID kClass = {0x1, 0x2, 0x3, {4, 5, 6, 7, 8, 9, 10, 11}};
  ASSERT_EQ(src->SetClass(kClass), S_OK);
  {
    CComPtr<IStorage> a, b;
    ASSERT_EQ(src->CreateStorage(u"A", kRW, 0, 0, &a), S_OK);
    ASSERT_EQ(a->SetClass(kClass), S_OK);
    ASSERT_EQ(WriteStream(a, u"one", Pattern(10, 1)), S_OK);
    ASSERT_EQ(WriteStream(src, u"skip", Pattern(10, 2)), S_OK);
    ASSERT_EQ(WriteStream(src, u"keep", Pattern(6000, 3)), S_OK);
    ASSERT_EQ(dst->CreateStorage(u"A", kRW, 0, 0, &b), S_OK);
    ASSERT_EQ(WriteStream(b, u"two", Pattern(10, 4)), S_OK);
    ASSERT_EQ(WriteStream(dst, u"keep", Pattern(3, 9)), S_OK);
  }
  OLECHAR skip[] = u"SKIP";
  // The exclusion list ends with a null pointer, and its names match regardless of case, so "SKIP"
  // keeps out "skip".
  LPOLESTR snb[] = {skip, nullptr};
  // Storages present on both sides are merged, while streams are replaced: A ends up with "one"
  // and "two", but "keep" changes from 3 bytes to the 6000 of the source. Classes are copied too,
  // for the root and for A.
  ASSERT_EQ(src->CopyTo(0, nullptr, snb, dst), S_OK);
  EXPECT_EQ(List(dst), (std::vector<std::u16string>{u"A/", u"keep"}));
  EXPECT_EQ(ReadStream(dst, u"keep"), Pattern(6000, 3));
  CLSID clsid{};
  ReadClassStg(dst, &clsid);
  EXPECT_EQ(clsid, kClass);
  {
    CComPtr<IStorage> a;
    ASSERT_EQ(dst->OpenStorage(u"A", nullptr, kRW, nullptr, 0, &a), S_OK);
    EXPECT_EQ(List(a), (std::vector<std::u16string>{u"one", u"two"}));
    ReadClassStg(a, &clsid);
    EXPECT_EQ(clsid, kClass);
    // Into its own subtree: refused.
    EXPECT_EQ(dst->CopyTo(0, nullptr, nullptr, a), STG_E_ACCESSDENIED);
  }
  ASSERT_EQ(src->MoveElementTo(u"A", dst, u"Moved", STGMOVE_MOVE), S_OK);
  // "skip" was only left out of the copy, so it is still in the source; the move took away A
  // alone.
  EXPECT_EQ(List(src), (std::vector<std::u16string>{u"keep", u"skip"}));
  EXPECT_EQ(List(dst), (std::vector<std::u16string>{u"A/", u"keep", u"Moved/"}));
}

TEST(Storage, CompoundFilesOnByteArraysInMemory) {
  CComPtr<ILockBytes> bytes;
  // A null handle asks for a fresh memory block, and TRUE has it freed with the last reference.
  // The array outlives the roots opened over it, which lets the test close one root and read the
  // data through another.
  ASSERT_EQ(CreateILockBytesOnHGlobal(nullptr, TRUE, &bytes), S_OK);
  EXPECT_EQ(StgIsStorageILockBytes(bytes), S_FALSE);
  {
    CComPtr<IStorage> root;
    ASSERT_EQ(StgCreateDocfileOnILockBytes(bytes, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, &root), S_OK);
    ASSERT_EQ(WriteStream(root, u"s", Pattern(9000, 1)), S_OK);
    STATSTG st{};
    ASSERT_EQ(root->Stat(&st, STATFLAG_DEFAULT), S_OK);
    EXPECT_EQ(st.pwcsName, nullptr);  // a root in memory has no name
    ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
  }
  EXPECT_EQ(StgIsStorageILockBytes(bytes), S_OK);
  CComPtr<IStorage> root;
  ASSERT_EQ(StgOpenStorageOnILockBytes(bytes, nullptr, kRead, nullptr, 0, &root), S_OK);
  EXPECT_EQ(ReadStream(root, u"s"), Pattern(9000, 1));
}

TEST(Storage, StorageFileTestAndClassStreams) {
  ScratchDir dir;
  NewFile(dir.Path16("yes.cfb")).Release();
  std::filesystem::create_directories(dir.Path("folder"));
  { std::ofstream(dir.Path("no.txt")) << "plain text, no signature"; }
  EXPECT_EQ(StgIsStorageFile(dir.Path16("yes.cfb").c_str()), S_OK);
  EXPECT_EQ(StgIsStorageFile(dir.Path16("no.txt").c_str()), S_FALSE);
  EXPECT_EQ(StgIsStorageFile(dir.Path16("missing.cfb").c_str()), STG_E_FILENOTFOUND);
  HRESULT hr;
  // An existing file that is not a compound file answers STG_E_FILEALREADYEXISTS on opening,
  // whereas StgIsStorageFile reports the same file with S_FALSE.
  OpenFile(dir.Path16("no.txt"), kRead, &hr);
  EXPECT_EQ(hr, STG_E_FILEALREADYEXISTS);
  OpenFile(dir.Path16("missing.cfb"), kRead, &hr);
  EXPECT_EQ(hr, STG_E_FILENOTFOUND);
  CComPtr<IStorage> root;
  // Without STGM_CREATE an existing file is refused rather than replaced.
  EXPECT_EQ(StgCreateDocfile(dir.Path16("yes.cfb").c_str(), STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, &root),
            STG_E_FILEALREADYEXISTS);

  auto file = NewFile(dir.Path16("cls.cfb"));
  CComPtr<IStream> s;
  ASSERT_EQ(file->CreateStream(u"c", kRW, 0, 0, &s), S_OK);
  const CLSID kClass = {0x01020304, 0x0506, 0x0708, {9, 10, 11, 12, 13, 14, 15, 16}};
  ASSERT_EQ(WriteClassStm(s, kClass), S_OK);
  LARGE_INTEGER zero{};
  ASSERT_EQ(s->Seek(zero, STREAM_SEEK_SET, nullptr), S_OK);
  BYTE raw[16];
  ASSERT_EQ(s->Read(raw, 16, nullptr), S_OK);
  // The first three fields are stored low byte first, so 0x01020304 begins with 4. The last eight
  // bytes are stored in order, which puts 9 at offset 8.
  EXPECT_EQ(raw[0], 4);  // little-endian first field
  EXPECT_EQ(raw[8], 9);
  // The raw read left the position at 16, and ReadClassStm reads from the current position, so the
  // stream must be rewound again.
  ASSERT_EQ(s->Seek(zero, STREAM_SEEK_SET, nullptr), S_OK);
  CLSID back{};
  ASSERT_EQ(ReadClassStm(s, &back), S_OK);
  EXPECT_EQ(back, kClass);
}

}  // namespace
}  // namespace kelo::stg::testing
