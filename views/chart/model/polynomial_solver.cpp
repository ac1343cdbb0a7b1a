/*
 * Fits a polynomial by least squares: Fit sums the normal equations over the points, solves them
 * for coefficients in the centred variable, then expands these into coefficients over x. Evaluate
 * uses the centred set and GetCoefficient the expanded one, so both sets must come from the same
 * fit. Before a first successful fit both answer 0.
 */
#include "views/chart/model/polynomial_solver.h"

#include <cmath>
#include <utility>

#include "views/chart/model/xgraph_data_points.h"

namespace kelo::chart {
namespace {

using Real = long double;

// x to the power, by repeated squaring.
Real Power(Real x, int power) {
  Real result = 1.0L;
  while (power > 0) {
    if (power & 1) result *= x;
    x *= x;
    power >>= 1;
  }
  return result;
}

}  // namespace

bool CPolynomialSolver::Fit(int count, int coefficients, CXGraphDataPoints& source) {
  if (coefficients < 1 || count < coefficients || count > source.GetCount()) return false;
  std::size_t m = static_cast<std::size_t>(coefficients);

  Real sum = 0.0L;
  for (int j = 0; j < count; ++j) sum += source.GetPoint(j)->x;
  Real centre = sum / count;
  Real scale = 0.0L;
  for (int j = 0; j < count; ++j) scale = std::max(scale, std::fabs(source.GetPoint(j)->x - centre));
  // With all x equal the scale would divide by 0; at 1 a single coefficient can still be fitted,
  // as the mean of the y values.
  if (scale == 0.0L) scale = 1.0L;

  // M = Vᵀ·V and r = Vᵀ·Y, V[j][q] = u_j^q.
  std::vector<std::vector<Real>> normal(m, std::vector<Real>(m, 0.0L));
  std::vector<Real> right(m, 0.0L);
  // row + column runs up to 2m - 2, hence 2m - 1 powers.
  std::vector<Real> powers(2 * m - 1);
  for (int j = 0; j < count; ++j) {
    const CXGraphPoint& point = *source.GetPoint(j);
    Real u = (point.x - centre) / scale;
    powers[0] = 1.0L;
    for (std::size_t q = 1; q < powers.size(); ++q) powers[q] = powers[q - 1] * u;
    for (std::size_t row = 0; row < m; ++row) {
      for (std::size_t column = 0; column < m; ++column) normal[row][column] += powers[row + column];
      right[row] += powers[row] * point.y;
    }
  }

  for (std::size_t column = 0; column < m; ++column) {
    std::size_t pivot = column;
    for (std::size_t row = column + 1; row < m; ++row)
      if (std::fabs(normal[row][column]) > std::fabs(normal[pivot][column])) pivot = row;
    if (normal[pivot][column] == 0.0L) return false;
    std::swap(normal[pivot], normal[column]);
    std::swap(right[pivot], right[column]);
    // Copied out, because the division turns the pivot element itself into 1.
    Real divisor = normal[column][column];
    for (Real& value : normal[column]) value /= divisor;
    right[column] /= divisor;
    // Clearing the rows above as well as below leaves the solution in right, with no back
    // substitution.
    for (std::size_t row = 0; row < m; ++row) {
      if (row == column) continue;
      Real factor = normal[row][column];
      if (factor == 0.0L) continue;
      for (std::size_t k = 0; k < m; ++k) normal[row][k] -= factor * normal[column][k];
      right[row] -= factor * right[column];
    }
  }
  for (Real value : right)
    if (!std::isfinite(static_cast<double>(value))) return false;

  // Members change only from here on, so a failed fit leaves the previous polynomial in place.
  centred_.assign(right.begin(), right.end());
  centre_ = static_cast<double>(centre);
  scale_ = static_cast<double>(scale);

  // c(x) = Σ c'_q ((x - centre) / scale)^q, expanded by the binomial theorem.
  std::vector<Real> plain(m, 0.0L);
  // For q = 2, a centre of 3, a scale of 1 and a coefficient of 1 this adds 9, -6 and 1, which is
  // (x - 3) squared.
  for (std::size_t q = 0; q < m; ++q) {
    Real term = right[q] / Power(scale, static_cast<int>(q));
    Real binomial = 1.0L;
    for (std::size_t k = 0; k <= q; ++k) {
      if (k > 0) binomial = binomial * static_cast<Real>(q - k + 1) / static_cast<Real>(k);
      plain[k] += term * binomial * Power(-centre, static_cast<int>(q - k));
    }
  }
  plain_.assign(plain.begin(), plain.end());
  return true;
}

double CPolynomialSolver::Evaluate(double x) const {
  Real u = (static_cast<Real>(x) - centre_) / scale_;
  Real value = 0.0L;
  for (std::size_t q = 0; q < centred_.size(); ++q) value += centred_[q] * Power(u, static_cast<int>(q));
  return static_cast<double>(value);
}

double CPolynomialSolver::GetCoefficient(int power) const {
  if (power < 0 || power >= static_cast<int>(plain_.size())) return 0.0;
  return plain_[static_cast<std::size_t>(power)];
}

}  // namespace kelo::chart
