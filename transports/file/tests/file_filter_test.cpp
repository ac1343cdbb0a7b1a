/*
 * Runs the deciphering filter, the sniffer and the backup copier on their own, with no handler
 * around them. Encipher builds the input from the key and chaining block below, Decipher pushes it
 * through Put piece by piece, and GetFailure then tells whether the file was sound. Filter and
 * sniffer both carry state from one block to the next, so Reset has to come between two files.
 */
#include <gtest/gtest.h>

#include "transports/file/file_backup.h"
#include "transports/file/file_security.h"
#include "transports/file/file_sniffer.h"
#include "transports/file/tests/test_support.h"

namespace kelo::commfile {
namespace {

using testing::CipherRecord;
using testing::Encipher;

const CipherBlock kKey = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
const CipherBlock kChain = {0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7,
                            0xA8, 0xA9, 0xAA, 0xAB, 0xAC, 0xAD, 0xAE, 0xAF};

// Feeds the file in blocks of the given size and collects the output.
std::string Decipher(CFileSecurity& filter, const std::string& file, size_t block) {
  // Output is fetched after each Put and appended, so this relies on GetOutput holding just what
  // the latest Put released. A block size of 0 would never advance the loop.
  std::string out;
  for (size_t at = 0; at < file.size(); at += block) {
    std::string part = file.substr(at, block);
    filter.Put(reinterpret_cast<const BYTE*>(part.data()), part.size());
    out.append(reinterpret_cast<const char*>(filter.GetOutput()), filter.GetOutputLength());
  }
  return out;
}

TEST(FileSecurityTest, RecordsAreDecipheredAcrossBlocks) {
  // A leading ## in a record numbered 1 is absent from the expected text, while "whole" under the
  // same number comes through untouched.
  struct Case {
    std::vector<CipherRecord> records;
    std::string expected;
  } cases[] = {
      {{{0, "0123456789"}}, "0123456789"},
      {{{1, "##23456789"}}, "23456789"},
      {{{0, "head"}, {1, "whole"}, {1, "##rest"}}, "headwholerest"},
      {{{0, std::string(240, 'x')}, {2, "y"}}, std::string(240, 'x') + "y"},
  };
  for (const Case& c : cases) {
    // Sizes 1 and 7 cut the input inside the 16-byte cipher blocks, so the filter has to keep
    // partial blocks between calls.
    for (size_t block : {size_t{1}, size_t{7}, size_t{1024}}) {
      CFileSecurityInternal filter(kKey, kChain);
      EXPECT_EQ(Decipher(filter, Encipher(c.records, kKey, kChain), block), c.expected) << block;
      EXPECT_EQ(filter.GetFailure(true), "");
    }
  }
}

TEST(FileSecurityTest, DamagedOrTruncatedFileIsWithheldAndReported) {
  // The flag on the second record damages it. The third is intact, yet it must be withheld too, as
  // nothing after the damage may come out.
  std::string damaged = Encipher({{0, "good"}, {1, "##bad", true}, {1, "##late"}}, kKey, kChain);
  CFileSecurityInternal filter(kKey, kChain);
  EXPECT_EQ(Decipher(filter, damaged, 1024), "good");
  EXPECT_NE(filter.GetFailure(false), "");

  std::string whole = Encipher({{0, "first"}, {0, "second"}}, kKey, kChain);
  CFileSecurityInternal truncated(kKey, kChain);
  // Three bytes short, the second record is incomplete. That counts as a failure just when
  // GetFailure(true) says the input has ended; until then more bytes could still follow.
  EXPECT_EQ(Decipher(truncated, whole.substr(0, whole.size() - 3), 1024), "first");
  EXPECT_EQ(truncated.GetFailure(false), "");
  EXPECT_NE(truncated.GetFailure(true), "");

  CFileSecurityInternal wrongKey(kChain, kKey);
  EXPECT_EQ(Decipher(wrongKey, whole, 1024), "");
  EXPECT_NE(wrongKey.GetFailure(true), "");

  // After a reset the next file starts from the initial chaining block.
  truncated.Reset();
  EXPECT_EQ(Decipher(truncated, whole, 1024), "firstsecond");
}

TEST(FileSnifferTest, FirstBlockDecidesForTheWholeFile) {
  // The list holds "A", an empty entry and "B". If the empty entry matched, the lone 'x' would be
  // accepted after the Reset below.
  CFileSnifferString sniffer("A\t\tB");
  const BYTE only_b[] = {'x', 'B', 'x'};
  const BYTE none[] = {'x'};
  EXPECT_TRUE(sniffer.Accept(only_b, sizeof only_b));
  // This block holds neither entry and passes because the block before it already decided.
  EXPECT_TRUE(sniffer.Accept(none, sizeof none));
  sniffer.Reset();
  EXPECT_FALSE(sniffer.Accept(none, sizeof none));
  EXPECT_FALSE(sniffer.Accept(only_b, sizeof only_b));
  sniffer.Reset();
  EXPECT_FALSE(sniffer.Accept(nullptr, 0));
}

TEST(FileBackupTest, CopyTakesTheFirstFreeName) {
  testing::TempFolder in;
  testing::TempFolder backup;
  testing::WriteFile(in / "r.txt", "new");
  testing::WriteFile(backup / "r.txt", "old");
  testing::WriteFile(backup / "r-0.txt", "older");
  // The folder "sub" does not exist yet, so the copier has to create it.
  CFileBackup copier(backup / "sub");
  EXPECT_TRUE(copier.Backup(in / "r.txt"));
  EXPECT_EQ(testing::ReadFile(backup / "sub/r.txt"), "new");
  CFileBackup same(backup.Path());
  EXPECT_TRUE(same.Backup(in / "r.txt"));
  // r.txt and r-0.txt are both taken, so the number goes up to 1 and neither older copy is
  // overwritten.
  EXPECT_EQ(testing::ReadFile(backup / "r-1.txt"), "new");
  EXPECT_EQ(testing::ReadFile(backup / "r.txt"), "old");
  EXPECT_FALSE(same.Backup(in / "missing.txt"));
  EXPECT_FALSE(testing::Exists(backup / "missing.txt"));
}

}  // namespace
}  // namespace kelo::commfile
