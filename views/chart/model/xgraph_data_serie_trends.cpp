/*
 * Derives new point series from a curve's source: moving averages, and linear, cubic and
 * polynomial trends. Each calculation first copies the points that have values into a local
 * vector, then fills a new in-memory point object, so the source itself is not changed. Point
 * numbers in a result therefore count the valued points and can differ from those in the source.
 * Trends can run past the last point by a limited number of extra points. A missing source or a
 * rejected argument gives null instead of a result.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "views/chart/model/xgraph_data_serie.h"

namespace kelo::chart {

using kelo::corelib::MakeManaged;

namespace {

constexpr double kPi = 3.14159265358979;

// The source's points that are no gaps, read once: every average and trend
// runs over the values there are.
std::vector<CXGraphPoint> ReadPoints(CXGraphDataPoints& source) {
  std::vector<CXGraphPoint> points;
  points.reserve(static_cast<std::size_t>(std::max(source.GetCount(), 0)));
  for (int i = 0; i < source.GetCount(); ++i) {
    const CXGraphPoint& point = *source.GetPoint(i);
    if (!point.IsGap()) points.push_back(point);
  }
  return points;
}

// The average of point i over its window Y[i], Y[i-1], .. Y[i-n+1].
double WindowAverage(CXGraphDataSerie::MovingAverage kind, const std::vector<CXGraphPoint>& points, std::size_t i,
                     int period) {
  // Near the start the window shrinks to i points: with period 5, point 2 averages Y[2] and Y[1].
  // Both i and period must be at least 1, because n = 0 would divide by zero.
  const std::size_t n = std::min<std::size_t>(i, static_cast<std::size_t>(period));
  auto y = [&](std::size_t age) { return points[i - age].y; };
  double sum = 0.0;
  double weights = 0.0;
  switch (kind) {
    case CXGraphDataSerie::MovingAverage::kSimple:
      for (std::size_t j = 0; j < n; ++j) sum += y(j);
      return sum / static_cast<double>(n);
    case CXGraphDataSerie::MovingAverage::kLinear:
      for (std::size_t j = 0; j < n; ++j) sum += static_cast<double>(n - j) * y(j);
      // The weights fall from n for the newest value to 1 for the oldest. For n = 3 they are 3, 2,
      // 1 and the divisor is 3 * 4 / 2 = 6.
      return sum / (static_cast<double>(n) * static_cast<double>(n + 1) / 2.0);
    case CXGraphDataSerie::MovingAverage::kTriangular: {
      // The weight peaks in the middle of the window: n = 3 gives half = 2 and weights 1.5, 3,
      // 1.5.
      const double half = static_cast<double>(n + 1) / 2.0;
      for (std::size_t k = 1; k <= n; ++k) {
        const double w = static_cast<double>(n) * (1.0 - std::fabs((static_cast<double>(k) - half) / half));
        sum += w * y(k - 1);
        weights += w;
      }
      return weights == 0.0 ? y(0) : sum / weights;
    }
    case CXGraphDataSerie::MovingAverage::kSine: {
      // The step depends on the full period, so a shortened window gets just the start of the half
      // wave. Period 3 steps by pi/4, with weights of about 0.71, 1, 0.71, applied from the oldest
      // value on.
      const double b = kPi / (period + 1);
      for (std::size_t k = 1; k <= n; ++k) {
        const double w = std::sin(b * static_cast<double>(k));
        sum += w * y(n - k);
        weights += w;
      }
      return weights == 0.0 ? y(0) : sum / weights;
    }
    // This average builds on the previous result, which is not at hand here, so
    // ComputeMovingAverage calculates it itself.
    case CXGraphDataSerie::MovingAverage::kExponential:
      break;
  }
  return y(0);
}

bool IsExtraInRange(int extra) { return extra >= 0 && extra <= CXGraphDataSerie::kMaxTrendExtraPoints; }

// X of the extra points beyond the data continues with the first spacing.
void ContinueWithFirstSpacing(std::vector<CXGraphPoint>& out, const std::vector<CXGraphPoint>& in) {
  const double spacing = in.size() > 1 ? in[1].x - in[0].x : 0.0;
  for (std::size_t i = 0; i < out.size(); ++i) out[i].x = i < in.size() ? in[i].x : out[i - 1].x + spacing;
}

}  // namespace

CXGraphDataPointsPtr CXGraphDataSerie::ComputeMovingAverage(MovingAverage kind, int period) const {
  if (!source_ || period < 1) return nullptr;
  const std::vector<CXGraphPoint> points = ReadPoints(*source_);
  if (points.empty()) return nullptr;
  CXGraphDataPointsPtr result = MakeManaged<CXGraphDataPointsMemory>(static_cast<int>(points.size()));
  std::vector<CXGraphPoint>& out = static_cast<CXGraphDataPointsMemory*>(result.Get())->Points();
  out[0] = points[0];
  // Share of the new value in the exponential average; period 3 gives 0.5, half new value and half
  // previous result.
  const double c = 2.0 / (period + 1);
  for (std::size_t i = 1; i < points.size(); ++i) {
    out[i].x = points[i].x;
    out[i].y = kind == MovingAverage::kExponential ? out[i - 1].y * (1.0 - c) + points[i].y * c
                                                   : WindowAverage(kind, points, i, period);
  }
  return result;
}

// Least squares line over the point numbers 1..n, not over x, so uneven x spacing does not affect
// the slope.
CXGraphDataPointsPtr CXGraphDataSerie::TrendLinear(int extra) const {
  if (!source_ || !IsExtraInRange(extra)) return nullptr;
  const std::vector<CXGraphPoint> points = ReadPoints(*source_);
  if (points.empty()) return nullptr;
  const double n = static_cast<double>(points.size());
  double s1 = 0.0, sy = 0.0, sky = 0.0, sk2 = 0.0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const double k = static_cast<double>(i + 1);
    s1 += k;
    sy += points[i].y;
    sky += k * points[i].y;
    sk2 += k * k;
  }
  // One point has no slope: the trend stays at its value.
  const double denominator = n * sk2 - s1 * s1;
  // For y = 2, 4, 6 the sums are 6, 12, 28 and 14, so the slope is (84 - 72) / (42 - 36) = 2 and
  // the intercept 0.
  const double slope = denominator == 0.0 ? 0.0 : (n * sky - s1 * sy) / denominator;
  const double intercept = (sy - s1 * slope) / n;
  const int total = static_cast<int>(points.size()) + (points.size() > 1 ? extra : 0);
  CXGraphDataPointsPtr result = MakeManaged<CXGraphDataPointsMemory>(total);
  std::vector<CXGraphPoint>& out = static_cast<CXGraphDataPointsMemory*>(result.Get())->Points();
  ContinueWithFirstSpacing(out, points);
  for (std::size_t i = 0; i < out.size(); ++i) out[i].y = intercept + static_cast<double>(i + 1) * slope;
  return result;
}

// Fits y = e * k^3 with a single factor and no offset, k being the point number from 1. The best e
// is the sum of k^3 * y over the sum of k^6; y = 1, 8 gives 65 / 65 = 1.
CXGraphDataPointsPtr CXGraphDataSerie::TrendCubic(int extra) const {
  if (!source_ || !IsExtraInRange(extra)) return nullptr;
  const std::vector<CXGraphPoint> points = ReadPoints(*source_);
  if (points.empty()) return nullptr;
  double numerator = 0.0, denominator = 0.0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const double k3 = std::pow(static_cast<double>(i + 1), 3);
    numerator += k3 * points[i].y;
    denominator += k3 * k3;
  }
  const double e = numerator / denominator;
  const int total = static_cast<int>(points.size()) + (points.size() > 1 ? extra : 0);
  CXGraphDataPointsPtr result = MakeManaged<CXGraphDataPointsMemory>(total);
  std::vector<CXGraphPoint>& out = static_cast<CXGraphDataPointsMemory*>(result.Get())->Points();
  ContinueWithFirstSpacing(out, points);
  for (std::size_t i = 0; i < out.size(); ++i) out[i].y = e * std::pow(static_cast<double>(i + 1), 3);
  return result;
}

// Not const, because the fit leaves its state in solver_, which Evaluate then reads. Fit must
// therefore succeed before the loop runs.
CXGraphDataPointsPtr CXGraphDataSerie::TrendPolynomial(int coefficients, int extra) {
  if (!source_ || !IsExtraInRange(extra)) return nullptr;
  const std::vector<CXGraphPoint> points = ReadPoints(*source_);
  const int count = static_cast<int>(points.size());
  CXGraphDataPointsPtr valued = MakeManaged<CXGraphDataPointsMemory>(count);
  static_cast<CXGraphDataPointsMemory*>(valued.Get())->Points() = points;
  if (!solver_.Fit(count, coefficients, *valued)) return nullptr;
  const int total = count + (count > 1 ? extra : 0);
  CXGraphDataPointsPtr result = MakeManaged<CXGraphDataPointsMemory>(total);
  std::vector<CXGraphPoint>& out = static_cast<CXGraphDataPointsMemory*>(result.Get())->Points();
  for (std::size_t i = 0; i < out.size(); ++i) {
    // Unlike the other trends, this one continues with the last spacing: 10, 12, 15 goes on to 18.
    // Looking back two points is possible because extra points are added just when there are at
    // least two real ones.
    out[i].x = i < points.size() ? points[i].x : out[i - 1].x + (out[i - 1].x - out[i - 2].x);
    out[i].y = solver_.Evaluate(out[i].x);
  }
  return result;
}

}  // namespace kelo::chart
