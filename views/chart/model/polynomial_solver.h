// CPolynomialSolver: the least-squares polynomial of the last fit.
//
// The fit runs on x centred on the mean of the points and scaled by their
// largest distance from it, so that the normal equations stay within the
// range of a double also for 20 coefficients over date-times near 45,000;
// Evaluate works in the same terms. GetCoefficient gives the coefficients
// of the polynomial in x itself (c0 + c1·x + …), for showing the formula.
#pragma once

#include <vector>

#include "views/chart/model/xgraph_point.h"

namespace kelo::chart {

class CXGraphDataPoints;

class CPolynomialSolver {
 public:
  virtual ~CPolynomialSolver() = default;

  // Normal equations of the first `count` points solved by Gauss-Jordan
  // elimination with partial pivoting; false (and nothing kept) for fewer
  // points than coefficients, fewer than one coefficient, or singular
  // equations.
  bool Fit(int count, int coefficients, CXGraphDataPoints& source);
  double Evaluate(double x) const;

  int GetCount() const { return static_cast<int>(centred_.size()); }
  double GetCoefficient(int power) const;

 private:
  std::vector<double> centred_;  // coefficients over (x - centre) / scale
  std::vector<double> plain_;    // the same polynomial over x
  double centre_ = 0.0;
  double scale_ = 1.0;
};

}  // namespace kelo::chart
