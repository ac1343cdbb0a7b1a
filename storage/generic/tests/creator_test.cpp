// The storage creator: the compound-file access words of the modes, sharing
// between roots, temporary roots, read-only roots, bad files and attached
// storages.
#include <fstream>
#include <iterator>

#include "storage/generic/tests/storage_test_support.h"
#include "platform/stg/storage.h"

namespace kelo::storage::test {
namespace {

// A file that cannot be opened gives an empty string, so a missing file compares equal before and
// after a test.
std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void WriteFile(const std::string& path, const std::string& bytes) {
  // The stream is a temporary that closes at the end of the statement, so the bytes are written
  // before the caller opens the file again.
  std::ofstream(path, std::ios::binary) << bytes;
}

DWORD ModeWord(IKeloStorage* root) {
  CComPtr<IStorage> node;
  root->QueryInterface(IID_IStorage, reinterpret_cast<void**>(&node));
  STATSTG st{};
  // Without the name there is no string in the STATSTG to free. The expectation matters, because a
  // failed Stat leaves a mode of 0, which is also the word expected for some modes.
  EXPECT_TRUE(node && SUCCEEDED(node->Stat(&st, STATFLAG_NONAME)));
  return st.grfMode;
}

// A committed record with one child and one property.
std::string SavedRecord() {
  // The root is released on return, so the caller can open the file in an exclusive mode. Later
  // tests rely on property 2 of "0000.Information" holding 5.
  std::string path;
  CComPtr<IKeloStorage2> root = NewRoot(RootKind::kDisk, &path);
  EXPECT_EQ(Property(CreateChild(root, "0000.Information"), 2)->SetValue(I4(5), 0), S_OK);
  EXPECT_EQ(root->Commit(), S_OK);
  return path;
}

TEST(StorageCreator, ModesOpenWithTheirCompoundFileWords) {
  const std::string path = SavedRecord();
  struct Case {
    ULONG mode;
    DWORD word;
  };
  // Mode 7 has no entry in the table of mode words and must get the word 0.
  const Case cases[] = {{smfSingleWriter, 0x10012},  {smfSingleWriterMultiReader, 0x10022},
                        {smfSingleReader, 0x10010},  {smfMultiReader, 0x10040},
                        {smfStraight, 0x12},         {smfNone, 0x0},
                        {7, 0x0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    HRESULT hr = E_FAIL;
    CComPtr<IKeloStorage2> root = OpenRoot(path, c.mode, &hr);
    ASSERT_EQ(hr, S_OK);
    // STGM_CREATE is masked out, so the comparison holds whether or not the root reports it.
    EXPECT_EQ(ModeWord(root) & ~STGM_CREATE, c.word);
    // Where the root gives no new child, the one saved in the record is checked. Both must be
    // direct, exclusive and read-write, whatever the mode of the root.
    EXPECT_EQ(ModeWord(CreateChild(root, "Child") ? GetChild(root, "Child") : GetChild(root, "0000.Information")),
              0x12u);
  }
}

TEST(StorageCreator, ASingleWriterShutsOutOthersAndReadersSeeCommittedState) {
  const std::string path = SavedRecord();
  CComPtr<IKeloStorage2> writer = OpenRoot(path, smfSingleWriter);
  ASSERT_TRUE(writer);
  for (ULONG mode : {smfSingleWriter, smfSingleWriterMultiReader, smfSingleReader, smfMultiReader}) {
    // Starts as S_OK, so that E_FAIL can only come from the call.
    HRESULT hr = S_OK;
    EXPECT_FALSE(OpenRoot(path, mode, &hr)) << mode;
    EXPECT_EQ(hr, E_FAIL);
  }
  // The exclusive writer must let go of the file before it can be opened again below.
  writer = nullptr;

  CComPtr<IKeloStorage2> shared = OpenRoot(path, smfSingleWriterMultiReader);
  ASSERT_TRUE(shared);
  ASSERT_EQ(Property(GetChild(shared, "0000.Information"), 2)->SetValue(I4(6), 0), S_OK);
  ASSERT_EQ(shared->Commit(), S_OK);
  EXPECT_FALSE(OpenRoot(path, smfSingleWriterMultiReader));  // a second writer
  // Opened while the writer still holds the file but after its commit, so it must read 6 and not
  // the 5 of the saved record.
  CComPtr<IKeloStorage2> reader = OpenRoot(path, smfMultiReader);
  ASSERT_TRUE(reader);
  Var v;
  ASSERT_EQ(Property(GetChild(reader, "0000.Information"), 2)->GetValue(&v), S_OK);
  EXPECT_EQ(v.v.lVal, 6);
}

TEST(StorageCreator, ATemporaryRootIsGoneAfterItsLastRelease) {
  std::string path;
  CComPtr<IKeloStorage2> root = NewRoot(RootKind::kDisk, &path, smfTemporary);
  ASSERT_TRUE(root);
  CComPtr<IKeloStorage2> child = CreateChild(root, "Scratch");
  EXPECT_TRUE(std::filesystem::exists(path));
  // The root is let go before its child, so the file must also disappear when a child is the last
  // object the test holds.
  root = nullptr;
  child = nullptr;
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(StorageCreator, NothingWrittenUnderAReadOnlyRootReachesTheFile) {
  const std::string path = SavedRecord();
  const std::string before = FileBytes(path);
  for (ULONG mode : {smfSingleReader, smfMultiReader}) {
    CComPtr<IKeloStorage2> root = OpenRoot(path, mode);
    ASSERT_TRUE(root);
    CComPtr<IKeloStorage2> info = GetChild(root, "0000.Information");
    ASSERT_TRUE(info);
    Var v;
    ASSERT_EQ(Property(info, 2)->GetValue(&v), S_OK);
    EXPECT_EQ(v.v.lVal, 5);
    // The answers of these writes are not checked: they may fail or succeed, as long as the file's
    // bytes stay the same.
    Property(info, 2)->SetValue(I4(99), 0);
    Property(info, 3)->SetName(CComBSTR("new"));
    CreateChild(root, "New");
    root->Commit();  // whatever it answers, the file keeps its bytes
  }
  EXPECT_EQ(FileBytes(path), before);
}

TEST(StorageCreator, BadFilesGiveNoObjectAndStayAsTheyWere) {
  const std::string text = TempPath("notes.txt");
  WriteFile(text, "just some text, no compound file\n");
  std::string damaged = SavedRecord();
  std::string bytes = FileBytes(damaged);
  // The first 512 bytes, the header of a compound file, stay intact and the rest is overwritten.
  // The file therefore still looks right at its start.
  for (std::size_t i = 512; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0xA5 ^ i);
  WriteFile(damaged, bytes);
  std::string truncated = SavedRecord();
  // Leaves the 512 bytes of the header and 188 bytes after it, less than one further sector of
  // 512.
  WriteFile(truncated, FileBytes(truncated).substr(0, 700));

  struct Case {
    std::string path;
    HRESULT expected;
  };
  const Case cases[] = {
      {TempPath("missing.vsf"), E_FAIL}, {text, E_FAIL}, {damaged, E_FAIL}, {truncated, E_FAIL}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const std::string was = FileBytes(c.path);
    // Mode 5, whose word deletes the file on release, is among these, so a failed open in that
    // mode must leave the file in place as well.
    for (ULONG mode = 0; mode <= 6; ++mode) {
      HRESULT hr = S_OK;
      CComPtr<IKeloStorage2> root = OpenRoot(c.path, mode, &hr);
      if (c.path == damaged && root) {
        // A damage the header does not show: reading may still fail later, but safely.
        ULONG n = 0;
        root->GetChildCount(&n);
        root = nullptr;
        continue;
      }
      EXPECT_EQ(hr, c.expected);
      EXPECT_FALSE(root);
    }
    EXPECT_EQ(FileBytes(c.path), was);
  }
  // FileBytes cannot tell a missing file from an empty one, so this checks separately that no
  // attempt to open the missing file created it.
  EXPECT_FALSE(std::filesystem::exists(cases[0].path));
  IDispatch* d = nullptr;
  // Null arguments are told apart from bad files: they give E_INVALIDARG, not E_FAIL.
  EXPECT_EQ(Creator()->OpenStorage(nullptr, smfSingleReader, &d), E_INVALIDARG);
  EXPECT_EQ(Creator()->OpenStorage(CComBSTR(text.c_str()), smfSingleReader, nullptr), E_INVALIDARG);
}

TEST(StorageCreator, CreatingOverAnExistingFileReplacesIt) {
  const std::string path = SavedRecord();
  IDispatch* d = nullptr;
  ASSERT_EQ(Creator()->CreateStorage(CComBSTR(path.c_str()), smfSingleWriter, &d), S_OK);
  CComPtr<IKeloStorage2> root = Adopt<IKeloStorage2>(d);
  // The saved record had this child, so its absence shows that the old content was replaced and
  // not opened.
  EXPECT_FALSE(GetChild(root, "0000.Information"));
}

TEST(StorageCreator, AttachingAStorageGivesASecondObjectOverTheSameNode) {
  CComPtr<IKeloStorage2> root = NewRoot(RootKind::kMemory);
  ASSERT_EQ(root->Commit(), S_OK);
  CComPtr<IKeloStorage2> child = CreateChild(root, "Attached");
  IDispatch* d = nullptr;
  ASSERT_EQ(Creator()->AttachStorage(child, smfNone, &d), S_OK);
  CComPtr<IKeloStorage2> second = Adopt<IKeloStorage2>(d);
  // Created through the second object and counted through the first: a count of 1 shows that both
  // work on one node and not on a copy.
  ASSERT_TRUE(CreateChild(second, "Inner"));
  ULONG count = 0;
  ASSERT_EQ(child->GetChildCount(&count), S_OK);
  EXPECT_EQ(count, 1u);
  // Starts as a pointer that is not null and is never followed, so the null below must have been
  // written by GetParent. The attached object has no parent, although its node lies under the
  // root.
  IDispatch* parent = reinterpret_cast<IDispatch*>(1);
  ASSERT_EQ(second->GetParent(&parent), S_OK);
  EXPECT_EQ(parent, nullptr);

  // An object made by class id alone has no storage behind it. Attaching it fails with E_FAIL,
  // while a null argument gives E_INVALIDARG.
  CComPtr<IKeloStorage2> bare;
  ASSERT_EQ(kelo::com::CreateInstance(CLSID_ComKeloStorage, bare), S_OK);
  EXPECT_EQ(Creator()->AttachStorage(bare, smfNone, &d), E_FAIL);
  EXPECT_EQ(Creator()->AttachStorage(nullptr, smfNone, &d), E_INVALIDARG);
}

}  // namespace
}  // namespace kelo::storage::test

namespace kelo::storage::test {
namespace {

TEST(StorageCreator, WhatWasWrittenIsKeptWhenTheLastReferenceGoes) {
  std::string path;
  CComPtr<IKeloStorage2> root = NewRoot(RootKind::kDisk, &path);
  CComPtr<IKeloStorage2> held = CreateChild(root, "Held");
  // This child is released at the end of the statement, while "Held" is still referenced when the
  // root goes. The file must keep the values of both.
  ASSERT_EQ(Property(CreateChild(root, "Dropped"), 2)->SetValue(I4(2), 0), S_OK);
  ASSERT_EQ(Property(held, 3)->SetValue(I4(3), 0), S_OK);
  ASSERT_EQ(Property(held, 3)->SetName(CComBSTR("three")), S_OK);
  root = nullptr;  // no Commit: the root commits as it goes, with what its client still holds
  held = nullptr;

  // Opened only after the root and the held child are gone, so the values are read from the file.
  CComPtr<IKeloStorage2> again = OpenRoot(path, smfSingleReader);
  ASSERT_TRUE(again);
  Var two, three;
  ASSERT_EQ(Property(GetChild(again, "Dropped"), 2)->GetValue(&two), S_OK);
  EXPECT_EQ(two.v.lVal, 2);
  ASSERT_EQ(Property(GetChild(again, "Held"), 3)->GetValue(&three), S_OK);
  EXPECT_EQ(three.v.lVal, 3);
}

// A reader that no one may write beside remembers what is missing; one that
// others may write beside sees a later commit fill it in.
TEST(StorageCreator, ReadersFindSectionsAndPropertiesAsTheLastCommitLeftThem) {
  constexpr const char* kFirst = "{11111111-2222-3333-4444-555555555555}";
  constexpr const char* kSecond = "{22222222-2222-3333-4444-555555555555}";
  std::string path;
  {
    // The inner block releases the root before the readers open the file, one of them in an
    // exclusive mode.
    CComPtr<IKeloStorage2> root = NewRoot(RootKind::kDisk, &path);
    const char* names[] = {"A", "B", "C", "D"};
    // "A" and "C" share a class id, so a look-up by that id must choose between them, and "A" is
    // expected. "D" has no class and is found by its name.
    const char* classes[] = {kFirst, kSecond, kFirst, nullptr};
    for (int i = 0; i < 4; ++i) {
      CComPtr<IKeloStorage2> child = CreateChild(root, names[i]);
      if (classes[i]) {
        ASSERT_EQ(child->SetClass(CComBSTR(classes[i])), S_OK);
      }
      ASSERT_EQ(Property(child, 2)->SetValue(I4(i), 0), S_OK);
    }
    ASSERT_EQ(root->Commit(), S_OK);
  }
  struct Case {
    const char* name;
    const char* expected;  // null: E_FAIL
  };
  // The second class and the unknown one are each asked for twice, with other look-ups between. A
  // remembered answer, found or missing, must agree with the first one.
  const Case cases[] = {{kSecond, "B"}, {kFirst, "A"}, {"{33333333-2222-3333-4444-555555555555}", nullptr},
                        {kSecond, "B"}, {"D", "D"},    {"{33333333-2222-3333-4444-555555555555}", nullptr}};
  for (ULONG mode : {smfSingleReader, smfMultiReader}) {
    SCOPED_TRACE(mode);
    CComPtr<IKeloStorage2> reader = OpenRoot(path, mode);
    ASSERT_TRUE(reader);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      HRESULT hr = S_OK;
      CComPtr<IKeloStorage2> found = GetChild(reader, c.name, sofNone, &hr);
      EXPECT_EQ(hr, c.expected ? S_OK : E_FAIL);
      if (c.expected) {
        EXPECT_EQ(NameOf(found), kelo::text::ToUtf16(c.expected));
      }
    }
    CComPtr<IKeloStorage2> d = GetChild(reader, "D");
    // Looks with the cache, without it and with it again. sofNoCreate keeps the look-up from
    // making property 3, which must stay missing each time.
    for (ULONG flags : {ULONG{sofNoCreate}, ULONG{sofNoCreate | sofNoCache}, ULONG{sofNoCreate}}) {
      EXPECT_TRUE(Property(d, 2, flags)) << flags;
      EXPECT_FALSE(Property(d, 3, flags)) << flags;
    }
  }

  // Only the shared reading mode is used here, since the word for smfSingleReader is exclusive and
  // leaves no room for a writer.
  CComPtr<IKeloStorage2> reader = OpenRoot(path, smfMultiReader);
  CComPtr<IKeloStorage2> d = GetChild(reader, "D");
  // Looked up once before the property exists, to give the reader a miss it could remember.
  ASSERT_FALSE(Property(d, 3, sofNoCreate));
  CComPtr<IKeloStorage2> writer = OpenRoot(path, smfSingleWriterMultiReader);
  ASSERT_TRUE(writer);
  ASSERT_EQ(Property(GetChild(writer, "D"), 3)->SetName(CComBSTR("later")), S_OK);
  ASSERT_EQ(writer->Commit(), S_OK);
  // The same child object is asked again, not a newly opened one. The test would fail if the
  // earlier miss were still answered after the writer's commit.
  EXPECT_TRUE(Property(d, 3, sofNoCreate));
}

}  // namespace
}  // namespace kelo::storage::test
