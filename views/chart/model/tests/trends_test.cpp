/*
 * Checks the moving averages and trend lines of a curve against numbers worked out by hand, and
 * its polynomial fits against NumPy. Points are wrapped in a memory source and given to a curve,
 * whose results come back as a new set of points. The NumPy comparison starts Python through a
 * shell pipe, so it needs /usr/bin/python3 with NumPy on the machine that runs it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "views/chart/model/xgraph_data_points_memory.h"
#include "views/chart/model/xgraph_data_serie.h"

namespace kelo::chart {
namespace {

// The new source is handed to the curve and isn't deleted here. The curve is returned by value, so
// tests can use it as a local.
CXGraphDataSerie CurveOf(const std::vector<CXGraphPoint>& points) {
  auto* memory = new CXGraphDataPointsMemory(static_cast<int>(points.size()));
  memory->Points() = points;
  CXGraphDataSerie curve;
  curve.SetSource(memory);
  return curve;
}

// The x values are the indexes from 0, so {1, 2} becomes (0, 1) and (1, 2).
std::vector<CXGraphPoint> Numbered(const std::vector<double>& ys) {
  std::vector<CXGraphPoint> points;
  for (std::size_t i = 0; i < ys.size(); ++i) points.push_back({static_cast<double>(i), ys[i]});
  return points;
}

std::vector<double> YsOf(CXGraphDataPoints* points) {
  std::vector<double> ys;
  for (int i = 0; i < points->GetCount(); ++i) ys.push_back(points->GetPoint(i)->y);
  return ys;
}

void ExpectNear(const std::vector<double>& actual, const std::vector<double>& expected, double tolerance,
                const char* what) {
  // A failed ASSERT leaves just this helper and not the calling test. It still keeps the loop from
  // reading past the shorter list.
  ASSERT_EQ(actual.size(), expected.size()) << what;
  for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << what << " [" << i << "]";
}

TEST(ChartMovingAverage, EveryKindOverOneToFive) {
  using Kind = CXGraphDataSerie::MovingAverage;
  const double s3 = std::sin(3.14159265358979 / 4);
  const double s2 = std::sin(2 * 3.14159265358979 / 4);
  struct Case {
    Kind kind;
    int period;
    std::vector<double> expected;
  };
  // Each list has one value per point, so the early points have averages too, from fewer values.
  // Simple with period 3 gives (2 + 3) / 2 = 2.5 at the third point and (2 + 3 + 4) / 3 = 3 at the
  // fourth. Exponential with period 3 weighs the new value by 2 / (3 + 1): 0.5 * 3 + 0.5 * 1.5 =
  // 2.25.
  const Case cases[] = {
      {Kind::kSimple, 3, {1, 2, 2.5, 3, 4}},
      {Kind::kSimple, 1, {1, 2, 3, 4, 5}},
      {Kind::kLinear, 2, {1, 2, (2 * 3 + 2) / 3.0, (2 * 4 + 3) / 3.0, (2 * 5 + 4) / 3.0}},
      {Kind::kExponential, 1, {1, 2, 3, 4, 5}},
      {Kind::kExponential, 3, {1, 1.5, 2.25, 3.125, 4.0625}},
      // n = 3: weights 1.5, 3, 1.5 over the oldest .. newest.
      {Kind::kTriangular, 3, {1, 2, 2.5, 3, 4}},
      // Period 3: b = pi / 4; the newest value weighs sin(b n), the oldest sin(b).
      {Kind::kSine, 3, {1, 2, (s3 * 2 + s2 * 3) / (s3 + s2), (s3 * 2 + s2 * 3 + s3 * 4) / (2 * s3 + s2),
                        (s3 * 3 + s2 * 4 + s3 * 5) / (2 * s3 + s2)}},
  };
  CXGraphDataSerie curve = CurveOf(Numbered({1, 2, 3, 4, 5}));
  for (const Case& c : cases) {
    CXGraphDataPointsPtr average = curve.ComputeMovingAverage(c.kind, c.period);
    ASSERT_TRUE(average);
    ExpectNear(YsOf(average.Get()), c.expected, 1e-12, "average");
    // An average keeps the x of the point it belongs to.
    EXPECT_EQ(average->GetPoint(4)->x, 4.0);
  }
}

TEST(ChartMovingAverage, NothingWithoutPointsOrPeriod) {
  CXGraphDataSerie empty;
  EXPECT_FALSE(empty.MovingAverageSimple(3));
  CXGraphDataSerie curve = CurveOf(Numbered({1, 2}));
  EXPECT_FALSE(curve.MovingAverageSimple(0));
}

TEST(ChartTrend, ALineIsReproducedAndContinuesWithTheFirstSpacing) {
  std::vector<CXGraphPoint> points;
  // The x values are 10, 10.5, 12, 12.5, 13 and 13.5, so y is no straight line over x, only over
  // the point number k. The exact match below therefore requires a fit over the numbers 1 to 6.
  for (int k = 1; k <= 6; ++k) points.push_back({10.0 + 0.5 * (k - 1) + (k > 2 ? 1.0 : 0.0), 2.0 * k + 1.0});
  CXGraphDataSerie curve = CurveOf(points);
  CXGraphDataPointsPtr trend = curve.TrendLinear(3);
  ASSERT_TRUE(trend);
  ASSERT_EQ(trend->GetCount(), 9);
  for (int i = 0; i < 9; ++i) EXPECT_NEAR(trend->GetPoint(i)->y, 2.0 * (i + 1) + 1.0, 1e-9) << i;
  // Added points go on in steps of the first gap, 0.5, from the last x of 13.5: 14, 14.5 and 15.
  // The wider gap of 1.5 in the middle has no effect.
  EXPECT_DOUBLE_EQ(trend->GetPoint(6)->x, points[5].x + 0.5);
  EXPECT_DOUBLE_EQ(trend->GetPoint(8)->x, points[5].x + 1.5);
}

TEST(ChartTrend, OnePointGivesItsValueAndNoExtraPoints) {
  CXGraphDataSerie curve = CurveOf({{3.0, 7.0}});
  // Five extra points are asked for, but a single point has no spacing to continue with, so none
  // are added.
  CXGraphDataPointsPtr linear = curve.TrendLinear(5);
  ASSERT_TRUE(linear);
  ASSERT_EQ(linear->GetCount(), 1);
  EXPECT_DOUBLE_EQ(linear->GetPoint(0)->y, 7.0);
  CXGraphDataPointsPtr cubic = curve.TrendCubic(5);
  ASSERT_TRUE(cubic);
  EXPECT_EQ(cubic->GetCount(), 1);
}

TEST(ChartTrend, CubicThroughTheOrigin) {
  std::vector<double> ys;
  for (int k = 1; k <= 5; ++k) ys.push_back(0.5 * k * k * k);
  CXGraphDataSerie curve = CurveOf(Numbered(ys));
  CXGraphDataPointsPtr trend = curve.TrendCubic(1);
  ASSERT_TRUE(trend);
  ASSERT_EQ(trend->GetCount(), 6);
  // The added point is number 6 and gives 0.5 * 6 * 6 * 6 = 108. Its x would be 5, so this also
  // shows that the fit counts points from 1.
  EXPECT_NEAR(trend->GetPoint(5)->y, 0.5 * 216, 1e-9);
}

// What NumPy's polyfit gives for the points, evaluated at every x (and one
// step beyond), read from its output.
std::vector<double> NumpyPolyfit(const std::vector<CXGraphPoint>& points, int coefficients) {
  std::ostringstream script;
  // With 17 significant digits a double survives the trip through text unchanged; the default of 6
  // would round date-times near 45,000.
  script.precision(17);
  script << "/usr/bin/python3 -c 'import numpy as np\nx=np.array([";
  for (const CXGraphPoint& p : points) script << p.x << ",";
  script << "])\ny=np.array([";
  for (const CXGraphPoint& p : points) script << p.y << ",";
  // NumPy takes the degree, which is one less than the number of coefficients. Its fit maps x to
  // the range -1 to 1 first, and c(v) applies the same mapping.
  script << "])\nc=np.polynomial.Polynomial.fit(x,y," << coefficients - 1
         << ")\nxs=list(x)+[x[-1]+(x[-1]-x[-2])]\nprint(\" \".join(repr(float(c(v))) for v in xs))'";
  std::vector<double> values;
  FILE* pipe = popen(script.str().c_str(), "r");
  // The empty result then fails the caller's size check, so a missing pipe doesn't pass for
  // agreement.
  if (!pipe) return values;
  double value = 0.0;
  while (std::fscanf(pipe, "%lf", &value) == 1) values.push_back(value);
  pclose(pipe);
  return values;
}

TEST(ChartTrend, PolynomialsAgreeWithNumpy) {
  struct Case {
    int coefficients;
    double first_x, spacing;
    int count;
  };
  // Date-times near 45,000 with 20 coefficients overflow a fit on plain x.
  const Case cases[] = {{2, 0.0, 1.0, 10}, {5, -3.0, 0.25, 40}, {8, 45000.0, 1.0 / 1440.0, 200},
                        {20, 45000.0, 1.0 / 86400.0, 400}};
  for (const Case& c : cases) {
    std::vector<CXGraphPoint> points;
    for (int i = 0; i < c.count; ++i) {
      const double x = c.first_x + c.spacing * i;
      // The shape depends on t, from 0 to just under 1, so the four cases have similar y values
      // whatever their x range.
      const double t = static_cast<double>(i) / c.count;
      points.push_back({x, 100.0 + 30.0 * std::sin(6.0 * t) + 5.0 * std::cos(23.0 * t)});
    }
    CXGraphDataSerie curve = CurveOf(points);
    CXGraphDataPointsPtr trend = curve.TrendPolynomial(c.coefficients, 1);
    ASSERT_TRUE(trend) << c.coefficients;
    const std::vector<double> expected = NumpyPolyfit(points, c.coefficients);
    ASSERT_EQ(expected.size(), points.size() + 1) << "numpy gave no answer";
    // The tolerance is 0.0001 on values of about 100.
    ExpectNear(YsOf(trend.Get()), expected, 1e-6 * 100.0, "polynomial");
    EXPECT_EQ(curve.GetSolver().GetCount(), c.coefficients);
  }
}

TEST(ChartTrend, ASingularFitGivesNothing) {
  // With the same x three times the points don't determine a slope, so the equations have no
  // single solution.
  CXGraphDataSerie curve = CurveOf({{2.0, 1.0}, {2.0, 3.0}, {2.0, 5.0}});
  EXPECT_FALSE(curve.TrendPolynomial(2, 0));
  // Two points can't fix three coefficients.
  CXGraphDataSerie short_curve = CurveOf(Numbered({1, 2}));
  EXPECT_FALSE(short_curve.TrendPolynomial(3, 0));
}

}  // namespace
}  // namespace kelo::chart
