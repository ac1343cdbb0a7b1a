/*
 * Drives the disc burner end to end on image files in a temporary folder, then reads the images
 * back with xorriso, isoinfo and osirrox. A StagedTree puts the same bytes into a compound file,
 * which the burner stages, and into plain files, which cmp later holds against what was extracted.
 * The burner's steps run in a fixed order: add and select a recorder, prepare the disc, check the
 * medium, add the data, write, release. The failure tests break one of these steps and look at the
 * error text and at what the image still shows. The last tests need no image: they cover the
 * status queue, the percentage and the Joliet name rule.
 */
#include "frame/backup/disc/disc_master.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/com/com_ptr.h"
#include "platform/stg/compound_file.h"
#include "platform/sys/testing/run_command.h"
#include "platform/sys/testing/temp_folder.h"
#include "platform/text/code_page.h"

namespace kelo::backup {
namespace {

namespace fs = std::filesystem;
using sys::testing::Quoted;
using sys::testing::RunCommand;
using sys::testing::TempFolder;

// The progress of a complete write. kNoProgress is a value apart from the range 0 to 100, so the
// tests treat it separately.
constexpr USHORT kDone = 100;

// A staged tree: a compound file whose storages and streams mirror a folder
// of sources on disc, so that what comes back from the image can be
// compared with the bytes that went in.
class StagedTree {
 public:
  // The name makes both the compound file and the source folder, so two trees in one test need
  // different names. A constructor cannot use the ASSERT macros, hence EXPECT.
  StagedTree(const TempFolder& folder, const std::string& name) : sources_(folder / (name + "_sources")) {
    fs::create_directories(sources_);
    const std::u16string path = text::Utf8ToUtf16((folder / (name + ".cfb")).string());
    EXPECT_EQ(StgCreateDocfile(path.c_str(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, &root_), S_OK);
  }

  // relative: "D/h"; the folders on the way are made as they are needed.
  void Add(const std::string& relative, const std::string& bytes) {
    // Walks down from the root one part at a time, in the storage and in the source folder alike:
    // "D/h" opens or makes D, then writes the stream h in it. A failed ASSERT leaves this method
    // only, not the test that called it.
    CComPtr<IStorage> folder = root_;
    fs::path source = sources_;
    const std::vector<std::string> parts = Split(relative);
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
      source /= parts[i];
      fs::create_directories(source);
      const std::u16string name = text::Utf8ToUtf16(parts[i]);
      CComPtr<IStorage> child;
      // Opening is tried first because CreateStorage without STGM_CREATE fails on a name that
      // exists: "D/h" added after "D/g" has to join the same D.
      if (FAILED(folder->OpenStorage(name.c_str(), nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, nullptr, 0, &child))) {
        ASSERT_EQ(folder->CreateStorage(name.c_str(), STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &child), S_OK);
      }
      folder = child;
    }
    const std::u16string name = text::Utf8ToUtf16(parts.back());
    // Opened exclusively, so it must be let go before the burner can open it; that happens when
    // Add returns.
    CComPtr<IStream> stream;
    ASSERT_EQ(folder->CreateStream(name.c_str(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &stream), S_OK);
    ULONG written = 0;
    ASSERT_EQ(stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written), S_OK);
    // The temporary file object closes at the end of the statement, so the bytes are on disk
    // before cmp reads them.
    std::ofstream(source / parts.back(), std::ios::binary) << bytes;
  }

  // Borrowed: the tree keeps the reference, so it has to outlive the burner's use of the root,
  // which goes on into Write.
  IStorage* Root() const { return root_; }
  fs::path Source(const std::string& relative) const { return sources_ / relative; }

 private:
  // Gives at least one part, which Add relies on when it takes the last: "D/h" gives "D" and "h",
  // "f1" gives "f1" alone. A doubled slash would give an empty part.
  static std::vector<std::string> Split(const std::string& relative) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t slash; (slash = relative.find('/', start)) != std::string::npos; start = slash + 1) {
      parts.push_back(relative.substr(start, slash - start));
    }
    parts.push_back(relative.substr(start));
    return parts;
  }

  fs::path sources_;
  CComPtr<IStorage> root_;
};

// A pattern that repeats after 251 bytes. As 2048 is no multiple of 251, neighbouring blocks
// differ, and a block that is swapped or written twice shows in the comparison. With the seed 'g',
// byte 0 is 'g' and byte 36 is 'h', since 36 * 7 % 251 is 1.
std::string Bytes(size_t count, char seed) {
  std::string bytes(count, '\0');
  for (size_t i = 0; i < count; ++i) bytes[i] = static_cast<char>(seed + i * 7 % 251);
  return bytes;
}

// An empty text is how PopStatus says that the queue is empty, so the loop ends there.
std::vector<std::string> DrainStatus(CDiscMaster2& burner) {
  std::vector<std::string> texts;
  for (std::string text; !(text = burner.PopStatus()).empty();) texts.push_back(text);
  return texts;
}

// Whether the wanted texts stand in the list in this order, others between.
bool InOrder(const std::vector<std::string>& texts, const std::vector<std::string>& wanted) {
  // The index of the next wanted text; it moves on only at a match, so reaching the end means that
  // each was found after the one before. An empty wanted list is in order by definition.
  size_t next = 0;
  for (const std::string& text : texts) {
    if (next < wanted.size() && text == wanted[next]) ++next;
  }
  return next == wanted.size();
}

class DiscMasterTest : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so the tests can count on an open
  // burner.
  void SetUp() override { ASSERT_TRUE(burner_.Open()); }

  // One session from the tree on the image recorder of that path.
  bool WriteSession(const fs::path& image, const StagedTree& tree) {
    burner_.AddImageRecorder(image.string());
    burner_.SelectRecorder(image.string());
    // The first step that fails stops the chain, yet the disc is released either way, so that a
    // later session can prepare it again.
    const bool written = burner_.PrepareDisc() && burner_.CheckMedia() && burner_.AddData(tree.Root()) && burner_.Write();
    burner_.ReleaseDisc();
    return written;
  }

  // The output comes back even when the command fails, and the failure is recorded without ending
  // the test.
  std::string Run(const std::string& command) {
    const sys::testing::CommandResult result = RunCommand(command);
    EXPECT_EQ(result.status, 0) << command << "\n" << result.output;
    return result.output;
  }

  // cmp exits with a status other than 0 when the files differ or one is missing, so the check in
  // Run is the comparison.
  void ExpectSame(const fs::path& extracted, const fs::path& source) {
    Run("cmp " + Quoted(extracted) + " " + Quoted(source));
  }

  // Declared before the burner and so destroyed after it: the burner is gone before the folder
  // that holds its images.
  TempFolder folder_{"kelo_disc"};
  CDiscMaster2 burner_;
};

TEST_F(DiscMasterTest, SecondSessionReplacesAFileAndAddsToAFolder) {
  const fs::path image = folder_ / "backup.iso";
  StagedTree first(folder_, "first");
  first.Add("f1", "one\n");
  first.Add("D/g", Bytes(70000, 'g'));
  first.Add("Report.txt", "first report\n");
  ASSERT_TRUE(WriteSession(image, first)) << burner_.GetLastErrorText();

  // Joliet keeps the case of names, so a name that differs in case only is
  // a file of its own, while the equal name replaces the earlier file.
  StagedTree second(folder_, "second");
  second.Add("f1", "uno, replaced\n");
  second.Add("D/h", Bytes(5000, 'h'));
  second.Add("report.txt", "second report\n");
  ASSERT_TRUE(WriteSession(image, second)) << burner_.GetLastErrorText();

  // Each write appends one session to the same image: 1 and 2 must be listed, and a third must
  // not.
  const std::string toc = Run("xorriso -indev " + Quoted(image) + " -toc");
  EXPECT_NE(toc.find("ISO session  :   1 ,"), std::string::npos) << toc;
  EXPECT_NE(toc.find("ISO session  :   2 ,"), std::string::npos) << toc;
  EXPECT_EQ(toc.find("ISO session  :   3 ,"), std::string::npos) << toc;

  const std::string joliet = Run("isoinfo -J -l -i " + Quoted(image));
  // isoinfo ends each entry with its name and a blank.
  for (const char* name : {"f1", "D", "g", "h", "Report.txt", "report.txt"}) {
    const std::string entry = std::string("]  ") + name + " \n";
    EXPECT_NE(joliet.find(entry), std::string::npos) << name << joliet;
  }
  // The first and the last match are at the same place, so f1 is listed once: it was replaced, not
  // added a second time.
  EXPECT_EQ(joliet.find("]  f1 \n"), joliet.rfind("]  f1 \n")) << joliet;

  // The same names again, this time in the tree that xorriso shows rather than the Joliet tree
  // read above.
  const std::string listing = Run("xorriso -indev " + Quoted(image) + " -lsl / /D");
  for (const char* name : {"'f1'", "'D'", "'g'", "'h'", "'Report.txt'", "'report.txt'"}) {
    EXPECT_NE(listing.find(name), std::string::npos) << name << listing;
  }

  const fs::path out = folder_ / "out";
  Run("osirrox -indev " + Quoted(image) + " -extract / " + Quoted(out));
  // f1 must have the bytes of the second session. D/g was staged only in the first and D/h only in
  // the second, so finding both shows that the folder was merged and not replaced.
  ExpectSame(out / "f1", second.Source("f1"));
  ExpectSame(out / "D" / "g", first.Source("D/g"));
  ExpectSame(out / "D" / "h", second.Source("D/h"));
  ExpectSame(out / "Report.txt", first.Source("Report.txt"));
  ExpectSame(out / "report.txt", second.Source("report.txt"));
}

TEST_F(DiscMasterTest, WriteReportsStatusTextsAndProgress) {
  StagedTree tree(folder_, "tree");
  tree.Add("record.vsf", Bytes(300000, 'r'));
  const fs::path image = folder_ / "status.iso";
  burner_.AddImageRecorder(image.string());
  burner_.SelectRecorder(image.string());
  ASSERT_TRUE(burner_.PrepareDisc() && burner_.CheckMedia() && burner_.AddData(tree.Root()));
  // Preparing and staging do not count as progress; that begins with the write.
  EXPECT_EQ(burner_.GetProgress(), kNoProgress);

  ASSERT_TRUE(burner_.Write()) << burner_.GetLastErrorText();
  EXPECT_EQ(burner_.GetLastErrorText(), "");
  EXPECT_EQ(burner_.GetProgress(), kDone);
  const std::vector<std::string> texts = DrainStatus(burner_);
  EXPECT_TRUE(InOrder(texts, {"Validating media...", "Writing data...", "Write has completed!"}))
      << ::testing::PrintToString(texts);
  EXPECT_EQ(burner_.PopStatus(), "");
  // The 100 stays after the write until it is reset.
  burner_.ResetProgress();
  EXPECT_EQ(burner_.GetProgress(), kNoProgress);
  // The write is done: another needs the medium prepared again.
  EXPECT_FALSE(burner_.Write());
}

// An observer on another thread reads status texts and progress while the
// write runs, as the backup's window does.
TEST_F(DiscMasterTest, AnObserverFollowsTheWriteFromAnotherThread) {
  StagedTree tree(folder_, "tree");
  tree.Add("big.vsf", Bytes(32 << 20, 'b'));
  const fs::path image = folder_ / "observed.iso";
  burner_.AddImageRecorder(image.string());
  burner_.SelectRecorder(image.string());
  ASSERT_TRUE(burner_.PrepareDisc() && burner_.CheckMedia() && burner_.AddData(tree.Root()));

  std::atomic<bool> done{false};
  std::vector<std::string> texts;
  std::vector<USHORT> percents;
  std::thread observer([&] {
    for (bool last = false; !last;) {
      // The flag is read before the queue is drained. If it is already set, Write has returned and
      // this pass picks up its last texts and the final percentage; read after draining, it could
      // end the loop with texts still queued.
      last = done.load();
      for (std::string text; !(text = burner_.PopStatus()).empty();) texts.push_back(text);
      percents.push_back(burner_.GetProgress());
      std::this_thread::yield();
    }
  });
  // The result is kept and asserted after the join: leaving the test while the thread is still
  // joinable would terminate the program.
  const bool written = burner_.Write();
  done = true;
  // After the join the two lists belong to this thread alone, so they need no lock.
  observer.join();

  ASSERT_TRUE(written) << burner_.GetLastErrorText();
  EXPECT_TRUE(InOrder(texts, {"Validating media...", "Writing data...", "Write has completed!"}))
      << ::testing::PrintToString(texts);
  EXPECT_EQ(percents.back(), kDone);
  for (USHORT percent : percents) EXPECT_TRUE(percent == kNoProgress || percent <= kDone) << percent;
  // Progress must never fall. kNoProgress ranks as -1, below 0 percent, so none, 0, 50, 100
  // passes, while a drop from 50 back to none fails.
  EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end(), [](USHORT a, USHORT b) {
    return (a == kNoProgress ? -1 : a) < (b == kNoProgress ? -1 : b);
  }));
}

TEST_F(DiscMasterTest, CancelDuringTheWriteLeavesTheFirstSession) {
  const fs::path image = folder_ / "cancel.iso";
  StagedTree first(folder_, "first");
  first.Add("f1", "one\n");
  ASSERT_TRUE(WriteSession(image, first)) << burner_.GetLastErrorText();

  StagedTree second(folder_, "second");
  second.Add("f1", "never written\n");
  second.Add("big.vsf", Bytes(16 << 20, 'b'));
  burner_.SelectRecorder(image.string());
  ASSERT_TRUE(burner_.PrepareDisc() && burner_.CheckMedia() && burner_.AddData(second.Root()));
  // Set after staging and before Write, so the flag already stands when the write starts.
  burner_.SetCancel(true);
  EXPECT_FALSE(burner_.Write());
  EXPECT_EQ(burner_.GetLastErrorText(), "The user canceled the operation.");
  burner_.ReleaseDisc();
  burner_.SetCancel(false);

  const std::string toc = Run("xorriso -indev " + Quoted(image) + " -toc");
  EXPECT_NE(toc.find("ISO session  :   1 ,"), std::string::npos) << toc;
  // The cancelled write must leave no second session in the table, and f1 must still extract with
  // its first bytes.
  EXPECT_EQ(toc.find("ISO session  :   2 ,"), std::string::npos) << toc;
  const fs::path out = folder_ / "out";
  Run("osirrox -indev " + Quoted(image) + " -extract / " + Quoted(out));
  ExpectSame(out / "f1", first.Source("f1"));
  EXPECT_FALSE(fs::exists(out / "big.vsf"));
}

// A user who cancels a backup and tries again in the same program gets
// whole sessions, whenever the cancel came: before the write, or while the
// drive writes.
TEST_F(DiscMasterTest, AfterACancelledWriteTheNextWritesAreWhole) {
  // Both passes use the same burner, so anything the first cancel leaves behind would also show in
  // the second pass.
  for (const bool while_writing : {false, true}) {
    SCOPED_TRACE(while_writing);
    const std::string name = while_writing ? "during" : "before";
    StagedTree cancelled(folder_, name + "_cancelled");
    cancelled.Add("big.vsf", Bytes(16 << 20, 'c'));
    const fs::path first_image = folder_ / (name + "_cancelled.iso");
    burner_.AddImageRecorder(first_image.string());
    burner_.SelectRecorder(first_image.string());
    ASSERT_TRUE(burner_.PrepareDisc() && burner_.CheckMedia() && burner_.AddData(cancelled.Root()));
    if (!while_writing) burner_.SetCancel(true);
    // Stays without a thread in the "before" pass, where it is not joinable and the join below is
    // skipped.
    std::thread canceller;
    if (while_writing) {
      canceller = std::thread([&] {
        while (burner_.GetProgress() == kNoProgress) std::this_thread::yield();
        burner_.SetCancel(true);
      });
    }
    EXPECT_FALSE(burner_.Write());
    if (canceller.joinable()) canceller.join();
    burner_.ReleaseDisc();
    // A flag that stands before Write makes it fail, as the first pass shows, so it is cleared
    // before the next sessions.
    burner_.SetCancel(false);
    burner_.ResetProgress();

    const fs::path image = folder_ / (name + "_next.iso");
    StagedTree first(folder_, name + "_first");
    first.Add("D/r1.vsf", Bytes(300000, '1'));
    StagedTree second(folder_, name + "_second");
    second.Add("D/r2.vsf", Bytes(300000, '2'));
    ASSERT_TRUE(WriteSession(image, first)) << burner_.GetLastErrorText();
    // The second session goes onto the image of the first, and the extraction has to give back the
    // files of both, with D merged.
    ASSERT_TRUE(WriteSession(image, second)) << burner_.GetLastErrorText();
    const fs::path out = folder_ / (name + "_out");
    Run("osirrox -indev " + Quoted(image) + " -extract / " + Quoted(out));
    ExpectSame(out / "D/r1.vsf", first.Source("D/r1.vsf"));
    ExpectSame(out / "D/r2.vsf", second.Source("D/r2.vsf"));
  }
}

// A staged file that can no longer be read (here removed from its storage
// after staging) fails the write: the image never holds made-up bytes, and
// the earlier session stays what the image shows.
TEST_F(DiscMasterTest, AStagedFileThatCannotBeReadFailsTheWrite) {
  const fs::path image = folder_ / "unreadable.iso";
  StagedTree first(folder_, "first");
  first.Add("f1", "one\n");
  ASSERT_TRUE(WriteSession(image, first)) << burner_.GetLastErrorText();

  StagedTree second(folder_, "second");
  second.Add("f1", "never written\n");
  second.Add("gone.vsf", Bytes(100000, 'x'));
  burner_.SelectRecorder(image.string());
  ASSERT_TRUE(burner_.PrepareDisc() && burner_.CheckMedia() && burner_.AddData(second.Root()));
  // Staging has already succeeded at this point. The bytes are read from the storage during the
  // write, so the loss shows up only there.
  ASSERT_EQ(second.Root()->DestroyElement(u"gone.vsf"), S_OK);
  EXPECT_FALSE(burner_.Write());
  EXPECT_EQ(burner_.GetLastErrorText(), "Cannot read data from stream supplied for file.");
  burner_.ReleaseDisc();

  const std::string toc = Run("xorriso -indev " + Quoted(image) + " -toc");
  EXPECT_EQ(toc.find("ISO session  :   2 ,"), std::string::npos) << toc;
  const fs::path out = folder_ / "out";
  Run("osirrox -indev " + Quoted(image) + " -extract / " + Quoted(out));
  ExpectSame(out / "f1", first.Source("f1"));
}

TEST_F(DiscMasterTest, AFullImageCannotTakeData) {
  const fs::path image = folder_ / "full.iso";
  StagedTree tree(folder_, "tree");
  tree.Add("f1", "one\n");
  ASSERT_TRUE(WriteSession(image, tree)) << burner_.GetLastErrorText();

  // The size in blocks of 2048 bytes, so a file of 1,024,000 bytes counts as 500. Given as the
  // capacity, it leaves no free block.
  const LONG used_blocks = static_cast<LONG>(fs::file_size(image) / 2048);
  burner_.AddImageRecorder(image.string(), used_blocks);
  burner_.SelectRecorder(image.string());
  // A full disc can still be prepared, since its session is readable; it is CheckMedia that
  // refuses it.
  ASSERT_TRUE(burner_.PrepareDisc()) << burner_.GetLastErrorText();
  EXPECT_FALSE(burner_.CheckMedia());
  EXPECT_EQ(burner_.FindRecorder(image.string())->GetFreeBlocks(), 0);
  EXPECT_EQ(burner_.GetLastErrorText(), "The disc cannot hold any more data.");

  // Adding the same path again changes its capacity, here to 1000 blocks more than are used, and
  // the selection stays as it was. The disc is prepared anew before the medium is checked.
  burner_.AddImageRecorder(image.string(), used_blocks + 1000);
  ASSERT_TRUE(burner_.PrepareDisc());
  EXPECT_TRUE(burner_.CheckMedia()) << burner_.GetLastErrorText();
  EXPECT_GT(burner_.FindRecorder(image.string())->GetFreeBlocks(), 0);
}

TEST_F(DiscMasterTest, ADamagedImageIsRefusedAndLeftAsItWas) {
  const fs::path whole = folder_ / "whole.iso";
  StagedTree tree(folder_, "tree");
  tree.Add("f1", "one\n");
  tree.Add("big.vsf", Bytes(1 << 20, 'b'));
  ASSERT_TRUE(WriteSession(whole, tree)) << burner_.GetLastErrorText();
  std::string session;
  {
    std::ifstream in(whole, std::ios::binary);
    session.assign(std::istreambuf_iterator<char>(in), {});
  }

  struct Case {
    const char* name;
    std::string bytes;
    const char* error;
  };
  // An ISO 9660 volume descriptor starts at block 16, which is byte 32768. Cut at 20000 the image
  // has none and reads like the zeroed one. Half of the session is more than 512 KiB, because
  // big.vsf alone takes 1 MiB, so the descriptor is there but later blocks are missing.
  const Case cases[] = {
      {"zeroed", std::string(session.size(), '\0'), "The specified disc does not contain a file system."},
      {"cut_before_volume", session.substr(0, 20000), "The specified disc does not contain a file system."},
      {"cut_in_half", session.substr(0, session.size() / 2),
       "Import from previous session failed due to an error reading a block on the media."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path image = folder_ / (std::string(c.name) + ".iso");
    const fs::path copy = folder_ / (std::string(c.name) + ".copy");
    std::ofstream(image, std::ios::binary) << c.bytes;
    // Copied before the burner sees the image, so the comparison at the end would show a single
    // changed byte.
    fs::copy_file(image, copy);
    burner_.AddImageRecorder(image.string());
    burner_.SelectRecorder(image.string());
    EXPECT_FALSE(burner_.PrepareDisc());
    EXPECT_EQ(burner_.GetLastErrorText(), c.error);
    // After a refused PrepareDisc the later steps must fail as well, and none of them may touch
    // the image.
    EXPECT_FALSE(burner_.AddData(tree.Root()));
    EXPECT_FALSE(burner_.Write());
    ExpectSame(image, copy);
  }
}

TEST_F(DiscMasterTest, AnImageInAMissingFolderIsNoRecorder) {
  const fs::path image = folder_ / "missing" / "backup.iso";
  burner_.AddImageRecorder(image.string());
  burner_.SelectRecorder(image.string());
  EXPECT_FALSE(burner_.PrepareDisc());
  // No result code is near: the library's own words stand.
  EXPECT_NE(burner_.GetLastErrorText(), "");
  EXPECT_FALSE(burner_.CheckMedia());
  // The refusal must not create the missing folder either.
  EXPECT_FALSE(fs::exists(image.parent_path()));
}

TEST_F(DiscMasterTest, NamesJolietCannotStoreAreRefused) {
  StagedTree tree(folder_, "tree");
  // A compound file accepts a question mark in a name, so the tree can be built; the refusal comes
  // from the Joliet rule, already at staging and not at the write.
  tree.Add("what?.txt", "x");
  const fs::path image = folder_ / "names.iso";
  burner_.AddImageRecorder(image.string());
  burner_.SelectRecorder(image.string());
  ASSERT_TRUE(burner_.PrepareDisc());
  EXPECT_FALSE(burner_.AddData(tree.Root()));
  EXPECT_EQ(burner_.GetLastErrorText(), "Path is badly formed or contains invalid characters.");
}

TEST_F(DiscMasterTest, AStreamThatCannotBeOpenedEndsTheStaging) {
  StagedTree tree(folder_, "tree");
  tree.Add("f1", "one\n");
  // Holds f1 exclusively until the test ends, so the burner's own attempt to open it fails and
  // AddData reports that.
  CComPtr<IStream> held;
  ASSERT_EQ(tree.Root()->OpenStream(u"f1", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &held), S_OK);
  const fs::path image = folder_ / "held.iso";
  burner_.AddImageRecorder(image.string());
  burner_.SelectRecorder(image.string());
  ASSERT_TRUE(burner_.PrepareDisc());
  EXPECT_FALSE(burner_.AddData(tree.Root()));
}

TEST_F(DiscMasterTest, WithoutARecorderNothingIsPrepared) {
  burner_.EnumerateRecorders();
  for (const auto& [name, record] : burner_.GetRecorders()) {
    EXPECT_EQ(record->GetKind(), RecorderKind::kOpticalDrive) << name;
    // A search from the end that may match only at position 0: a test for the prefix "/dev/".
    EXPECT_EQ(record->GetDevicePath().rfind("/dev/", 0), 0u) << name;
  }
  if (!fs::exists("/dev/sr0")) {
    EXPECT_TRUE(burner_.GetRecorders().empty());
  }

  StagedTree tree(folder_, "tree");
  tree.Add("f1", "one\n");
  // The name is trimmed and kept even though no recorder has it; the steps that follow are what
  // fail.
  burner_.SelectRecorder("  /dev/no-such-recorder ");
  EXPECT_EQ(burner_.GetSelectedRecorder(), "/dev/no-such-recorder");
  EXPECT_FALSE(burner_.PrepareDisc());
  EXPECT_FALSE(burner_.CheckMedia());
  EXPECT_FALSE(burner_.AddData(tree.Root()));
  EXPECT_FALSE(burner_.Write());
  // Without a recorder the steps fail quietly: there is no result code and so no text.
  EXPECT_EQ(burner_.GetLastErrorText(), "");
}

TEST(DiscMasterStatusTest, QueueAndProgressBeforeAnyWrite) {
  CDiscMaster2 burner;
  EXPECT_EQ(burner.PopStatus(), "");
  EXPECT_EQ(burner.GetProgress(), kNoProgress);
  // A null text is ignored, while equal texts are each kept: the queue gives back a, a, b in the
  // order they were pushed.
  burner.PushStatus(nullptr);
  burner.PushStatus("a");
  burner.PushStatus("a");
  burner.PushStatus("b");
  EXPECT_EQ(DrainStatus(burner), (std::vector<std::string>{"a", "a", "b"}));
  EXPECT_FALSE(burner.IsCancelRequested());
}

TEST(DiscMasterProgressTest, PercentOfTheDoneSectors) {
  struct Case {
    ULONG done;
    ULONG count;
    USHORT percent;
  };
  // The percentage is rounded down, so 1 of 3 gives 33. More done than there is, or a count of 0,
  // gives kNoProgress. The last row needs a product wider than 32 bits: 0xFFFFFFFF * 100 would
  // wrap to 4294967196, and dividing that by the count gives 0 instead of 100.
  const Case cases[] = {{0, 10, 0}, {5, 10, 50}, {10, 10, 100}, {1, 3, 33}, {11, 10, kNoProgress},
                        {0, 0, kNoProgress}, {0xFFFFFFFF, 0xFFFFFFFF, 100}};
  for (const Case& c : cases) EXPECT_EQ(ProgressPercent(c.done, c.count), c.percent) << c.done << "/" << c.count;
}

TEST(DiscMasterJolietTest, NamesStoredAsTheyStand) {
  struct Case {
    std::u16string name;
    bool stored;
  };
  const Case cases[] = {
      {u"record.vsf", true}, {u"Record.VSF", true}, {u"Pr\u00FCfung 1.txt", true}, {std::u16string(64, u'a'), true},
      {std::u16string(65, u'a'), false}, {u"", false}, {u"a*b", false}, {u"a;1", false}, {u"a?b", false},
      {u"a:b", false}, {u"a\\b", false}, {u"a/b", false}, {u"a\tb", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsJolietName(c.name), c.stored) << text::Utf16ToUtf8(c.name);
}

}  // namespace
}  // namespace kelo::backup
