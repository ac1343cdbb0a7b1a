#include "views/file_list/core/known_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kelo::views::file_list {
namespace {

std::string PathOf(int i) { return "/records/" + std::to_string(i % 7) + "/r" + std::to_string(i) + ".vsf"; }

// Enough files to make the table grow several times: every one is found
// with its own row and time, whatever the order asked, a path given twice keeps its first row, a
// path known only by a prefix or with one more character is not found,
// and the rows not met come back once.
TEST(KnownFiles, EveryFileIsFoundAfterGrowingAndTheUnseenComeBack) {
  constexpr int kFiles = 5000;
  CKnownFiles known;
  EXPECT_EQ(known.Find(PathOf(0)), nullptr);
  for (int i = 0; i < kFiles; ++i) known.Add(PathOf(i), 10 + i, 1000 + i);
  known.Add(PathOf(3), 99999, 0);
  ASSERT_EQ(known.size(), static_cast<std::size_t>(kFiles));
  // In the order added, and out of it.
  for (int step : {1, 7919}) {
    for (int n = 0; n < kFiles; ++n) {
      const int i = static_cast<int>(static_cast<long>(n) * step % kFiles);
      CKnownFiles::File* file = known.Find(PathOf(i));
      ASSERT_NE(file, nullptr) << PathOf(i);
      EXPECT_EQ(file->row, 10 + i);
      EXPECT_EQ(file->written, 1000 + i);
      if (i % 3 != 0) file->seen = true;
    }
  }
  for (const std::string& stranger : {std::string("/records/1/r1"), PathOf(1) + "x", std::string(), PathOf(kFiles)})
    EXPECT_EQ(known.Find(stranger), nullptr) << stranger;

  std::vector<std::int64_t> unseen = known.UnseenRows();
  std::sort(unseen.begin(), unseen.end());
  std::vector<std::int64_t> expected;
  for (int i = 0; i < kFiles; i += 3) expected.push_back(10 + i);
  EXPECT_EQ(unseen, expected);

  known.Clear();
  EXPECT_EQ(known.Find(PathOf(1)), nullptr);
  EXPECT_TRUE(known.UnseenRows().empty());
  known.Add(PathOf(1), 7, 8);
  ASSERT_NE(known.Find(PathOf(1)), nullptr);
  EXPECT_EQ(known.Find(PathOf(1))->row, 7);
}

}  // namespace
}  // namespace kelo::views::file_list
