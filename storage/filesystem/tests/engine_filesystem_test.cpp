// The file-system engine through its plug-in: record files recognised by
// their content, new records in their folder chain, XML documents that are
// written back only when changed, the clipboard form, and bad files.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/atl/ccombstr.h"
#include "platform/com/class_factory.h"
#include "platform/com/connection_point.h"
#include "platform/stg/compound_file.h"
#include "platform/oleaut/bstr.h"
#include "platform/oleaut/variant.h"
#include "platform/stg/memory_stream.h"
#include "storage/filesystem/filesystem_interfaces.h"
#include "storage/filesystem/tests/xml_test_support.h"
#include "platform/sys/testing/pipe_trap.h"

using kelo::filesystem::IEngineFileSystem;
using kelo::filesystem::IStorageXml;
using kelo::filesystem::fsafMultiReader;
using kelo::filesystem::fsafSingleReader;
using kelo::filesystem::fsafSingleWriter;
using kelo::filesystem::fsafSingleWriterMultiReader;
using kelo::filesystem::fsafTemporary;
using kelo::filesystem::fsxfLf;
using kelo::filesystem::fsxfNone;
using kelo::filesystem::kFileTypeXmlContainer;

namespace {

using namespace kelo::filesystem;
using namespace kelo::filesystem::testing;
using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloStorage;

// Drives the engine through its COM interface against files in a temporary folder and checks the
// HRESULTs, the trees and the bytes left on disk. Each fixture test starts with its own engine and
// folder. Open and Create wrap the raw BSTR calls, check the expected result and return a client
// object that is empty when the engine gave no storage. Assigning an empty CKeloStorage lets go of
// a storage, which the tests do before they read its file or open it anew. The last test stands
// outside the fixture and reaches the engine through the engine host.
class FileSystemEngine : public ::testing::Test {
 protected:
  // A fatal failure in SetUp makes GoogleTest skip the test body, so the bodies may use the engine
  // pointer without checking it.
  void SetUp() override { ASSERT_EQ(kelo::com::CreateInstance(CLSID_ComEngineFileSystem, engine), S_OK); }

  // A wrong result is recorded without ending the test, since a function that returns a value
  // cannot hold an ASSERT. Callers that go on to use the storage assert IsValid themselves.
  CKeloStorage Open(const fs::path& path, ULONG mode, HRESULT expected = S_OK) {
    BSTR name = SysAllocString(path.u16string().c_str());
    CComPtr<IDispatch> storage;
    EXPECT_EQ(engine->OpenStorage(name, mode, &storage), expected) << path;
    // An input BSTR stays the caller's, so it is freed here whether the call succeeded or not.
    SysFreeString(name);
    return CKeloStorage(storage.Get());
  }
  // The mode is fixed to one writer with many readers; a test that needs another mode calls the
  // engine directly.
  CKeloStorage Create(const fs::path& path, HRESULT expected = S_OK) {
    BSTR name = SysAllocString(path.u16string().c_str());
    CComPtr<IDispatch> storage;
    EXPECT_EQ(engine->CreateStorage(name, fsafSingleWriterMultiReader, &storage), expected) << path;
    SysFreeString(name);
    return CKeloStorage(storage.Get());
  }
  // Tells the two kinds of storage apart by asking for IStorageXml, which a compound storage does
  // not answer. The validity test stands first, so an empty storage gives false without its
  // interface pointer being used.
  static bool IsXml(const CKeloStorage& storage) {
    CComPtr<IStorageXml> xml;
    return storage.IsValid() && SUCCEEDED(storage.GetInterface()->QueryInterface(&xml));
  }
  // A small compound record file at the path.
  void WriteRecord(const fs::path& path) {
    CKeloStorage record = Create(path);
    // A failed ASSERT leaves this helper only; the calling test runs on.
    ASSERT_TRUE(record.IsValid());
    record.SetClass(kRecordClass);
    record.CreateProperty(10).SetValueString("compound", false, true);
    // Committed before the record goes out of scope, because callers then read the file's bytes or
    // open it by its path.
    ASSERT_TRUE(record.Commit());
  }

  CComPtr<IEngineFileSystem> engine;
  TempDir dir;
};

// Only the temporary folder exists at the start, so the engine itself has to make "Device 1",
// "2024" and "05" before it can place the file.
TEST_F(FileSystemEngine, CreatesANewRecordInItsFolderChain) {
  const fs::path path = dir.path / "Device 1" / "2024" / "05" / "record.vsf";
  CKeloStorage record = Create(path);
  ASSERT_TRUE(record.IsValid());
  EXPECT_TRUE(fs::is_directory(path.parent_path()));
  EXPECT_FALSE(IsXml(record));
  EXPECT_EQ(record.GetClass(), "{00000000-0000-0000-0000-000000000000}");  // the caller sets it
  // Lets go of the writer before the file is examined from outside. Nothing was committed, so a
  // record must be recognisable as a compound file from its creation on.
  record = CKeloStorage();
  EXPECT_EQ(StgIsStorageFile(path.u16string().c_str()), S_OK);

  Create("record.vsf", E_FAIL);  // no folder to put it in
  BSTR name = SysAllocString(u"/tmp/x.vsf");
  // This path lies outside the test's folder, so a file made here would not go away with it; the
  // null out pointer has to be refused.
  EXPECT_EQ(engine->CreateStorage(name, fsafSingleWriter, nullptr), E_INVALIDARG);
  SysFreeString(name);
}

TEST_F(FileSystemEngine, DevicesCreateAndOpenTheirRecordsAtOnce) {
  // Each thread is one device: new records in a folder chain the others
  // make at the same time, committed, opened again and read back while
  // the others still write.
  constexpr int kDevices = 8;
  constexpr int kEach = 6;
  // One slot for each thread, sized before the threads start. A thread touches only its own
  // element and the main thread reads them after the joins, so no lock is needed.
  std::vector<std::string> failures(kDevices);
  std::vector<std::thread> devices;
  for (int d = 0; d < kDevices; ++d)
    devices.emplace_back([&, d] {
      for (int n = 0; n < kEach && failures[d].empty(); ++n) {
        // Unique as long as kEach stays at or below 100: record 4 of device 3 holds 304. With more
        // records, number 100 of device 0 and number 0 of device 1 would share a mark, and swapped
        // contents could go unseen.
        const ULONG mark = static_cast<ULONG>(100 * d + n);
        const fs::path path = dir.path / "Records" / "20240501" / ("r" + std::to_string(d) + "-" + std::to_string(n) + ".vsf");
        const CComBSTR name(path.u16string().c_str());
        CComPtr<IDispatch> created;
        CComPtr<IDispatch> opened;
        // Each step of this chain runs only if the one before it succeeded. The record declared in
        // the second condition lives to the end of the chain, so its writer is still open when the
        // reader opens the same file.
        if (FAILED(engine->CreateStorage(name.m_str, fsafSingleWriterMultiReader, &created)) || !created) {
          failures[d] = "not created: " + std::to_string(mark);
        } else if (CKeloStorage record(created.Get());
                   !record.CreateProperty(10).SetValueULong(mark, false, true) || !record.Commit()) {
          failures[d] = "not written: " + std::to_string(mark);
        } else if (FAILED(engine->OpenStorage(name.m_str, fsafMultiReader, &opened)) || !opened) {
          failures[d] = "not opened: " + std::to_string(mark);
        } else if (CKeloStorage(opened.Get()).GetProperty(10, sofNoCreate).GetValueULong() != mark) {
          failures[d] = "another's content in " + std::to_string(mark);
        }
      }
    });
  for (std::thread& device : devices) device.join();
  for (const std::string& failure : failures) EXPECT_EQ(failure, "");
  // 8 devices with 6 records each make 48 files. A lost record lowers the count, and a file left
  // over from the writing raises it.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path / "Records" / "20240501"), fs::directory_iterator()),
            kDevices * kEach);
}

TEST_F(FileSystemEngine, RecognisesEachKindOfFileByItsContent) {
  WriteRecord(dir.path / "compound.vsf");
  CKeloStorage tree = CKeloStorage::CreateTemporary(fsafTemporary);
  FillTree(tree);
  WriteAll(dir.path / "document.vsf", Written(tree, fsxfLf));
  WriteAll(dir.path / "document.xml", Written(tree, fsxfNone));
  WriteAll(dir.path / "plain.xml", "<Other>no storage here</Other>");
  WriteAll(dir.path / "document.txt", Written(tree, fsxfNone));  // XML only under .xml and .vsf

  struct Case {
    const char* file;
    HRESULT expected;
    bool xml;
  };
  // "document.txt" has the same bytes as "document.xml", so only its name can make it fail.
  // "plain.xml" has an accepted name, so only its content can. Both conditions have to hold for an
  // XML document.
  const Case cases[] = {
      {"compound.vsf", S_OK, false}, {"document.vsf", S_OK, true}, {"document.xml", S_OK, true},
      {"plain.xml", E_FAIL, false},  {"document.txt", E_FAIL, false}, {"missing.vsf", E_FAIL, false},
  };
  for (const Case& c : cases) {
    for (ULONG mode : {ULONG{fsafSingleWriterMultiReader}, ULONG{fsafSingleReader}, ULONG{fsafMultiReader}}) {
      CKeloStorage storage = Open(dir.path / c.file, mode, c.expected);
      EXPECT_EQ(storage.IsValid(), c.expected == S_OK) << c.file;
      EXPECT_EQ(IsXml(storage), c.xml) << c.file;
    }
  }
  CKeloStorage document = Open(dir.path / "document.xml", fsafSingleReader);
  // Trees are compared through the text written from them, with the same flags on both sides so
  // that layout cannot differ. EXPECT_TRUE around the comparison keeps a failure from printing
  // both documents in full.
  EXPECT_TRUE(Written(document, fsxfNone) == Written(tree, fsxfNone));
}

TEST_F(FileSystemEngine, DamagedFilesFailClearlyAndStayUntouched) {
  WriteRecord(dir.path / "good.vsf");
  const std::string good = ReadAll(dir.path / "good.vsf");
  // substr cuts without complaint, so the first two cases are damaged files only while a committed
  // record is longer than 700 bytes.
  const std::string cases[] = {
      good.substr(0, 700),                         // truncated compound file
      good.substr(0, 512) + std::string(4096, '\xff'),  // header with garbage behind it
      "<KeloStorage Name=\"A\"><KeloStorage Name=\"B\">",  // unfinished document
      "<KeloStorage Name=\"A\"></KeloStorage></KeloStorage>",
      "",
  };
  for (const std::string& content : cases) {
    const fs::path path = dir.path / "bad.vsf";
    WriteAll(path, content);
    for (ULONG mode : {ULONG{fsafSingleWriterMultiReader}, ULONG{fsafSingleReader}}) {
      EXPECT_FALSE(Open(path, mode, E_FAIL).IsValid()) << content.size();
      // Checked after the writing mode too: a failed open must not have cut, repaired or replaced
      // the file.
      EXPECT_TRUE(ReadAll(path) == content);
    }
  }
}

TEST_F(FileSystemEngine, WritesADocumentBackOnlyWhenItsTreeChanged) {
  const fs::path path = dir.path / "settings.xml";
  CKeloStorage tree = CKeloStorage::CreateTemporary(fsafTemporary);
  FillTree(tree);
  // Laid out by hand, as another writer might: an unchanged tree keeps these bytes.
  std::string laidOut = Written(tree, fsxfLf);
  // Name="" is 7 characters long, and the first hit is the root's, whose start tag leads the text.
  // If the writer stopped giving an empty Name, find would return npos and replace would throw, so
  // the test cannot go on with an unchanged text.
  laidOut.replace(laidOut.find("Name=\"\""), 7, "Name=\"Settings\"");
  // The declaration and the comment belong to no tree, so the comment can survive only if the file
  // is not written at all.
  const std::string original = "<?xml version=\"1.0\"?>\n<!-- kept -->\n" + laidOut;
  WriteAll(path, original);

  CKeloStorage document = Open(path, fsafSingleWriterMultiReader);
  ASSERT_TRUE(document.IsValid());
  EXPECT_TRUE(document.Commit());
  // Released before the bytes are compared, so that a write on release would be noticed as well as
  // one at the commit.
  document = CKeloStorage();
  EXPECT_TRUE(ReadAll(path) == original);

  // Read-only modes open a file that may not be written, and never write it.
  ::chmod(path.c_str(), 0444);
  for (ULONG mode : {ULONG{fsafSingleReader}, ULONG{fsafMultiReader}}) {
    document = Open(path, mode);
    ASSERT_TRUE(document.IsValid());
    document.CreateProperty(20).SetValueString("changed", false, true);
    // The answer is left unread here because only the bytes count; the next test checks the access
    // error.
    document.Commit();
    document = CKeloStorage();
    EXPECT_TRUE(ReadAll(path) == original);
  }
  if (::geteuid() != 0) {  // root may write any file
    // The writing mode has to fail on a file with mode 0444 and must not fall back to reading
    // alone.
    EXPECT_FALSE(Open(path, fsafSingleWriterMultiReader, E_FAIL).IsValid());
  }
  ::chmod(path.c_str(), 0644);

  document = Open(path, fsafSingleWriterMultiReader);
  ASSERT_TRUE(document.IsValid());
  // The change is made in a sub-storage and committed through the root, so the comparison has to
  // cover the whole tree and not just the root's own properties.
  document.GetStorage("Stage 1").CreateProperty(21).SetValueString("changed", false, true);
  EXPECT_TRUE(document.Commit());
  document = CKeloStorage();
  const std::string rewritten = ReadAll(path);
  EXPECT_NE(rewritten.find("Value=\"changed\""), std::string::npos);
  EXPECT_NE(rewritten.find("Name=\"Settings\""), std::string::npos);
  CKeloStorage again = Open(path, fsafSingleReader);
  // Asked with sofNoCreate, so that the check does not make the property it is looking for.
  EXPECT_TRUE(again.GetStorage("Stage 1").GetProperty(21, sofNoCreate).IsValid());
  BSTR name = nullptr;
  // Has to be an ASSERT: the next line builds a string from the pointer, which is undefined for
  // null.
  ASSERT_EQ(again.GetInterface()->GetName(&name), S_OK);
  EXPECT_EQ(std::u16string(name), u"Settings");
  SysFreeString(name);
}

// A record that may not be written (opened for reading, or a document whose
// load skipped something) takes a change into memory only: its commit
// answers the access error, through the storage and its client, and the
// file keeps its bytes; a commit with nothing changed still succeeds.
TEST_F(FileSystemEngine, ACommitOfAChangeThatCannotBeWrittenAnswersTheAccessError) {
  WriteRecord(dir.path / "compound.vsf");
  CKeloStorage tree = CKeloStorage::CreateTemporary(fsafTemporary);
  FillTree(tree);
  WriteAll(dir.path / "document.vsf", Written(tree, fsxfLf));
  // The inner storage has an empty Name and is skipped together with property 19. The document
  // still opens, with property 11, but counts as lossy.
  WriteAll(dir.path / "lossy.xml",
           "<KeloStorage Name=\"Doc\"><KeloStorage Name=\"\"><KeloProperty Id=\"19\" Value=\"lost\"/>"
           "</KeloStorage><KeloProperty Id=\"11\" Value=\"kept\"/></KeloStorage>");
  struct Case {
    const char* file;
    ULONG mode;
  };
  // "lossy.xml" is the one case opened for writing: there the loss forbids the write, in the
  // others the mode does.
  const Case cases[] = {
      {"compound.vsf", fsafSingleReader},           {"compound.vsf", fsafMultiReader},
      {"document.vsf", fsafSingleReader},           {"document.vsf", fsafMultiReader},
      {"lossy.xml", fsafSingleWriterMultiReader},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.mode));
    const std::string before = ReadAll(dir.path / c.file);
    CKeloStorage record = Open(dir.path / c.file, c.mode);
    ASSERT_TRUE(record.IsValid());
    // Has to come before the edit, as it shows that the same call succeeds while nothing has
    // changed.
    EXPECT_EQ(record.GetInterface()->Commit(), S_OK);
    ASSERT_TRUE(record.CreateProperty(30).SetValueString("edited", false, true));
    EXPECT_EQ(record.GetInterface()->Commit(), STG_E_ACCESSDENIED);
    // A second attempt after the refusal. Since an unchanged storage commits, its failure shows
    // that the refused change still counts as pending.
    EXPECT_FALSE(record.Commit());
    record = CKeloStorage();
    EXPECT_TRUE(ReadAll(dir.path / c.file) == before);
  }
}

// A pipe, or a link to one, under the name of any kind of file the engine
// opens is refused at once in every mode: no recogniser waits for a writer.
TEST_F(FileSystemEngine, APipeUnderAFileNameIsRefusedAtOnce) {
  for (const char* name : {"record.vsf", "document.xml", "documentation.dat", "Users.vus"}) {
    const kelo::sys::testing::PipeTrap trap(dir.path / name, dir.path / (std::string("link-") + name));
    for (const fs::path& path : trap.names()) {
      for (ULONG mode : {ULONG{fsafSingleWriterMultiReader}, ULONG{fsafSingleReader}, ULONG{fsafMultiReader}}) {
        SCOPED_TRACE(path.string() + " " + std::to_string(mode));
        // Opening a pipe for reading normally blocks until a writer appears, so an open that
        // ignored the kind of file would hang here instead of answering E_FAIL.
        EXPECT_TRUE(trap.AnswersPromptly([&] { EXPECT_FALSE(Open(path, mode, E_FAIL).IsValid()); }));
      }
      // The client class's own OpenFile is held to the same rule, without the engine in between.
      EXPECT_TRUE(trap.AnswersPromptly([&] { EXPECT_FALSE(CKeloStorage::OpenFile(path.c_str(), fsafMultiReader).IsValid()); }));
    }
  }
}

TEST_F(FileSystemEngine, CarriesAStorageThroughTheClipboardAsXmlText) {
  CKeloStorage source = CKeloStorage::CreateTemporary(fsafTemporary);
  FillTree(source);

  CComPtr<IStream> memory;
  // The null handle lets the stream allocate its own memory, and TRUE frees that memory with the
  // stream's last release.
  ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &memory), S_OK);
  VARIANT container;
  container.vt = VT_UNKNOWN;
  // The variant only borrows the stream, as no reference is added. It must not go through
  // VariantClear, which would release the one that memory holds; the path variant below owns its
  // string and is cleared.
  container.punkVal = memory.Get();
  CComPtr<IDispatch> copy;
  ASSERT_EQ(engine->CreateStorageExt(container, fsafSingleWriterMultiReader, kFileTypeXmlContainer, &copy), S_OK);
  CKeloStorage root(copy.Get());
  ASSERT_TRUE(root.AddCopyOf(source, false));
  // The writing storage stays open during the paste below, so the text has to reach the stream
  // with this commit and not first on release.
  ASSERT_TRUE(root.Commit());

  CComPtr<IDispatch> pasted;
  // The test does not rewind the stream after the writing, so opening has to find the start of the
  // document by itself.
  ASSERT_EQ(engine->OpenStorageExt(container, fsafSingleReader, kFileTypeXmlContainer, &pasted), S_OK);
  EXPECT_TRUE(Written(CKeloStorage(pasted.Get()), fsxfNone) == Written(source, fsxfNone));

  // A path is no container, and a container needs its file type.
  VARIANT path;
  path.vt = VT_BSTR;
  path.bstrVal = SysAllocString((dir.path / "x.xml").u16string().c_str());
  CComPtr<IDispatch> none;
  EXPECT_EQ(engine->OpenStorageExt(path, fsafSingleReader, kFileTypeXmlContainer, &none), E_FAIL);
  EXPECT_EQ(engine->CreateStorageExt(container, fsafSingleWriter, 0, &none), E_FAIL);
  // Any other file type with a path is the path form.
  EXPECT_EQ(engine->CreateStorageExt(path, fsafSingleWriter, 0, &none), S_OK);
  // Lets go of the single writer before the same file is opened for reading, and empties the
  // pointer for its next use.
  none = nullptr;
  EXPECT_EQ(engine->OpenStorageExt(path, fsafSingleReader, 0, &none), S_OK);
  VariantClear(&path);
}

TEST_F(FileSystemEngine, KeepsTheEngineContract) {
  EXPECT_EQ(engine->BootUp(), S_OK);
  EXPECT_EQ(engine->SetNoticeObject(nullptr), E_INVALIDARG);
  EXPECT_EQ(engine->Maintenance(), E_NOTIMPL);
  VARIANT result;
  VariantInit(&result);
  EXPECT_EQ(engine->CheckUp(&result), E_NOTIMPL);
  EXPECT_EQ(result.vt, VT_EMPTY);
  // A marker value: a failing GetFileType must leave the caller's variable as it was.
  ULONG type = 99;
  EXPECT_EQ(engine->GetFileType(result, &type), E_FAIL);
  EXPECT_EQ(type, 99u);
  EXPECT_EQ(engine->GetFileType(result, nullptr), E_INVALIDARG);
  ULONG locale = 0;
  EXPECT_EQ(engine->get_LocaleID(&locale), S_OK);
  EXPECT_EQ(locale, 0x0400u);
  CComPtr<IConnectionPointContainer> container = engine.As<IConnectionPointContainer>();
  ASSERT_TRUE(container);
  CComPtr<IConnectionPoint> point;
  // The engine has connection points but none for the general engine events; its own event
  // interface is DIID__IEngineFileSystemEvents.
  EXPECT_EQ(container->FindConnectionPoint(kelo::engines::DIID__IEngineEvents, &point), CONNECT_E_NOCONNECTION);
  EXPECT_EQ(engine->ShutDown(), S_OK);
}

}  // namespace

namespace {

using kelo::engines::IEngines;

// The host of the build registry boots this engine among whatever others
// are registered there and hands it out by its ProgID.
TEST(FileSystemEngineHosted, IsBootedAndHandedOutByTheEngineHost) {
  CComPtr<IEngines> host;
  ASSERT_EQ(kelo::com::CreateInstance(kelo::engines::CLSID_ComEngines, host), S_OK);
  // Booting comes before the request, as it is the host's boot that starts the registered engines.
  ASSERT_EQ(host->BootUp(), S_OK);
  BSTR progId = SysAllocString(kelo::engines::kProgIdEngineFileSystem);
  CComPtr<IDispatch> engine;
  EXPECT_EQ(host->GetEngine(progId, &engine), S_OK);
  SysFreeString(progId);
  ASSERT_TRUE(engine);
  // The host hands out a bare IDispatch; the query for IEngineFileSystem shows that the ProgID led
  // to this engine and not to another.
  EXPECT_TRUE(engine.As<IEngineFileSystem>());
  EXPECT_EQ(host->ShutDown(), S_OK);
}

}  // namespace
