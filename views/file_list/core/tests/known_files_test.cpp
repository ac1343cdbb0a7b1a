#include "views/file_list/core/known_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace kelo::views::file_list {
namespace {

std::string PathOf(int i) { return "/records/" + std::to_string(i % 7) + "/r" + std::to_string(i) + ".vsf"; }

// Finds the files 0 to files - 1 in the order added and out of it, each
// with row 10 + i and time 1000 + i, and marks those `seen` takes as met.
void FindEach(CKnownFiles& known, int files, const std::function<bool(int)>& seen) {
  for (int step : {1, 7919}) {
    for (int n = 0; n < files; ++n) {
      const int i = static_cast<int>(static_cast<long>(n) * step % files);
      CKnownFiles::File* file = known.Find(PathOf(i));
      ASSERT_NE(file, nullptr) << PathOf(i);
      EXPECT_EQ(file->row, 10 + i);
      EXPECT_EQ(file->written, 1000 + i);
      if (seen(i)) file->seen = true;
    }
  }
}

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
  FindEach(known, kFiles, [](int i) { return i % 3 != 0; });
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

// However the files come (room asked for beforehand, fewer or more than
// them, also between them; paths known to differ added without a look),
// every one is found with its own row in and out of order, a path given
// twice through Add keeps its first, and the unseen rows come back.
TEST(KnownFiles, FilesAddedAnyWayAreFoundWithTheirRows) {
  constexpr int kFiles = 3000;
  constexpr int kHalf = kFiles / 2;
  enum class Way { kAdd, kDistinct };
  struct Case {
    std::size_t room;  // asked for after the first half, none for 0
    Way first_half;
    Way second_half;
  };
  const Case cases[] = {{0, Way::kDistinct, Way::kDistinct}, {100, Way::kDistinct, Way::kDistinct},
                        {kFiles, Way::kAdd, Way::kAdd},      {std::size_t{1} << 40, Way::kAdd, Way::kDistinct},
                        {kFiles * 3, Way::kDistinct, Way::kAdd}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "room " << c.room << ", ways " << static_cast<int>(c.first_half)
                                    << static_cast<int>(c.second_half));
    CKnownFiles known;
    auto add = [&](Way way, int i) {
      if (way == Way::kAdd)
        known.Add(PathOf(i), 10 + i, 1000 + i);
      else
        known.AddDistinct(PathOf(i), 10 + i, 1000 + i);
    };
    for (int i = 0; i < kHalf; ++i) add(c.first_half, i);
    if (c.room > 0) known.Reserve(c.room, PathOf(0).size());
    for (int i = kHalf; i < kFiles; ++i) add(c.second_half, i);
    known.Add(PathOf(5), 99999, 0);
    known.Add(PathOf(kHalf + 5), 99999, 0);
    ASSERT_EQ(known.size(), static_cast<std::size_t>(kFiles));
    FindEach(known, kFiles, [](int i) { return i % 2 == 0; });
    EXPECT_EQ(known.Find(PathOf(kFiles)), nullptr);
    EXPECT_EQ(known.UnseenRows().size(), static_cast<std::size_t>(kHalf));
  }
}

}  // namespace
}  // namespace kelo::views::file_list
