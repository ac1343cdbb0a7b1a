// The cache, import, synchronisation and search workers on folders of the
// test's own: each round is run directly or by the thread on a short
// interval.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/oleaut/safearray.h"
#include "platform/sys/testing/run_command.h"
#include "platform/sys/testing/skip_without_peer.h"
#include "platform/sys/testing/temp_folder.h"
#include "platform/sys/testing/wait_for.h"
#include "platform/text/code_page.h"
#include "frame/app/file_system_handler.h"
#include "frame/app/kelo_app.h"
#include "frame/app/message_ids.h"
#include "frame/app/profile_settings.h"
#include "frame/app/resource_library.h"
#include "frame/app/testing/fake_window.h"
#include "frame/app/testing/message_sink.h"
#include "frame/app/testing/temporary_profile.h"
#include "frame/app/workers/thread_cache.h"
#include "frame/app/workers/thread_find_record.h"
#include "frame/app/workers/thread_import.h"
#include "frame/app/workers/thread_sync.h"
#include "frame/app/workers/worker_thread_facility.h"
#include "frame/app/workers/worker_thread_internet.h"

using kelo::corelib::IKeloNotification;

namespace kelo::app {

using kelo::storage::smfSingleWriterMultiReader;
using kelo::corelib::CKeloStorage;

namespace {

namespace fs = std::filesystem;
using kelo::sys::testing::TempFolder;
using kelo::sys::testing::WaitFor;
using namespace testing;

// Given to SetRoundInterval so that a started worker repeats its round soon and WaitFor sees the
// effect without a long wait.
constexpr DWORD kShortRound = 20;

// An existing file is truncated and replaced. The unnamed stream is destroyed at the end of its
// statement, so the text is flushed and the file closed before a worker can look at it.
void Write(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

// A file that is missing reads as an empty string, so comparing the result with a non-empty text
// also checks that the file exists.
std::string Read(const fs::path& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The application with a message window, on a profile of the test's own
// whose temporary folder is its own too.
class Workers : public ::testing::Test {
 protected:
  // The environment variable belongs to the whole process, so it is redirected for each test and
  // put back in TearDown. A failed assertion here keeps the test body from running, but TearDown
  // still runs.
  void SetUp() override {
    // The value is copied into a string at once, because the pointer from getenv need not survive
    // the setenv below.
    const char* old = std::getenv("TMPDIR");
    if (old) saved_tmp_ = old;
    fs::create_directories(profile_.root() / "tmp");
    setenv("TMPDIR", (profile_.root() / "tmp").c_str(), 1);
    // Count looks up its texts in this library. Without a loaded language every lookup would come
    // back empty and every count would be 0.
    ASSERT_TRUE(CResourceLibrary::GetInstance().Load(KELO_SOURCE_DIR "/resources", "eng", "", nullptr));
    bus_.message_view = CComPtr<IDispatch>(static_cast<IKeloNotification*>(messages_.Get()));
    app_.SetCommandBus(&bus_);
  }
  // The drive probe and the resource library are shared by all tests of the process. A probe left
  // in place would make the next test see no drive as fixed.
  void TearDown() override {
    CThreadCache::SetDriveProbe(nullptr);
    CResourceLibrary::GetInstance().Unload();
    // An unset variable and an empty one are told apart: without a saved value the variable is
    // removed, not set to an empty string.
    if (saved_tmp_)
      setenv("TMPDIR", saved_tmp_->c_str(), 1);
    else
      unsetenv("TMPDIR");
  }
  static fs::path Folder(int kind) {
    return CFileSystemHandler::GetInstance()->GetFolder(kind).GetString();
  }
  // Messages of the workers reach the message window as calls for the
  // GUI thread, which this thread plays.
  size_t Count(UINT message) {
    // The queued calls have to run first; until then a worker's message has not reached the sink
    // and would be missing from the count.
    bus_.RunCalls();
    const std::string wanted =
        kelo::text::Utf16ToUtf8(CResourceLibrary::GetInstance().GetString(message).value_or(u""));
    // An empty text is a prefix of every line, so it would count them all.
    if (wanted.empty()) return 0;
    size_t count = 0;
    // Lines are compared up to the first placeholder, since the worker has filled it in. A text
    // "Copy of %1 failed" would count each line beginning with "Copy of ". Without a placeholder
    // find gives npos and the whole text is the prefix.
    for (const std::string& line : messages_->Lines())
      if (line.rfind(wanted.substr(0, wanted.find("%1")), 0) == 0) ++count;
    return count;
  }

  // Members are destroyed in reverse order. The application holds a pointer to the bus and works
  // on the profile, so both are declared before it and outlive it.
  TemporaryProfile profile_;
  // Holds no value when TMPDIR was not set before the test.
  std::optional<std::string> saved_tmp_;
  FakeCommandBus bus_;
  CKeloApp app_;
  CComPtr<MessageSink> messages_ = MakeComObject<MessageSink>();
};

// --- Cache

bool NothingIsFixed(const CString&) { return false; }

TEST_F(Workers, ARecordOnANetworkDriveIsWrittenLocallyAndCopiedUp) {
  const fs::path target = profile_.root() / "share" / "Records" / "device" / "4A3B2C1D.vsf";
  // The target lies on the machine's own disk; the probe makes it count as a network drive, which
  // is what brings the cache into play.
  CThreadCache::SetDriveProbe(&NothingIsFixed);
  // Off: the target itself.
  EXPECT_EQ(CThreadCache::GetCachedPath(target.c_str()), target.c_str());
  CProfileSettings::SetCacheEnabled(true);
  // With the cache on, the call hands out a local path and also notes which target belongs to it;
  // GetCacheTarget below reads that note back.
  const fs::path local = CThreadCache::GetCachedPath(target.c_str()).GetString();
  ASSERT_NE(local, target);
  // The local path is tmp/Kelo/<one folder>/4A3B2C1D.vsf: the file keeps its name, and the folder
  // between keeps it apart from others.
  EXPECT_EQ(local.parent_path().parent_path(), profile_.root() / "tmp" / "Kelo");
  EXPECT_EQ(CThreadCache::GetCacheTarget(local.c_str()), target.c_str());
  EXPECT_EQ(CFileSystemHandler::GetInstance()->GetRecordFileName(CKeloStorage(), true, 0), "");

  // While the storage is open for writing, the copy is not taken.
  {
    // The scope closes the storage at its end. The upload further down depends on that, as an open
    // writer holds the copy back.
    CKeloStorage record = CKeloStorage::CreateFile(local.c_str(), smfSingleWriterMultiReader);
    ASSERT_TRUE(record.IsValid());
    record.CreateProperty(4).SetValueString("record", false, true);
    ASSERT_TRUE(record.Commit());
    CComPtr<CThreadCache> cache(new CThreadCache);
    // A round called directly has ended when it returns, so the missing target is a certain result
    // and not one that merely came too early.
    cache->ProcessEntries();
    EXPECT_FALSE(fs::exists(target));
  }
  // Read now, because the upload removes the local file and the target can then be compared with
  // nothing else.
  const std::string written = Read(local);
  // This object has not seen the earlier round; it finds the pending copy from what GetCachedPath
  // left behind.
  CComPtr<CThreadCache> cache(new CThreadCache);
  cache->SetRoundInterval(kShortRound);
  ASSERT_TRUE(cache->Start(-1));
  // Both conditions are needed: the target appears before the local copy goes, so waiting for the
  // target alone could end in the middle of a round.
  EXPECT_TRUE(WaitFor([&] { return fs::exists(target) && !fs::exists(local); }));
  cache->Stop();
  EXPECT_EQ(Read(target), written);
  // With the copy uploaded the note is gone too, so the local path no longer leads to a target.
  EXPECT_TRUE(CThreadCache::GetCacheTarget(local.c_str()).IsEmpty());
  EXPECT_TRUE(fs::is_empty(Folder(CFileSystemHandler::kindCache)));
}

// The local copy is the record's only copy until the target is on the
// medium: the upload above, traced by strace, syncs the target's bytes and
// then its folder before the copy is removed.
TEST(CacheUpload, TheLocalCopyGoesOnlyOnceTheTargetAndItsNameAreOnTheMedium) {
  if (kelo::sys::testing::RunCommand("strace -V").status != 0)
    return kelo::sys::testing::SkipOrFailWithoutPeer("strace is not installed");
  TempFolder folder("kelo_upload_trace");
  const fs::path trace = folder / "trace";
  // The leak check of a sanitizer build cannot run under a tracer.
  const auto run = kelo::sys::testing::RunCommand(
      "ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" strace -f -y -qq -e trace=fsync,fdatasync,rename,renameat,renameat2,unlink,unlinkat -o " +
      kelo::sys::testing::Quoted(trace) + " " + kelo::sys::testing::Quoted(fs::read_symlink("/proc/self/exe")) +
      " --gtest_filter=Workers.ARecordOnANetworkDriveIsWrittenLocallyAndCopiedUp");
  // The child process is this same test program, limited by the filter to the upload test. Its
  // output is shown on failure, since the trace means little if that test did not pass.
  ASSERT_EQ(run.status, 0) << run.output;
  // Option -y prints the path behind a descriptor, as in fsync(7</.../4A3B2C1D.vsf>). The ">"
  // added below ties the match to the end of the path, so the folder's sync is not taken for the
  // file's.
  const std::string target = "/share/Records/device/4A3B2C1D.vsf";
  // The closing quote belongs to the pattern: unlink prints its path as a quoted string, and a
  // longer name that merely starts this way does not match.
  const std::string local = "/4A3B2C1D.vsf\"";
  std::vector<std::string> steps;
  std::ifstream lines(trace);
  // Lines stand in the order of the calls. When threads interleave, strace splits a call in two;
  // the second part reads "fsync resumed" without the bracket, so the call is still counted once.
  for (std::string line; std::getline(lines, line);) {
    if (line.find("fsync(") != std::string::npos && line.find(target + ">") != std::string::npos)
      steps.push_back("target synced");
    else if (line.find("fsync(") != std::string::npos && line.find("/share/Records/device>") != std::string::npos)
      steps.push_back("folder synced");
    else if (line.find("unlink") != std::string::npos && line.find("/tmp/Kelo/") != std::string::npos &&
             line.find(local) != std::string::npos)
      steps.push_back("copy removed");
  }
  // The whole list is compared, so a step that is missing, repeated or out of order fails alike.
  EXPECT_EQ(steps, (std::vector<std::string>{"target synced", "folder synced", "copy removed"})) << Read(trace);
}

TEST_F(Workers, ACacheEntryWhoseCopyIsGoneIsDroppedAndEmptyFoldersGo) {
  CThreadCache::SetDriveProbe(&NothingIsFixed);
  CProfileSettings::SetCacheEnabled(true);
  const fs::path target = profile_.root() / "share" / "gone.vsf";
  // The call makes the entry and the folder, but no file. Nothing is created at the path
  // afterwards, which gives an entry without its copy.
  const fs::path local = CThreadCache::GetCachedPath(target.c_str()).GetString();
  ASSERT_FALSE(fs::exists(local));
  CComPtr<CThreadCache> cache(new CThreadCache);
  cache->SetRoundInterval(kShortRound);
  ASSERT_TRUE(cache->Start(-1));
  // The entry has to go although nothing could be uploaded; otherwise each later round would come
  // upon it again.
  EXPECT_TRUE(WaitFor([&] { return fs::is_empty(Folder(CFileSystemHandler::kindCache)); }));
  cache->Stop();
  EXPECT_FALSE(fs::exists(target));
  // The thread's start cleared the empty folder of the local copy.
  EXPECT_FALSE(fs::exists(local.parent_path()));
}

TEST_F(Workers, FixedDrivesAreNotCached) {
  CProfileSettings::SetCacheEnabled(true);
  // No probe is set here, so the drive is judged by the worker's own means. The file need not
  // exist.
  const CString here = (profile_.root() / "local.vsf").c_str();
  EXPECT_TRUE(CThreadCache::IsOnFixedDrive(here));
  // The cache is switched on, so the unchanged path is due to the drive and not to the setting.
  EXPECT_EQ(CThreadCache::GetCachedPath(here), here);
  EXPECT_FALSE(CThreadCache::IsOnFixedDrive("/media/stick/Records/a.vsf"));
  // A relative path names no drive to judge and counts as not fixed.
  EXPECT_FALSE(CThreadCache::IsOnFixedDrive("relative/a.vsf"));
}

// --- Import

TEST_F(Workers, AnImportFileIsQueuedOnceWhileItStays) {
  const fs::path folder = Folder(CFileSystemHandler::kindImport);
  Write(folder / "b.xml", "<b/>");
  // Written after b.xml yet expected first below, so the order of creation does not decide the
  // order of the queue.
  Write(folder / "a.xml", "<a/>");
  Write(folder / "note.txt", "not an export");
  // The thread ends by itself without this setting, as the next test shows.
  CProfileSettings::WriteProfileInt("PramixLnk", "EnabledImport", 1);
  CComPtr<CThreadImport> import(new CThreadImport(app_.Window()));
  import->SetRoundInterval(kShortRound);
  ASSERT_TRUE(import->Start(-1));
  // Counts the posted import commands, one for each queued file. The list is taken into a local
  // first, so that begin and end belong to the same vector while the thread may post.
  const auto posts = [&] {
    const std::vector<UINT> posted = bus_.Posted();
    return std::count(posted.begin(), posted.end(), ID_CMD_IMPORT_RECORD);
  };
  EXPECT_TRUE(WaitFor([&] { return posts() == 2; }));
  import->ScanFolder();  // another round: still queued, nothing new
  EXPECT_EQ(posts(), 2);
  // Peeking leaves the file in the queue; it stays first until Remove is called with its path.
  EXPECT_EQ(import->PeekFirst(), (folder / "a.xml").c_str());
  // The main window opens, deletes and removes the first.
  fs::remove(folder / "a.xml");
  import->Remove(import->PeekFirst());
  // The file was deleted before it left the queue. In the other order a round in between could
  // find it again as a new one.
  EXPECT_EQ(import->PeekFirst(), (folder / "b.xml").c_str());
  import->Stop();
}

TEST_F(Workers, WithoutTheImportSettingNothingIsQueued) {
  // A file that would qualify lies ready, so the empty queue below comes from the setting.
  Write(Folder(CFileSystemHandler::kindImport) / "a.xml", "<a/>");
  CComPtr<CThreadImport> import(new CThreadImport(app_.Window()));
  import->SetRoundInterval(kShortRound);
  ASSERT_TRUE(import->Start(-1));
  // Nobody calls Stop: the thread has to end on its own for this to return.
  EXPECT_TRUE(import->WaitForExit());
  EXPECT_TRUE(import->PeekFirst().IsEmpty());
  EXPECT_TRUE(bus_.Posted().empty());
}

// --- Synchronisation

class Sync : public Workers {
 protected:
  void SetUp() override {
    Workers::SetUp();
    // The folder is named but not created. The worker makes it when it copies, and a test can put
    // a file in its place.
    copy_ = profile_.root() / "network";
    CProfileSettings::SetNetworkFolder(copy_.c_str());
    CProfileSettings::SetNetworkCopy(true);
  }
  fs::path copy_;
};

TEST_F(Sync, ASavedFileIsMirroredBelowTheCopyFolder) {
  const fs::path records = Folder(CFileSystemHandler::kindRecords);
  const fs::path record = records / "device" / "Vsf" / "2026-12-27" / "4A3B2C1D.vsf";
  Write(record, "record");
  // Lies outside the records folder, so it has no place below the copy folder. Add accepts it all
  // the same; the round discards its shortcut without copying.
  const fs::path outside = profile_.root() / "elsewhere" / "x.vsf";
  Write(outside, "outside");
  ASSERT_TRUE(CThreadSync::IsEnabled());
  ASSERT_TRUE(CThreadSync::Add(record.c_str()));
  ASSERT_TRUE(CThreadSync::Add(outside.c_str()));
  CComPtr<CThreadSync> sync(new CThreadSync(app_.Window()));
  sync->SetRoundInterval(kShortRound);
  ASSERT_TRUE(sync->Start(-1));
  // The path below the records folder is kept: Records/device/Vsf/... becomes
  // network/device/Vsf/...
  const fs::path mirrored = copy_ / "device" / "Vsf" / "2026-12-27" / "4A3B2C1D.vsf";
  // An empty shortcut folder means that both shortcuts were dealt with, the copied one and the
  // discarded one.
  EXPECT_TRUE(WaitFor([&] { return fs::is_empty(Folder(CFileSystemHandler::kindSync)); }));
  sync->Stop();
  EXPECT_EQ(Read(mirrored), "record");
  EXPECT_FALSE(fs::exists(copy_ / "elsewhere"));
  // Start and end are announced once for the thread's life, however many rounds it ran in between.
  EXPECT_EQ(Count(kMsgSyncStarted), 1u);
  EXPECT_EQ(Count(kMsgSyncEnded), 1u);
  EXPECT_EQ(Count(kMsgSyncCopyFailed), 0u);
}

TEST_F(Sync, AnUnreachableCopyFolderIsReportedOncePerRunOfFailures) {
  const fs::path record = Folder(CFileSystemHandler::kindRecords) / "device" / "a.vsf";
  Write(record, "record");
  // A plain file at this path makes it impossible to create folders below it, which is how an
  // unreachable share is played.
  Write(copy_, "a file where the folder should be");
  ASSERT_TRUE(CThreadSync::Add(record.c_str()));
  // Not started as a thread: the rounds run here one by one, so the number of failures is exact.
  CThreadSync sync(app_.Window());
  sync.ProcessShortcuts();
  sync.ProcessShortcuts();
  EXPECT_EQ(Count(kMsgSyncCopyFailed), 1u);
  // The shortcut of a failed copy stays, which is what lets the later round succeed without
  // another Add.
  EXPECT_FALSE(fs::is_empty(Folder(CFileSystemHandler::kindSync)));
  // Reachable again: copied; the next failure is reported anew.
  fs::remove(copy_);
  sync.ProcessShortcuts();
  EXPECT_EQ(Read(copy_ / "device" / "a.vsf"), "record");
  fs::remove_all(copy_);
  Write(copy_, "blocked again");
  // The successful round used up the shortcut, so the changed file has to be added again.
  Write(record, "changed");
  ASSERT_TRUE(CThreadSync::Add(record.c_str()));
  sync.ProcessShortcuts();
  // The sink keeps earlier lines, so 2 means one new report since the copy succeeded.
  EXPECT_EQ(Count(kMsgSyncCopyFailed), 2u);
}

TEST_F(Workers, SyncThatIsNotSetUpSaysSoAndEnds) {
  CComPtr<CThreadSync> sync(new CThreadSync(app_.Window()));
  ASSERT_TRUE(sync->Start(-1));
  // The plain fixture sets no network folder, so the thread reports that and leaves without a
  // Stop.
  EXPECT_TRUE(sync->WaitForExit());
  EXPECT_EQ(Count(kMsgSyncNotSetUp), 1u);
}

// --- Record search

TEST(FindRecord, EveryRecordFileOfTenThousandIsFoundOnceDepthFirst) {
  TempFolder folder("kelo_find");
  // The templates lie beside the searched folder, not in it, and so do not turn up among the
  // results.
  const fs::path templates = folder / "templates";
  Write(templates / "a.vsf", "record a");
  Write(templates / "b.vsf", "record b");
  Write(templates / "c.pdf", "not a record");
  const fs::path records = folder / "Records";
  std::vector<std::string> expected;
  // 10 devices with 10 days of 100 files each make the 10000 expected records.
  for (int device = 0; device < 10; ++device)
    for (int day = 0; day < 10; ++day) {
      const fs::path day_folder = records / ("device" + std::to_string(device)) / ("day" + std::to_string(day));
      fs::create_directories(day_folder);
      for (int n = 0; n < 100; ++n) {
        // Odd numbers get the extension in capitals: R1000.vsf, R1001.VSF and so on. The mask
        // "*.vsf" has to find both, so its case must not matter.
        const fs::path file = day_folder / ("R" + std::to_string(1000 + n) + (n % 2 ? ".VSF" : ".vsf"));
        fs::copy_file(templates / (n % 2 ? "a.vsf" : "b.vsf"), file);
        expected.push_back(file.string());
      }
      fs::copy_file(templates / "c.pdf", day_folder / "report.pdf");
      // Records still under their birth names, and a folder named like a
      // record, hold no record file.
      fs::copy_file(templates / "a.vsf", day_folder / "R2000.vsf.part");
      Write(day_folder / "old.vsf" / "notes.txt", "not a record");
    }
  // Sibling folders have names of equal length, and so do the files, so sorting whole paths gives
  // the order of a depth-first walk that takes names in sorted order.
  std::sort(expected.begin(), expected.end());

  CComPtr<CThreadFindRecord> search(new CThreadFindRecord(records.c_str(), "*.vsf"));
  ASSERT_TRUE(search->Start(-1));
  std::vector<std::string> found;
  // One path is handed over at a time: the search waits after each until Continue is called, and
  // an empty path marks its end.
  for (CString path = search->TakeResult(); !path.IsEmpty(); path = search->TakeResult()) {
    found.push_back(path.GetString());
    search->Continue();
  }
  EXPECT_EQ(found.size(), 10000u);
  EXPECT_EQ(found, expected);
  // Asking again after the end returns empty at once and does not block.
  EXPECT_TRUE(search->TakeResult().IsEmpty());
}

TEST(FindRecord, AStoppedOrEmptySearchEndsAtOnce) {
  TempFolder folder("kelo_find");
  // Two files, so that one is still to come when the search is stopped after the first.
  Write(folder / "one.vsf", "");
  Write(folder / "two.vsf", "");
  CComPtr<CThreadFindRecord> search(new CThreadFindRecord(folder.path().c_str(), ".vsf"));
  ASSERT_TRUE(search->Start(-1));
  EXPECT_FALSE(search->TakeResult().IsEmpty());
  search->Stop();  // waits in the hand-over: the stop ends it
  // The second file is not delivered after the stop.
  EXPECT_TRUE(search->TakeResult().IsEmpty());

  CComPtr<CThreadFindRecord> nowhere(new CThreadFindRecord("", ".vsf"));
  EXPECT_TRUE(nowhere->TakeResult().IsEmpty());  // never started
  ASSERT_TRUE(nowhere->Start(-1));
  EXPECT_TRUE(nowhere->TakeResult().IsEmpty());
}

}  // namespace
}  // namespace kelo::app

namespace kelo::app {
namespace {

// --- Transfer and facility workers

TEST_F(Workers, ATransferCarriesTheVersionAndLanguageAndFailsWithoutAnEngine) {
  // The version given here is what the upload has to carry in its parameters below.
  app_.ParseCommandLine({"-ProductVersion:7.1.2"});
  // This fixture creates no engine host, so the transfer finds no engine to work with.
  CComPtr<CWorkerThreadInternetUpload> upload(new CWorkerThreadInternetUpload(app_.Engines(), app_.GetRegistryPath(), app_.GetProductVersion(nullptr)));
  upload->SetJob(1, 1, {'c', 'f', 'g'});
  ASSERT_TRUE(upload->Start(-1));
  ASSERT_TRUE(upload->WaitForExit());
  // The failure shows in the result code; starting the thread and waiting for it succeed as usual.
  EXPECT_EQ(upload->GetResultCode(), E_FAIL);
  EXPECT_EQ(upload->GetResponse().vt, VT_EMPTY);
  const CComVariant& table = upload->GetParameters();
  // Type and dimensions are asserted first, because the calls below read the array through the
  // variant's union.
  ASSERT_EQ(table.vt, VT_ARRAY | VT_VARIANT);
  ASSERT_EQ(SafeArrayGetDim(table.parray), 2u);
  LONG rows = -1;
  SafeArrayGetUBound(table.parray, 1, &rows);
  ASSERT_EQ(rows, 1);  // two rows
  // SafeArrayGetElement takes the index of the first dimension first, here the row, and returns a
  // copy that the CComVariant frees.
  const auto cell = [&](LONG row, LONG column) {
    LONG at[2] = {row, column};
    CComVariant value;
    SafeArrayGetElement(table.parray, at, &value);
    return value;
  };
  // Each row pairs a number in column 0 with its value in column 1.
  EXPECT_EQ(cell(0, 0).lVal, 2);
  EXPECT_EQ(CString(cell(0, 1).bstrVal), "7.1.2");
  EXPECT_EQ(cell(1, 0).lVal, 3);
  // The language loaded as "eng" in SetUp arrives in capitals.
  EXPECT_EQ(CString(cell(1, 1).bstrVal), "ENG");

  CComPtr<CWorkerThreadInternetDownload> download(new CWorkerThreadInternetDownload(app_.Engines(), app_.GetRegistryPath(), app_.GetProductVersion(nullptr)));
  download->SetJob(1, 0);
  download->Cancel();  // before any sink: nothing to do
  // The earlier Cancel leaves no mark: the thread still starts and fails for want of an engine.
  ASSERT_TRUE(download->Start(-1));
  ASSERT_TRUE(download->WaitForExit());
  EXPECT_EQ(download->GetResultCode(), E_FAIL);
  EXPECT_TRUE(download->GetData().empty());
}

TEST_F(Workers, TheFacilityIsDescribedOnlyWhileTheSettingAllowsIt) {
  CComPtr<CWorkerThreadFacility> facility(new CWorkerThreadFacility);
  EXPECT_TRUE(facility->GetResultText().empty());  // not run yet
  ASSERT_TRUE(facility->Start(-1));
  ASSERT_TRUE(facility->WaitForExit());
  // The run completes, but without the setting it leaves the text empty.
  EXPECT_TRUE(facility->GetResultText().empty());

  // Changed between two runs of the same object, so the setting is read anew by each run.
  CProfileSettings::WriteProfileInt("Internet", "SendFacility", 1);
  // The document is written through the file-system engine.
  ASSERT_TRUE(app_.CreateEngineHost());
  ASSERT_EQ(app_.GetEngines()->BootUp(), S_OK);
  ASSERT_TRUE(facility->Start(-1));
  ASSERT_TRUE(facility->WaitForExit());
  const std::string text = facility->GetResultText();
  // rfind with position 0 tests for a prefix, and substr(0, 80) also works on a shorter text.
  EXPECT_EQ(text.rfind("<?xml", 0), 0u) << text.substr(0, 80);
  // The fixture's TearDown knows nothing of engines, so the test shuts them down itself, and
  // before it gives up the host.
  app_.GetEngines()->ShutDown();
  app_.ReleaseEngineHost();
}

}  // namespace
}  // namespace kelo::app
