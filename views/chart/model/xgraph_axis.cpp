/*
 * Converts between values and pixels for one chart axis, chooses its shown range and label step,
 * formats its labels and writes it to or reads it from the settings archive. The axis has two
 * ranges: the data range is what it can show in full, the display range is what it shows now.
 * Zooming and scrolling go through SetRangeEx, which leaves the data range alone, so ShowFullRange
 * can return to it. ComputeTicks starts a linear axis again from its data range and then rounds
 * outwards to a readable step. The pixel methods need the plot rectangle and length_ to be laid
 * out beforehand.
 */
#include "views/chart/model/xgraph_axis.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

#include "platform/corelib/text/string_helpers.h"
#include "platform/atl/coledatetime.h"
#include "platform/oleaut/locale.h"
#include "views/chart/model/archive.h"
#include "views/chart/model/font_selector.h"
#include "views/chart/model/number_format.h"
#include "views/chart/model/quick_font.h"
#include "views/chart/model/xgraph.h"

namespace kelo::chart {

using kelo::corelib::CStringHelpers;
namespace {

constexpr double kSecondsPerDay = 86400.0;
constexpr double kHalfSecond = 5.787037037037037e-6;  // in days
constexpr double kUnixEpoch = 25569.0;                // 1970-01-01 as a day number
constexpr double kMillion = 1000000.0;
constexpr LONG kMaxStoredListLength = 100000;
constexpr char kDefaultLabelFormat[] = "%5.1f";

// In seconds and ascending, as the interval search in TimeStep needs; the leading 0 serves as the
// lower bound of the first interval. From 604800 upwards the entries are whole weeks rather than
// calendar months or years, so 31449600 is 364 days.
constexpr double kTimeSteps[] = {0,        1,        2,        5,         10,        15,        20,
                                 30,       60,       120,      300,       600,       900,       1800,
                                 3600,     7200,     14400,    28800,     36000,     43200,     86400,
                                 172800,   345600,   604800,   1209600,   2419200,   4838400,   7257600,
                                 15724800, 31449600, 62899200, 157248000, 314496000, 628992000, 1572480000};

// a minus the largest multiple of b whose size does not exceed |a|.
double Remainder(double a, double b) {
  // The result has the sign of a: Remainder(-7, 5) is -7 + 5 = -2. For large quotients the product
  // below would lose digits to rounding, so fmod takes over. b must be positive, or the size test
  // means nothing.
  if (std::fabs(a) / b > 10000.0) return std::fmod(a, b);
  return a - std::trunc(a / b) * b;
}

// SetDefaults marks an empty range with DBL_MAX and -DBL_MAX; infinities and NaN count as unset
// too, since no label or step can be worked out from them.
bool IsUnset(double value) { return std::fabs(value) >= DBL_MAX || std::isinf(value) || std::isnan(value); }

// Casting a double that does not fit into a LONG is undefined, so values far off the plot are held
// at one billion either way. NaN needs its own test because clamp lets it through.
LONG Truncate(double value) {
  if (std::isnan(value)) return 0;
  return static_cast<LONG>(std::clamp(value, -1e9, 1e9));
}

#pragma pack(push, 1)
// Bands go to the archive as raw bytes of this struct, so field order, field sizes and the packing
// of 1 are the file format. Changing any of them makes stored settings unreadable.
struct StoredBand {
  double from;
  double to;
  LONG colour;
  LONG second_colour;
  LONG style;
  char text[CXGraphAxis::kBandTextSize];
};
// Also written as raw bytes. The padding fields keep the later members at their stored offsets;
// text_slot is written as 0 and ignored on reading.
struct StoredMarker {
  double value;
  LONG colour;
  BYTE visible;
  BYTE show_value;
  BYTE padding1[2];
  LONG pen_style;
  SHORT pen_width;
  BYTE padding2[2];
  LOGFONT font;
  LONG text_slot;
  BYTE movable;
  BYTE padding3[7];
};
#pragma pack(pop)
static_assert(sizeof(StoredBand) == 288, "a stored colour band is 288 bytes");
static_assert(sizeof(StoredMarker) == 96, "a stored value marker is 96 bytes");

}  // namespace

const CRuntimeClass CXGraphAxis::kRuntimeClass = {"CXGraphAxis", 1};

void CXGraphAxis::SetDefaults() {
  orientation_ = kX;
  linear_ = 1;
  auto_scale_ = true;
  date_time_ = false;
  grid_ = true;
  show_curve_markers_ = true;
  caption_ = " ";
  label_format_ = kDefaultLabelFormat;
  // With kNoDecimals, FormatLabel uses label_format_; with any other value it builds the format
  // from the count.
  decimals_ = kNoDecimals;
  separator_ = '.';
  // A minimum above the maximum means that the axis has no data yet. The tests data_min_ <=
  // data_max_ further down depend on this order.
  data_min_ = DBL_MAX;
  data_max_ = -DBL_MAX;
  display_min_ = DBL_MAX;
  display_max_ = -DBL_MAX;
  step_ = 0.1;
  start_margin_ = 0.0;
  marker_area_ = 0.0;
  position_x_ = 0;
  position_y_ = 0;
  length_ = 1;
  label_side_ = kLabelsUnplaced;
  arrow_size_ = 5;
  tick_length_ = 5;
  marker_box_size_ = 10;
  grid_colour_ = RGB(150, 150, 150);
  grid_style_ = PS_DOT;
  label_colour_ = kBlack;
  colour_ = kBlack;
  label_font_ = CQuickFont::Describe("Arial", 13, FW_NORMAL);
  caption_font_ = CQuickFont::Describe("Arial", 14, FW_BOLD);
  bands_.clear();
  markers_.clear();
  zoom_history_.clear();
}

void CXGraphAxis::SetDecimals(int count) { decimals_ = static_cast<BYTE>(std::clamp(count, 0, 254)); }

void CXGraphAxis::SetLabelFont(const char* face, LONG height, LONG weight) {
  label_font_ = CQuickFont::Describe(face, height, weight);
}

void CXGraphAxis::SetTitleFont(const char* face, LONG height, LONG weight) {
  caption_font_ = CQuickFont::Describe(face, height, weight);
}

// Ranges ---------------------------------------------------------------------

bool CXGraphAxis::ApplyRange(double minimum, double maximum, double step, bool set_data) {
  // All range changes by SetRange and SetRangeEx pass through here. NaN is tested separately
  // because each comparison with it is false. A refused range leaves the axis as it was.
  if (minimum > maximum || std::isnan(minimum) || std::isnan(maximum)) return false;
  if (IsLinear()) {
    // A range without width would make the pixel conversion divide by zero, so a single value gets
    // room around it: 5 becomes 4 to 6, and on a logarithmic axis 10 becomes 1 to 100.
    if (minimum == maximum) {
      minimum -= 1.0;
      maximum += 1.0;
    }
  } else {
    if (minimum == maximum) {
      minimum *= 0.1;
      maximum *= 10.0;
    }
    // Logarithms need positive ends, and the two limits differ by a decade so that a range of 0 to
    // 0 still ends up with a width. This has to follow the widening above, which leaves 0 at 0.
    minimum = std::max(minimum, 1e-16);
    maximum = std::max(maximum, 1e-15);
    step = 0.0;
  }
  // Large numbers would make labels too wide in fixed notation. The new format replaces the one
  // set before and stays when a later range is smaller; date axes are left out because their
  // format is a date pattern.
  if (!date_time_ && (std::fabs(minimum) > kMillion || std::fabs(maximum) > kMillion)) label_format_ = "%5.2e";
  if (set_data) {
    data_min_ = minimum;
    data_max_ = maximum;
  }
  display_min_ = minimum;
  display_max_ = maximum;
  if (!IsLinear()) {
    // Logarithmic axes carry no step. For linear ones a step of 0 asks for a derived one, and that
    // derivation reads display_min_ and display_max_, so both must be stored before this point.
    step_ = 0.0;
  } else if (step != 0.0) {
    step_ = step;
  } else {
    step_ = StepOfLabelSpan();
  }
  if (graph_) graph_->Invalidate();
  return true;
}

bool CXGraphAxis::SetRange(double minimum, double maximum) { return ApplyRange(minimum, maximum, 0.0, true); }

// Changes what is shown and leaves the data range alone; a step of 0 lets the axis derive it.
bool CXGraphAxis::SetRangeEx(double minimum, double maximum, double step) {
  return ApplyRange(minimum, maximum, step, false);
}

// The zoom history goes as well, since its entries would lead back from a view that has been left.
// An axis without data keeps its shown range.
void CXGraphAxis::ShowFullRange() {
  auto_scale_ = true;
  zoom_history_.clear();
  if (data_min_ <= data_max_) {
    display_min_ = data_min_;
    display_max_ = data_max_;
  }
}

double CXGraphAxis::StepOfLabelSpan() {
  double range = display_max_ - display_min_;
  CCanvas* canvas = graph_ ? graph_->GetMeasuringCanvas() : nullptr;
  // Without a canvas no label can be measured, so a tenth of the range stands in.
  if (!canvas) return range / 10.0;
  CDCEx dc(*canvas);
  LONG label = LabelSize(dc, orientation_ == kX);
  LONG span = PixelSpan();
  // Turns the size of one label into axis units, the smallest step at which neighbouring labels do
  // not overlap: a range of 100 over 500 pixels with labels of 40 pixels gives 8.
  return range / static_cast<double>(span) * static_cast<double>(label);
}

// The pixels the values may take: what the plot leaves after the start
// margin and the curve boxes (1 when nothing is left).
LONG CXGraphAxis::PixelSpan() const {
  LONG span = orientation_ == kY
                  ? Truncate(plot_.bottom - (plot_.top + start_margin_ + marker_area_))
                  : Truncate(plot_.right - start_margin_ - marker_area_ - plot_.left);
  // Callers divide by this or by a label size, so 0 is replaced. A y plot from 10 to 410 with a
  // start margin of 10 and no curve boxes gives 390.
  return span == 0 ? 1 : span;
}

// The height of one label (y axis) or the width of the widest end label
// (x axis), with the tick length.
LONG CXGraphAxis::LabelSize(CDCEx& dc, bool width) {
  // The font has to be selected before any text is measured, because the extents depend on it.
  CFontSelector font(label_font_, dc);
  if (!width) {
    // The height hardly depends on the number, so any value will do; an unset minimum is replaced
    // by 0 rather than formatted as DBL_MAX.
    double value = IsUnset(data_min_) ? 0.0 : data_min_;
    return dc.GetTextExtent(FormatLabel(value)).cy + tick_length_;
  }
  if (display_min_ > display_max_ || IsUnset(display_min_) || IsUnset(display_max_))
    return dc.GetTextExtent("0").cx + tick_length_;
  // Just the two end labels are measured, on the assumption that those between them are no wider.
  LONG low = dc.GetTextExtent(FormatLabel(display_min_)).cx;
  LONG high = dc.GetTextExtent(FormatLabel(display_max_)).cx;
  return std::max(low, high) + tick_length_;
}

// Pixels and values ----------------------------------------------------------

double CXGraphAxis::ValueFromPixel(LONG pixel) const {
  // Pixels grow downwards while y values grow upwards, so a y axis counts from the bottom of the
  // plot. With the plot's left edge at 50, a length of 200 and a range of 0 to 10, pixel 150 is
  // the fraction 0.5 and gives 5; on a logarithmic axis from 1 to 100 the same fraction gives 10.
  double offset = orientation_ == kX ? pixel - plot_.left : plot_.bottom - pixel;
  double fraction = offset / static_cast<double>(length_ == 0 ? 1 : length_);
  if (IsLinear()) return display_min_ + fraction * (display_max_ - display_min_);
  double low = std::log10(display_min_);
  double high = std::log10(display_max_);
  return std::pow(10.0, low + fraction * (high - low));
}

// Gathers what the conversion needs, so that many points can be converted without taking the
// logarithms of the range again. On a logarithmic axis low and range are logarithms, while minimum
// stays the plain value.
CXGraphAxis::CPixelScale CXGraphAxis::PixelScale() const {
  CPixelScale scale;
  scale.linear = IsLinear();
  scale.minimum = display_min_;
  double low = display_min_;
  double high = display_max_;
  if (!scale.linear) {
    low = std::log10(display_min_);
    high = std::log10(display_max_);
  }
  scale.low = low;
  scale.range = high - low;
  scale.length = static_cast<double>(length_);
  scale.origin = orientation_ == kX ? plot_.left : plot_.bottom;
  scale.direction = orientation_ == kX ? 1.0 : -1.0;
  return scale;
}

double CXGraphAxis::PixelPosition(double value) const { return PixelScale().Position(value); }

LONG CXGraphAxis::PixelOf(double value) const { return Truncate(PixelPosition(value)); }

// Fills in just the coordinate along this axis; a full pixel position needs the x axis and the y
// axis of the curve together.
CPoint CXGraphAxis::PixelFromValue(const CXGraphPoint& point) const {
  if (orientation_ == kX) return {PixelOf(point.x), 0};
  return {0, PixelOf(point.y)};
}

int CXGraphAxis::FindPointIndex(double x, int curve_index) const {
  if (!graph_ || curve_index < 0 || curve_index >= graph_->GetCurveCount()) return -1;
  CXGraphDataSerie& curve = graph_->GetCurve(curve_index);
  int count = curve.GetCount();
  if (count <= 0) return -1;
  if (curve.IsSortedByX()) {
    // The last point at or before x; the first when x lies before it.
    int low = 1;
    int high = count;
    // Points from 1 up to low - 1 lie at or before x and points from high on lie after it.
    // Starting low at 1 makes the answer at least 0. For x values 1, 3, 5 and x = 4, low ends at 2
    // and the answer is 1.
    while (low < high) {
      const int middle = low + (high - low) / 2;
      if (curve.GetPoint(middle)->x <= x) {
        low = middle + 1;
      } else {
        high = middle;
      }
    }
    return low - 1;
  }
  // For a curve not known to be sorted, the spacing of the first two points gives a first guess
  // and the loops below walk from there to a fitting neighbour. With points at 0 and 2, x = 7
  // starts at index 3.
  double x0 = curve.GetPoint(0)->x;
  double x1 = count > 1 ? curve.GetPoint(1)->x : x0;
  double distance = std::fabs(x1 - x0);
  double guess = distance == 0.0 ? 0.0 : (x - x0) / distance;
  // Written as a negation so that NaN becomes 0 along with negative guesses. The limit to count -
  // 1 is applied before the cast, since a huge double does not fit into an int.
  if (!(guess > 0.0)) guess = 0.0;
  int index = static_cast<int>(std::min(guess, static_cast<double>(count - 1)));
  while (index > 0 && x < curve.GetPoint(index)->x) --index;
  while (index < count - 1 && x >= curve.GetPoint(index + 1)->x) ++index;
  return index;
}

// Zoom and scroll ------------------------------------------------------------

void CXGraphAxis::ZoomToRect(const CRect& rectangle, const CRect& plot) {
  double first = 0.0;
  double second = 0.0;
  // The rectangle is cut to the plot first, so a drag beyond its edge does not zoom past the shown
  // range. For a y axis the bottom edge is the lower value.
  if (orientation_ == kX) {
    first = ValueFromPixel(std::max(rectangle.left, plot.left));
    second = ValueFromPixel(std::min(rectangle.right, plot.right));
  } else {
    first = ValueFromPixel(std::min(rectangle.bottom, plot.bottom));
    second = ValueFromPixel(std::max(rectangle.top, plot.top));
  }
  if (first == second) return;
  // The range must be remembered before SetRangeEx overwrites it. An empty selection has already
  // returned, so it leaves no entry in the history.
  zoom_history_.push_back({display_min_, display_max_});
  SetRangeEx(std::min(first, second), std::max(first, second), 0.0);
}

void CXGraphAxis::UndoZoom() {
  if (zoom_history_.empty()) return;
  Range last = zoom_history_.back();
  zoom_history_.pop_back();
  // Takes back one zoom; the step is derived afresh because the history holds just the two ends.
  SetRangeEx(last.minimum, last.maximum, 0.0);
}

void CXGraphAxis::Scroll(int direction, bool pan, int divisions) {
  // A pan moves both ends the same way, otherwise a positive direction narrows the range and a
  // negative one widens it. For 0 to 100 with 10 divisions, direction 1 gives 10 to 110 as a pan
  // and 10 to 90 without; direction -1 without a pan gives -10 to 110.
  auto_scale_ = false;
  if (divisions == 0) divisions = 10;
  if (!IsLinear()) {
    // A logarithmic axis moves by a share of its decades.
    if (!(display_min_ > 0.0)) return;
    const double low = std::log10(display_min_);
    const double high = std::log10(display_max_);
    const double d = (high - low) / divisions * (direction < 0 ? -1 : 1);
    SetRangeEx(std::pow(10.0, low + d), std::pow(10.0, pan ? high + d : high - d), 0.0);
    return;
  }
  double d = (display_max_ - display_min_) / divisions;
  if (direction < 0) {
    SetRangeEx(display_min_ - d, pan ? display_max_ - d : display_max_ + d, 0.0);
  } else {
    SetRangeEx(display_min_ + d, pan ? display_max_ + d : display_max_ - d, 0.0);
  }
}

void CXGraphAxis::Zoom(double factor) {
  if (factor == 0.0) return;
  // Day numbers are counted from a distant origin, so dividing them would throw the view far away.
  // Date axes therefore take the span divided by the factor off both ends: 10 days with factor 10
  // keep the middle 8.
  if (date_time_) {
    double seconds = (display_max_ - display_min_) * kSecondsPerDay / factor;
    SetRangeEx(display_min_ + seconds / kSecondsPerDay, display_max_ - seconds / kSecondsPerDay, 0.0);
    return;
  }
  // Other axes divide both ends, which scales the range about zero: 10 to 100 with factor 2
  // becomes 5 to 50.
  SetRangeEx(display_min_ / factor, display_max_ / factor, 0.0);
}

// Automatic ticks ------------------------------------------------------------

double CXGraphAxis::NiceStep(int label_count) const {
  // An answer of 0 means that no step could be found, and ComputeTicksFor then keeps its own.
  if (IsUnset(display_min_) || IsUnset(display_max_) || label_count <= 0) return 0.0;
  double range = display_max_ - display_min_;
  if (std::isinf(range)) return 0.0;
  double raw = range / label_count;
  if (raw <= 0.0) return 0.0;
  // Splits the raw step into a mantissa from 1 to below 10 and a power of ten. The limits on the
  // exponent end both loops for extreme values, which are then refused below.
  double mantissa = raw;
  int exponent = 0;
  while (mantissa >= 10.0 && exponent <= 32) {
    mantissa /= 10.0;
    ++exponent;
  }
  while (mantissa < 1.0 && exponent >= -33) {
    mantissa *= 10.0;
    --exponent;
  }
  if (exponent < -33 || exponent > 32) return 0.0;
  // Rounding up to 1, 2, 5 or 10 keeps the number of labels within what fits. A range of 230 with
  // 10 labels has a raw step of 23, mantissa 2.3 and exponent 1, which gives 50.
  int nice = mantissa <= 1.0 ? 1 : mantissa <= 2.0 ? 2 : mantissa <= 5.0 ? 5 : 10;
  double step = nice * std::pow(10.0, exponent);
  return step == 0.0 ? 0.1 : step;
}

void CXGraphAxis::RoundRange(double step) {
  if (!(step > 0.0)) return;
  // Moves both ends outwards to multiples of the step and leaves an end that is already on one. An
  // end can move by more than one step: with step 5, a minimum of 12 becomes 12 - 5 - 2 = 5, a
  // minimum of -12 becomes -15 and a maximum of 87 becomes 90.
  double r1 = Remainder(display_min_ - step, step);
  if (r1 != 0.0) display_min_ = display_min_ - step - r1;
  double r2 = Remainder(display_max_ + step, step);
  if (r2 != 0.0) display_max_ = display_max_ + step - r2;
}

double CXGraphAxis::TimeStep(int label_count) const {
  if (label_count <= 0) return 0.0;
  // Times are fractions of a day and seldom exact, so half a second is added before truncating to
  // whole seconds. One day with 10 labels gives 8640 seconds each, and the next table entry is
  // 14400, four hours.
  double seconds = std::trunc((display_max_ - display_min_ + kHalfSecond) * kSecondsPerDay);
  double d = seconds / label_count;
  if (d <= 0.0) return d / kSecondsPerDay;
  for (std::size_t i = 1; i < std::size(kTimeSteps); ++i)
    if (kTimeSteps[i - 1] < d && d <= kTimeSteps[i]) return kTimeSteps[i] / kSecondsPerDay;
  // Beyond the last table entry the unrounded step is used.
  return d / kSecondsPerDay;
}

void CXGraphAxis::RoundTimeRange(double step) {
  // The ends snap to quarters of the step, so the range grows less than with whole steps. With a
  // step of one day the quarter is 6 hours, and 08:20 to 19:10 becomes 06:00 to midnight. Steps
  // under 4 seconds have no quarter of a whole second and are left alone.
  double quarter = std::trunc(step * kSecondsPerDay * 0.25);
  if (!(quarter >= 1.0)) return;
  double low = std::floor((display_min_ - kUnixEpoch + kHalfSecond) * kSecondsPerDay);
  double high = std::floor((display_max_ - kUnixEpoch + kHalfSecond) * kSecondsPerDay);
  if (std::fmod(low, quarter) != 0.0) low = std::floor(low / quarter) * quarter;
  if (std::fmod(high, quarter) != 0.0) high = std::ceil(high / quarter) * quarter;
  display_min_ = low / kSecondsPerDay + kUnixEpoch;
  display_max_ = high / kSecondsPerDay + kUnixEpoch;
}

void CXGraphAxis::ComputeTicksFor(int label_count) {
  if (!IsLinear()) {
    if (display_min_ > display_max_) return;
    // A logarithmic range grows to whole decades, 3 to 450 becoming 1 to 1000; the label count
    // plays no part.
    display_min_ = std::pow(10.0, std::floor(std::log10(display_min_)));
    display_max_ = std::pow(10.0, std::ceil(std::log10(display_max_)));
    return;
  }
  if (data_min_ > data_max_) return;
  // The work starts from the data range each time, so repeated calls do not widen the axis further
  // and further.
  display_min_ = data_min_;
  display_max_ = data_max_;
  step_ = (display_max_ - display_min_) / 10.0;
  // A plot too small for its labels would otherwise ask for none, and no step could be derived.
  label_count = std::max(label_count, 2);
  if (date_time_) {
    double step = TimeStep(label_count);
    if (step > 0.0) {
      step_ = step;
      RoundTimeRange(step);
    }
    return;
  }
  double step = NiceStep(label_count);
  if (step > 0.0) {
    step_ = step;
    RoundRange(step);
  }
}

void CXGraphAxis::ComputeTicks(CDCEx& dc) {
  if (IsLinear()) {
    // PixelSpan subtracts both of these and LabelSize formats the ends of the display range, so
    // all must be set before the label count is worked out.
    start_margin_ = orientation_ == kY ? 2.0 * arrow_size_ : 4.0 * arrow_size_;
    marker_area_ = DrawCurveMarkers(dc, true);
    if (data_min_ <= data_max_) {
      display_min_ = data_min_;
      display_max_ = data_max_;
    }
  }
  // The lower limit of 1 keeps the division below from failing.
  LONG label = std::max<LONG>(LabelSize(dc, orientation_ == kX), 1);
  ComputeTicksFor(PixelSpan() / label);
}

// Labels ---------------------------------------------------------------------

namespace {

// Labels are read, never parsed back: they take the decimal separator of
// the language the user reads.
CString WithDisplayDecimalSeparator(CString text) {
  const kelo::oleaut::LocaleInfo* locale = kelo::oleaut::FindLocale(kelo::oleaut::GetDisplayLocale());
  // The text holds single bytes, so a separator that is longer or not ASCII cannot be put in, and
  // the point stays.
  if (locale != nullptr && locale->decimal_sep.size() == 1 && locale->decimal_sep[0] != u'.' &&
      locale->decimal_sep[0] < 0x80)
    text.Replace('.', static_cast<char>(locale->decimal_sep[0]));
  return text;
}

}  // namespace

CString CXGraphAxis::FormatLabel(double value) const {
  // On a date axis label_format_ is a date pattern and decimals_ is not looked at.
  if (date_time_) return COleDateTime(value).Format(label_format_.GetString());
  if (decimals_ == kNoDecimals) return CNumberFormat::Format(label_format_, value, kDefaultLabelFormat);
  int count = std::min<int>(decimals_, 7);
  if (!IsLinear()) {
    int needed = CStringHelpers::CountDecimals(value);
    // A negative count takes that many decimals away, down to none: -2 turns 3 decimals into 1 and
    // 1 decimal into 0.
    if (needed < 0) count = count < -needed ? 0 : count + needed;
  }
  CString text;
  text.Format(CStringHelpers::GetDecimalFormat(count).GetString(), value);
  return WithDisplayDecimalSeparator(text);
}

CString CXGraphAxis::FormatValue(double value) const {
  CString text = FormatLabel(value);
  text.Trim();
  // The caption serves as the unit, so 12.5 with the caption mm reads "12.5 mm". The default
  // caption is a single blank, which the last trim removes again.
  if (!text.IsEmpty() && !caption_.IsEmpty()) {
    text += " ";
    text += caption_;
    text.TrimRight();
  }
  return text;
}

// Bands and markers ----------------------------------------------------------

bool CXGraphAxis::SetColourBand(int index, double from, double to, COLORREF colour, COLORREF second_colour,
                                int style, const CString& text) {
  // An index equal to the count appends. The text is cut so that it and its terminator fit into
  // the stored record.
  if (index < 0 || index > GetColourBandCount()) return false;
  ColourBand band{from, to, colour, second_colour, style, text.Left(static_cast<int>(kBandTextSize - 1))};
  if (index == GetColourBandCount()) {
    bands_.push_back(band);
  } else {
    bands_[static_cast<std::size_t>(index)] = band;
  }
  if (graph_) graph_->Invalidate();
  return true;
}

bool CXGraphAxis::RemoveColourBand(int index) {
  if (index < 0 || index >= GetColourBandCount()) return false;
  bands_.erase(bands_.begin() + index);
  if (graph_) graph_->Invalidate();
  return true;
}

int CXGraphAxis::AddMarker(double value, COLORREF colour, int style) {
  return SetMarker(GetMarkerCount(), value, colour, style);
}

int CXGraphAxis::SetMarker(int index, double value, COLORREF colour, int style) {
  if (index < 0 || index > GetMarkerCount()) return -1;
  // Replacing a marker starts from a fresh one, so its visibility, pen width and other settings
  // return to their defaults.
  ValueMarker marker;
  marker.value = value;
  marker.colour = colour;
  marker.pen_style = style;
  marker.font = label_font_;
  if (orientation_ == kX) {
    // Angles are in tenths of a degree, so the text on an x axis marker runs upwards along its
    // line. CLIP_LH_ANGLES makes the turning direction follow the coordinate system.
    marker.font.lfEscapement = 900;
    marker.font.lfOrientation = 900;
    marker.font.lfClipPrecision = CLIP_LH_ANGLES;
  }
  if (index == GetMarkerCount()) {
    markers_.push_back(marker);
  } else {
    markers_[static_cast<std::size_t>(index)] = marker;
  }
  if (graph_) graph_->Invalidate();
  return index;
}

bool CXGraphAxis::RemoveMarker(int index) {
  if (index < 0 || index >= GetMarkerCount()) return false;
  markers_.erase(markers_.begin() + index);
  if (graph_) graph_->Invalidate();
  return true;
}

int CXGraphAxis::FindMarker(double value) const {
  int found = -1;
  double best = 0.0;
  for (int i = 0; i < GetMarkerCount(); ++i) {
    double marker = markers_[static_cast<std::size_t>(i)].value;
    double difference = std::fabs(marker - value);
    // Values that went through text or pixels rarely match exactly, so a millionth of the larger
    // size is allowed, with a floor for values near zero: around 1000 that is 0.001. The nearest
    // marker wins, and the first one on a tie.
    double tolerance = std::max(1e-9, 1e-6 * std::max(std::fabs(marker), std::fabs(value)));
    if (difference <= tolerance && (found < 0 || difference < best)) {
      found = i;
      best = difference;
    }
  }
  return found;
}

// Archive --------------------------------------------------------------------

bool CXGraphAxis::Serialize(CArchive& ar) {
  // The order of the writes is the format, with no names or tags between the fields. The reading
  // half below must follow it step by step, including each maximum before its minimum.
  if (ar.IsStoring()) {
    ar.WriteBool(auto_scale_);
    ar.WriteBool(visible_);
    ar.WriteBool(grid_);
    ar.WriteString(label_format_);
    ar.WriteString(caption_);
    for (double value : {data_max_, data_min_, display_max_, display_min_, step_}) ar.WriteDouble(value);
    for (LONG value : {position_y_, position_x_, static_cast<LONG>(orientation_), static_cast<LONG>(arrow_size_),
                       static_cast<LONG>(tick_length_), static_cast<LONG>(colour_), static_cast<LONG>(grid_colour_),
                       static_cast<LONG>(label_colour_), static_cast<LONG>(grid_style_)})
      ar.WriteInt(value);
    ar.WriteDouble(start_margin_);
    ar.WriteBool(date_time_);
    ar.WriteDouble(marker_area_);
    ar.WriteInt(length_);
    ar.WriteInt(marker_box_size_);
    ar.WriteInt(label_side_);
    ar.WriteBool(show_curve_markers_);
    ar.WriteInt(GetColourBandCount());
    for (const ColourBand& band : bands_) {
      // Zeroing the record gives the unused bytes a fixed value and leaves a terminator after the
      // copied text, which strncpy alone does not guarantee.
      StoredBand stored{};
      stored.from = band.from;
      stored.to = band.to;
      stored.colour = static_cast<LONG>(band.colour);
      stored.second_colour = static_cast<LONG>(band.second_colour);
      stored.style = band.style;
      std::strncpy(stored.text, band.text.GetString(), sizeof stored.text - 1);
      ar.Write(&stored, sizeof stored);
    }
    ar.WriteInt(GetMarkerCount());
    for (const ValueMarker& marker : markers_) {
      StoredMarker stored{};
      stored.value = marker.value;
      stored.colour = static_cast<LONG>(marker.colour);
      stored.visible = marker.visible ? 1 : 0;
      stored.show_value = marker.show_value ? 1 : 0;
      stored.pen_style = marker.pen_style;
      stored.pen_width = marker.pen_width;
      stored.font = marker.font;
      stored.movable = marker.movable ? 1 : 0;
      ar.Write(&stored, sizeof stored);
    }
    ar.WriteFont(label_font_);
    ar.WriteFont(caption_font_);
    ar.WriteByte(decimals_);
    ar.WriteByte(static_cast<BYTE>(separator_));
    ar.WriteInt(linear_);
    return ar.Ok();
  }

  ar.ReadBool(auto_scale_);
  ar.ReadBool(visible_);
  ar.ReadBool(grid_);
  ar.ReadString(label_format_);
  ar.ReadString(caption_);
  for (double* value : {&data_max_, &data_min_, &display_max_, &display_min_, &step_}) ar.ReadDouble(*value);
  // Read into plain LONGs first, because the members have other types; an orientation that is not
  // kY becomes kX.
  LONG orientation = 0;
  LONG colour = 0;
  LONG grid_colour = 0;
  LONG label_colour = 0;
  for (LONG* value : {&position_y_, &position_x_, &orientation, &arrow_size_, &tick_length_, &colour, &grid_colour,
                      &label_colour, &grid_style_})
    ar.ReadInt(*value);
  orientation_ = orientation == kY ? kY : kX;
  colour_ = static_cast<COLORREF>(colour);
  grid_colour_ = static_cast<COLORREF>(grid_colour);
  label_colour_ = static_cast<COLORREF>(label_colour);
  ar.ReadDouble(start_margin_);
  ar.ReadBool(date_time_);
  ar.ReadDouble(marker_area_);
  ar.ReadInt(length_);
  ar.ReadInt(marker_box_size_);
  ar.ReadInt(label_side_);
  ar.ReadBool(show_curve_markers_);

  bands_.clear();
  LONG count = 0;
  // The limit keeps a damaged count from driving a huge loop. A failure here or in a record ends
  // the reading at once, and the axis keeps what it has taken so far.
  if (!ar.ReadCount(count, kMaxStoredListLength)) return false;
  for (LONG i = 0; i < count; ++i) {
    StoredBand stored{};
    if (!ar.Read(&stored, sizeof stored)) return false;
    // The bytes come from the stream and may lack a terminator, without which building the string
    // would run past the array. The font's face name below gets the same treatment.
    stored.text[sizeof stored.text - 1] = '\0';
    bands_.push_back({stored.from, stored.to, static_cast<COLORREF>(stored.colour),
                      static_cast<COLORREF>(stored.second_colour), stored.style, CString(stored.text)});
  }
  markers_.clear();
  if (!ar.ReadCount(count, kMaxStoredListLength)) return false;
  for (LONG i = 0; i < count; ++i) {
    StoredMarker stored{};
    if (!ar.Read(&stored, sizeof stored)) return false;
    ValueMarker marker;
    marker.value = stored.value;
    marker.colour = static_cast<COLORREF>(stored.colour);
    marker.visible = stored.visible != 0;
    marker.show_value = stored.show_value != 0;
    marker.pen_style = stored.pen_style;
    marker.pen_width = stored.pen_width;
    marker.font = stored.font;
    marker.font.lfFaceName[sizeof marker.font.lfFaceName - 1] = '\0';
    marker.movable = stored.movable != 0;
    markers_.push_back(marker);
  }
  ar.ReadFont(label_font_);
  ar.ReadFont(caption_font_);
  BYTE decimals = kNoDecimals;
  ar.ReadByte(decimals);
  // 247..254 are counts below zero that an older writer kept modulo 256;
  // such a value needs no decimals.
  decimals_ = decimals >= 247 && decimals != kNoDecimals ? 0 : decimals;
  BYTE separator = '.';
  ar.ReadByte(separator);
  separator_ = static_cast<char>(separator);
  ar.ReadInt(linear_);
  linear_ = linear_ == 0 ? 0 : 1;
  // The history is not stored, and the old entries belong to the range that was just replaced.
  zoom_history_.clear();
  return ar.Ok();
}

}  // namespace kelo::chart
