// The water surface: drops, the picture seen through it, the waves' run.
#include "platform/ui/water_routine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <numeric>
#include <vector>

namespace {

using kelo::ui::CWaterRoutine;

long Energy(const CWaterRoutine& water) {
  long sum = 0;
  for (int y = 0; y < water.GetHeight(); ++y)
    for (int x = 0; x < water.GetWidth(); ++x) sum += std::labs(water.HeightAt(x, y));
  return sum;
}

std::vector<std::uint32_t> Gradient(int width, int height) {
  std::vector<std::uint32_t> picture(static_cast<size_t>(width) * height);
  std::iota(picture.begin(), picture.end(), 0u);
  return picture;
}

TEST(WaterRoutine, AFieldNeedsAnArea) {
  CWaterRoutine water;
  EXPECT_FALSE(water.Create(0, 10));
  EXPECT_FALSE(water.Create(10, -1));
  EXPECT_EQ(water.GetWidth(), 0);
  water.HeightBlob(0, 0, 5, 50);  // nothing to raise, nothing to break
  water.Advance();
  EXPECT_TRUE(water.Create(4, 3));
  EXPECT_EQ(Energy(water), 0);
}

TEST(WaterRoutine, ADropRaisesThePointsStrictlyInsideItsCircleCutAtTheBorder) {
  CWaterRoutine water;
  ASSERT_TRUE(water.Create(20, 20));
  water.HeightBlob(10, 10, 2, 50);
  // Distance squared below 4: the centre, its four neighbours at 1 and the
  // four diagonals at 2; (12, 10) lies on the circle and stays flat.
  EXPECT_EQ(water.HeightAt(10, 10), 50);
  EXPECT_EQ(water.HeightAt(11, 11), 50);
  EXPECT_EQ(water.HeightAt(12, 10), 0);
  EXPECT_EQ(Energy(water), 9 * 50);
  // A drop at the corner raises only what lies inside the field.
  water.Flatten();
  water.HeightBlob(0, 0, 2, 10);
  EXPECT_EQ(Energy(water), 4 * 10);
  EXPECT_EQ(water.HeightAt(-1, 0), 0);
}

TEST(WaterRoutine, FlatWaterShowsThePictureAsItIsAndWavesBendIt) {
  constexpr int kWidth = 16, kHeight = 12;
  CWaterRoutine water;
  ASSERT_TRUE(water.Create(kWidth, kHeight));
  const std::vector<std::uint32_t> picture = Gradient(kWidth, kHeight);
  std::vector<std::uint32_t> seen(picture.size());
  water.Render(picture.data(), seen.data());
  EXPECT_EQ(seen, picture);
  water.HeightBlob(8, 6, 3, 200);
  water.Render(picture.data(), seen.data());
  EXPECT_NE(seen, picture);
  // Every pixel seen is one of the picture's.
  for (std::uint32_t pixel : seen) EXPECT_LT(pixel, picture.size());
}

TEST(WaterRoutine, WavesSpreadFromTheDropAndDieDown) {
  CWaterRoutine water;
  ASSERT_TRUE(water.Create(40, 40));
  water.HeightBlob(20, 20, 3, 400);
  EXPECT_EQ(water.HeightAt(20, 28), 0);
  bool reached = false;
  for (int step = 0; step < 20 && !reached; ++step) {
    water.Advance();
    reached = water.HeightAt(20, 28) != 0;
  }
  EXPECT_TRUE(reached);
  for (int step = 0; step < 2000; ++step) water.Advance();
  EXPECT_EQ(Energy(water), 0);
  // The border never moves.
  EXPECT_EQ(water.HeightAt(0, 20), 0);
}

}  // namespace
