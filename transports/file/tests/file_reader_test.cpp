/*
 * Tests the readers without a handler: which files they agree to open, how they split content into
 * blocks, and how they tell an end from a failure. ReadAll takes a reader through open, read and
 * close and notes size, delay and end flag after each Read; ExpectBlocks compares that list with
 * the expected one. The archive tests use the same path and then ask HasFailed.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <vector>

#include "transports/file/file_reader.h"
#include "transports/file/file_reader_zip.h"
#include "transports/file/tests/test_support.h"

namespace kelo::commfile {
namespace {

using testing::Pattern;
using testing::TempFolder;
using testing::WriteFile;
using testing::WriteZip;

struct Block {
  int size;
  DWORD delay;
  bool end;
};

// An empty list means the file could not be opened. The limit of 100 reads keeps a reader that
// never reports an end from hanging the test; 20000 bytes in blocks of 1024 need about 21.
std::vector<Block> ReadAll(CFileReaderBase& reader, const std::string& path) {
  std::vector<Block> blocks;
  if (!reader.OpenFile(path)) return blocks;
  for (int guard = 0; guard < 100; ++guard) {
    int n = reader.Read();
    blocks.push_back({n, reader.GetDelay(), reader.IsEndOfFile()});
    if (reader.IsEndOfFile()) break;
  }
  reader.Close();
  return blocks;
}

void ExpectBlocks(const std::vector<Block>& actual, const std::vector<Block>& expected) {
  // The sizes must agree before the loop indexes both lists. The assertion leaves only this
  // helper, not the calling test.
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(actual[i].size, expected[i].size) << "block " << i;
    EXPECT_EQ(actual[i].delay, expected[i].delay) << "block " << i;
    EXPECT_EQ(actual[i].end, expected[i].end) << "block " << i;
  }
}

TEST(FileReaderTest, BlocksAndDelaysOfThePlainReaders) {
  TempFolder folder;
  WriteFile(folder / "a.txt", Pattern(2500));
  WriteFile(folder / "b.txt", Pattern(3000));
  WriteFile(folder / "c.txt", Pattern(45));

  // 2500 bytes are 1024 + 1024 + 452. This reader learns of the end from one more read that
  // returns 0.
  CFileReaderExclusive exclusive;
  ExpectBlocks(ReadAll(exclusive, folder / "a.txt"),
               {{1024, 0, false}, {1024, 0, false}, {452, 0, false}, {0, 0, true}});
  // 3000 bytes are 1024 + 1024 + 952. Here the end comes along with the last data, with no empty
  // read after it, and the delay of 1000 begins with the second block.
  CFileReaderReadWhileWrite whileWrite(false);
  ExpectBlocks(ReadAll(whileWrite, folder / "b.txt"), {{1024, 0, false}, {1024, 1000, false}, {952, 1000, true}});
  // The demo reader hands out 20 bytes at a time, so 45 become 20 + 20 + 5, each with the delay of
  // 100 given here.
  CFileReaderDemo demo(100, 0);
  ExpectBlocks(ReadAll(demo, folder / "c.txt"),
               {{20, 100, false}, {20, 100, false}, {5, 100, false}, {0, 100, true}});
}

TEST(FileReaderTest, FileStillOpenForWritingIsNotTakenYet) {
  TempFolder folder;
  std::string path = folder / "growing.txt";
  int writer = ::open(path.c_str(), O_WRONLY | O_CREAT, 0644);
  ASSERT_GE(writer, 0);
  ASSERT_EQ(::write(writer, "abc", 3), 3);

  CFileReaderExclusive exclusive;
  EXPECT_FALSE(exclusive.OpenFile(path));
  // Being refused because of a writer is not a failure, which lets a caller simply try again
  // later, as the last line does with success.
  EXPECT_FALSE(exclusive.HasFailed());
  CFileReaderReadWhileWrite partial(true);
  ASSERT_TRUE(partial.OpenFile(path));
  EXPECT_EQ(partial.Read(), 3);
  // All 3 bytes are read, but more may follow while the writer has the file open. Only the empty
  // read after the close counts as the end.
  EXPECT_FALSE(partial.IsEndOfFile()) << "the device still writes";
  ::close(writer);
  EXPECT_EQ(partial.Read(), 0);
  EXPECT_TRUE(partial.IsEndOfFile());
  EXPECT_TRUE(exclusive.OpenFile(path));
}

TEST(FileReaderTest, LinksAreNeverFollowed) {
  TempFolder folder;
  WriteFile(folder / "outside.txt", "secret");
  // The target is a plain readable file in the same folder, so the exclusive reader's refusal is
  // due to the link itself.
  ASSERT_EQ(::symlink((folder / "outside.txt").c_str(), (folder / "link.txt").c_str()), 0);
  CFileReaderExclusive exclusive;
  EXPECT_FALSE(exclusive.OpenFile(folder / "link.txt"));
  CFileReaderZip zip("x");
  EXPECT_FALSE(zip.OpenFile(folder / "link.txt"));
}

TEST(FileReaderZipTest, MemberIsFoundIgnoringCase) {
  TempFolder folder;
  // The wanted member comes second and is stored in upper case, so the reader has to search by
  // name. Its 1500 bytes arrive as 1024 + 476.
  WriteZip(folder / "a.zip", {{"other.txt", "no"}, {"DATA/CYCLE.TXT", Pattern(1500)}});
  CFileReaderZip zip("data/cycle.txt");
  ExpectBlocks(ReadAll(zip, folder / "a.zip"), {{1024, 0, false}, {476, 0, false}, {0, 0, true}});
  EXPECT_FALSE(zip.HasFailed());
}

TEST(FileReaderZipTest, DamageIsReportedAndNotTakenForAnEnd) {
  TempFolder folder;
  WriteZip(folder / "good.zip", {{"cycle.txt", Pattern(20000)}});
  std::string good = testing::ReadFile(folder / "good.zip");
  std::string corrupt = good;
  // XOR with 0x55 changes the byte whatever its value, so the copy is sure to differ from the good
  // archive while keeping its length.
  corrupt[100] = static_cast<char>(corrupt[100] ^ 0x55);
  // Half an archive lacks the central directory, which a zip file keeps at its end. An intact
  // archive without the wanted member counts as a failure as well.
  struct Case {
    const char* name;
    std::string content;
    const char* member;
  } cases[] = {
      {"garbage.zip", "this is no archive at all", "cycle.txt"},
      {"truncated.zip", good.substr(0, good.size() / 2), "cycle.txt"},
      {"corrupt.zip", corrupt, "cycle.txt"},
      {"other.zip", good, "missing.txt"},
  };
  for (const Case& c : cases) {
    WriteFile(folder / c.name, c.content);
    CFileReaderZip zip(c.member);
    // The blocks are dropped because a damaged member may still yield some data first. HasFailed
    // is asked after ReadAll has closed the reader, so the failure has to outlast Close.
    ReadAll(zip, folder / c.name);
    EXPECT_TRUE(zip.HasFailed()) << c.name;
  }
}

}  // namespace
}  // namespace kelo::commfile
