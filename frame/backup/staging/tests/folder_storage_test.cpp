// The staging tree: where AddFile places a source (never outside the
// target), when a second source may replace a first, the storage faces'
// answers, and a folder that is its own enumerator.
#include "frame/backup/staging/folder_storage.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "frame/backup/staging/file_stream.h"
#include "frame/backup/staging/tests/staging_fixture.h"
#include "platform/sys/testing/temp_folder.h"

namespace kelo::backup {
namespace {

namespace fs = std::filesystem;
using kelo::sys::testing::TempFolder;
using testing::PathOf;
using testing::StreamAt;
using testing::StreamPaths;
using testing::TakeName;
using testing::Wide;
using testing::WriteFile;
using Paths = std::vector<std::string>;

// A folder of sources: base/A/B holds files and a list file, A/C and the
// folder's top hold files outside the base.
class StagingTree : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"A/B/f", "A/B/sub/g", "A/B/list.txt", "A/C/f", "C/f", "x", "P/f", "Q/f", "R/f/g"}) {
      if (!fs::exists(sources_ / name)) WriteFile(sources_ / name, name);
    }
  }
  fs::path At(const std::string& name) const { return name.front() == '/' ? fs::path(name) : sources_ / name; }

  TempFolder sources_{"folder_storage"};
  CComPtr<CFolderStorage> root_ = MakeComObject<CFolderStorage>();
};

TEST_F(StagingTree, EverySourceLandsBelowTheTargetAtItsPathFromTheBase) {
  struct Case {
    const char* source;
    const char* base;
    const char* target_folder;
    HRESULT result;
    const char* staged_at;  // the stream's path in the tree when staged
  };
  const Case cases[] = {
      {"A/B/f", "A/B", "", S_OK, "f"},
      {"A/B/sub/g", "A/B", "", S_OK, "sub/g"},
      {"A/B/f", "A/B/list.txt", "", S_OK, "f"},
      {"A/C/f", "A/B", "", S_OK, "C/f"},
      {"x", "A/B", "", S_OK, "x"},
      {"/kelo_staging_absent/deep/f", "A/B", "", S_OK, "kelo_staging_absent/deep/f"},
      {"A/B/../C/f", "A/B", "Backup/2026", S_OK, "Backup/2026/C/f"},
      {"A/C/f", "A/B", "Backup/../Other/", S_OK, "Other/C/f"},
      {"A/B/f", "A/B", "../outside", STG_E_INVALIDNAME, nullptr},
      {"A/B/f", "A/B", "/outside", STG_E_INVALIDNAME, nullptr},
      {"A", "A/B", "", STG_E_INVALIDNAME, nullptr},
      {"A/B", "A/B", "", STG_E_INVALIDNAME, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source + std::string(" from ") + c.base + " into '" + c.target_folder + "'");
    CComPtr<CFolderStorage> root = MakeComObject<CFolderStorage>();
    EXPECT_EQ(root->AddFile(At(c.source), At(c.base), c.target_folder), c.result);
    EXPECT_EQ(StreamPaths(root), c.staged_at ? Paths{c.staged_at} : Paths{});
    if (c.staged_at) {
      EXPECT_EQ(PathOf(StreamAt(root, c.staged_at)), At(c.source).lexically_normal().string());
    }
  }
}

TEST_F(StagingTree, ANamedSourceLandsAtItsNameBelowTheTarget) {
  struct Case {
    const char* name;
    const char* target_folder;
    HRESULT result;
    const char* staged_at;
  };
  const Case cases[] = {
      {"kelo.db", "Database", S_OK, "Database/kelo.db"},
      {"users/kelo.usr", "", S_OK, "users/kelo.usr"},
      {"../../x", "Database", S_OK, "Database/x"},
      {"a/../../x", "", S_OK, "x"},
      {"/etc/x", "", STG_E_INVALIDNAME, nullptr},
      {"..", "Database", STG_E_INVALIDNAME, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CComPtr<CFolderStorage> root = MakeComObject<CFolderStorage>();
    EXPECT_EQ(root->AddFileNamed(At("A/B/f"), c.name, c.target_folder), c.result);
    EXPECT_EQ(StreamPaths(root), c.staged_at ? Paths{c.staged_at} : Paths{});
    if (!c.staged_at) continue;
    STATSTG st;
    ASSERT_EQ(StreamAt(root, c.staged_at)->Stat(&st, STATFLAG_DEFAULT), S_OK);
    EXPECT_EQ(TakeName(st.pwcsName), fs::path(c.staged_at).filename().string());
  }
}

// A second source replaces a first only from the same relative path;
// otherwise it is refused and the first stays where it was.
TEST_F(StagingTree, ASecondSourceReplacesAFirstOnlyFromTheSameRelativePath) {
  struct Staging {
    const char* source;
    const char* base;
  };
  struct Case {
    const char* what;
    Staging first, second;
    HRESULT result;
    Paths staged;
    const char* source_at_f;  // what the stream at the first's path reads
  };
  const Case cases[] = {
      {"the same source again", {"A/B/f", "A/B"}, {"A/B/f", "A/B"}, S_OK, {"f"}, "A/B/f"},
      {"the same relative path from another base", {"P/f", "P"}, {"Q/f", "Q"}, S_OK, {"f"}, "Q/f"},
      {"one and two levels above the base", {"A/C/f", "A/B"}, {"C/f", "A/B"}, STG_E_FILEALREADYEXISTS, {"C/f"},
       "A/C/f"},
      {"a folder through a stream", {"P/f", "P"}, {"R/f/g", "R"}, STG_E_FILEALREADYEXISTS, {"f"}, "P/f"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CComPtr<CFolderStorage> root = MakeComObject<CFolderStorage>();
    ASSERT_EQ(root->AddFile(At(c.first.source), At(c.first.base), ""), S_OK);
    const std::string first_path = StreamPaths(root).front();
    EXPECT_EQ(root->AddFile(At(c.second.source), At(c.second.base), ""), c.result);
    EXPECT_EQ(StreamPaths(root), c.staged);
    EXPECT_EQ(PathOf(StreamAt(root, first_path)), At(c.source_at_f).string());
  }
}

TEST_F(StagingTree, AStreamNeverReplacesAFolderOfStagedFiles) {
  ASSERT_EQ(root_->AddFile(At("R/f/g"), At("R"), ""), S_OK);
  EXPECT_EQ(root_->AddFile(At("P/f"), At("P"), ""), STG_E_FILEALREADYEXISTS);
  EXPECT_EQ(StreamPaths(root_), Paths{"f/g"});
}

TEST_F(StagingTree, CreateStorageReplacesAStreamAndHandsOutAnExistingFolder) {
  ASSERT_EQ(root_->AddFile(At("P/f"), At("P"), ""), S_OK);
  CComPtr<IStorage> made;
  EXPECT_EQ(root_->CreateStorage(u"f", STGM_SHARE_EXCLUSIVE, 0, 0, &made), S_OK);
  ASSERT_TRUE(made);
  CComPtr<IStream> stream;
  EXPECT_EQ(root_->OpenStream(u"f", nullptr, STGM_SHARE_EXCLUSIVE, 0, &stream), E_FAIL);

  CComPtr<IStorage> again;
  EXPECT_EQ(root_->CreateStorage(u"f", STGM_SHARE_EXCLUSIVE, 0, 0, &again), E_FAIL);
  EXPECT_EQ(again.Get(), made.Get());
  CComPtr<IStorage> opened;
  EXPECT_EQ(root_->OpenStorage(u"f", nullptr, STGM_SHARE_EXCLUSIVE, nullptr, 0, &opened), S_OK);
  EXPECT_EQ(opened.Get(), made.Get());
  STATSTG st;
  ASSERT_EQ(opened->Stat(&st, STATFLAG_DEFAULT), S_OK);
  EXPECT_EQ(TakeName(st.pwcsName), "f");
  EXPECT_EQ(st.type, STGTY_STORAGE);
}

TEST_F(StagingTree, TheStorageFaceAnswersBadArgumentsAndMissingElements) {
  ASSERT_EQ(root_->AddFile(At("R/f/g"), At("R"), ""), S_OK);
  ASSERT_EQ(root_->AddFile(At("x"), sources_.path(), ""), S_OK);
  CComPtr<IStream> x_stream = StreamAt(root_, "x");
  ASSERT_TRUE(x_stream);
  IStream* no_stream = nullptr;
  IStream* a_stream = x_stream.Get();
  IStream* stream_out = nullptr;
  IStorage* storage_out = nullptr;
  IEnumSTATSTG* enum_out = nullptr;
  const DWORD read = STGM_SHARE_EXCLUSIVE;
  struct Case {
    const char* what;
    std::function<HRESULT()> call;
    HRESULT result;
  };
  const Case cases[] = {
      {"CreateStream without a stream", [&] { return root_->CreateStream(u"s", read, 0, 0, &no_stream); },
       STG_E_INVALIDPOINTER},
      {"CreateStream without a slot", [&] { return root_->CreateStream(u"s", read, 0, 0, nullptr); },
       STG_E_INVALIDPOINTER},
      {"CreateStream without a name", [&] { return root_->CreateStream(nullptr, read, 0, 0, &a_stream); },
       STG_E_INVALIDPARAMETER},
      {"CreateStream to write", [&] { return root_->CreateStream(u"s", STGM_WRITE, 0, 0, &a_stream); },
       STG_E_ACCESSDENIED},
      {"CreateStream as ..", [&] { return root_->CreateStream(u"..", read, 0, 0, &a_stream); }, STG_E_INVALIDNAME},
      {"CreateStream as a/b", [&] { return root_->CreateStream(u"a/b", read, 0, 0, &a_stream); },
       STG_E_INVALIDNAME},
      {"CreateStream unnamed", [&] { return root_->CreateStream(u"", read, 0, 0, &a_stream); }, STG_E_INVALIDNAME},
      {"OpenStream without a slot", [&] { return root_->OpenStream(u"x", nullptr, read, 0, nullptr); },
       STG_E_INVALIDPOINTER},
      {"OpenStream without a name", [&] { return root_->OpenStream(nullptr, nullptr, read, 0, &stream_out); },
       STG_E_INVALIDPARAMETER},
      {"OpenStream to write", [&] { return root_->OpenStream(u"x", nullptr, STGM_READWRITE, 0, &stream_out); },
       STG_E_ACCESSDENIED},
      {"OpenStream absent", [&] { return root_->OpenStream(u"y", nullptr, read, 0, &stream_out); },
       STG_E_INVALIDNAME},
      {"OpenStream of a folder", [&] { return root_->OpenStream(u"f", nullptr, read, 0, &stream_out); }, E_FAIL},
      {"CreateStorage without a name", [&] { return root_->CreateStorage(nullptr, read, 0, 0, &storage_out); },
       STG_E_FILENOTFOUND},
      {"CreateStorage without a slot", [&] { return root_->CreateStorage(u"d", read, 0, 0, nullptr); },
       STG_E_INVALIDPOINTER},
      {"CreateStorage to write", [&] { return root_->CreateStorage(u"d", STGM_WRITE, 0, 0, &storage_out); },
       STG_E_ACCESSDENIED},
      {"CreateStorage as .", [&] { return root_->CreateStorage(u".", read, 0, 0, &storage_out); },
       STG_E_INVALIDNAME},
      {"OpenStorage without a name",
       [&] { return root_->OpenStorage(nullptr, nullptr, read, nullptr, 0, &storage_out); }, STG_E_FILENOTFOUND},
      {"OpenStorage without a slot", [&] { return root_->OpenStorage(u"f", nullptr, read, nullptr, 0, nullptr); },
       STG_E_INVALIDPOINTER},
      {"OpenStorage to write",
       [&] { return root_->OpenStorage(u"f", nullptr, STGM_READWRITE, nullptr, 0, &storage_out); },
       STG_E_ACCESSDENIED},
      {"OpenStorage absent", [&] { return root_->OpenStorage(u"y", nullptr, read, nullptr, 0, &storage_out); },
       STG_E_FILENOTFOUND},
      {"OpenStorage of a stream", [&] { return root_->OpenStorage(u"x", nullptr, read, nullptr, 0, &storage_out); },
       E_FAIL},
      {"EnumElements without a slot", [&] { return root_->EnumElements(0, nullptr, 0, nullptr); },
       STG_E_INVALIDPARAMETER},
      {"Stat without a record", [&] { return root_->Stat(nullptr, STATFLAG_DEFAULT); }, E_POINTER},
      {"Next without entries", [&] { return root_->Next(1, nullptr, nullptr); }, E_POINTER},
      {"Clone without a slot", [&] { return root_->Clone(nullptr); }, E_POINTER},
      {"DestroyElement", [&] { return root_->DestroyElement(u"x"); }, E_NOTIMPL},
      {"Commit", [&] { return root_->Commit(STGC_DEFAULT); }, E_NOTIMPL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.call(), c.result);
    EXPECT_EQ(stream_out, nullptr);
    EXPECT_EQ(storage_out, nullptr);
    EXPECT_EQ(enum_out, nullptr);
  }
  EXPECT_EQ(StreamPaths(root_), (Paths{"f/g", "x"}));
}

TEST_F(StagingTree, CreateStreamStoresTheCallersStreamUnderTheName) {
  CComPtr<CFileStream> stream = MakeComObject<CFileStream>(At("x"));
  IStream* given = stream.Get();
  ASSERT_EQ(root_->CreateStream(u"renamed", STGM_SHARE_EXCLUSIVE, 0, 0, &given), S_OK);
  EXPECT_EQ(given, stream.Get());
  EXPECT_EQ(StreamAt(root_, "renamed").Get(), static_cast<IStream*>(stream.Get()));
  // A stream stored by name is no staged source, so staging one there is refused.
  EXPECT_EQ(root_->AddFileNamed(At("x"), "renamed", ""), STG_E_FILEALREADYEXISTS);
}

TEST_F(StagingTree, TheRootHasNoNameAndAFolderIsItsOwnEnumerator) {
  STATSTG st;
  ASSERT_EQ(root_->Stat(&st, STATFLAG_DEFAULT), S_OK);
  EXPECT_EQ(st.pwcsName, nullptr);
  EXPECT_EQ(st.type, STGTY_STORAGE);
  CComPtr<IEnumSTATSTG> elements;
  ASSERT_EQ(root_->EnumElements(0, nullptr, 0, &elements), S_OK);
  EXPECT_EQ(CComPtr<IEnumSTATSTG>(elements).As<IStorage>().Get(), static_cast<IStorage*>(root_.Get()));
}

// Names in byte order; the position is the folder's, so a second
// enumeration without Reset goes on where the first stopped.
TEST_F(StagingTree, EnumerationGoesOnFromWhereItStoppedAndEndsWithFalse) {
  for (const char* name : {"x", "A/C/f", "A/B/list.txt"}) ASSERT_EQ(root_->AddFile(At(name), sources_.path(), ""), S_OK);
  ASSERT_EQ(root_->AddFileNamed(sources_ / "gone", "b_gone", ""), S_OK);
  CComPtr<IEnumSTATSTG> first;
  ASSERT_EQ(root_->EnumElements(0, nullptr, 0, &first), S_OK);
  STATSTG entries[3];
  ULONG fetched = 0;
  ASSERT_EQ(first->Next(1, entries, &fetched), S_OK);
  EXPECT_EQ(fetched, 1u);
  EXPECT_EQ(TakeName(entries[0].pwcsName), "A");
  EXPECT_EQ(entries[0].type, STGTY_STORAGE);

  CComPtr<IEnumSTATSTG> second;
  ASSERT_EQ(root_->EnumElements(0, nullptr, 0, &second), S_OK);
  CComPtr<IEnumSTATSTG> clone;
  ASSERT_EQ(second->Clone(&clone), S_OK);
  ASSERT_EQ(second->Next(3, entries, &fetched), S_FALSE);
  ASSERT_EQ(fetched, 2u);
  EXPECT_EQ(TakeName(entries[0].pwcsName), "b_gone");
  EXPECT_EQ(entries[0].type, STGTY_STREAM);  // listed by name though its file is gone
  EXPECT_EQ(entries[0].cbSize.QuadPart, 0u);
  EXPECT_EQ(TakeName(entries[1].pwcsName), "x");
  EXPECT_EQ(entries[1].cbSize.QuadPart, 1u);

  entries[0].pwcsName = nullptr;
  EXPECT_EQ(first->Next(1, entries, &fetched), S_FALSE);
  EXPECT_EQ(fetched, 0u);
  EXPECT_EQ(entries[0].pwcsName, nullptr);
  EXPECT_EQ(first->Skip(1), S_FALSE);

  ASSERT_EQ(clone->Next(1, entries, &fetched), S_OK);
  EXPECT_EQ(TakeName(entries[0].pwcsName), "b_gone");
  ASSERT_EQ(first->Reset(), S_OK);
  EXPECT_EQ(first->Skip(2), S_OK);
  ASSERT_EQ(first->Next(1, entries, nullptr), S_OK);
  EXPECT_EQ(TakeName(entries[0].pwcsName), "x");
}

}  // namespace
}  // namespace kelo::backup
