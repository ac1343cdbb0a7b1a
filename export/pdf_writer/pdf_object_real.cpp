/*
 * Narrows a number to float and formats it; Write goes through Format, so both refuse the same
 * values.
 */
#include "export/pdf_writer/pdf_object_real.h"

#include <cmath>
#include <limits>

#include "platform/text/number_text.h"

namespace kelo::pdf {

std::optional<std::string> CPdfObjectReal::Format(double value) {
  // Tested before the cast, because a double beyond the float range must not be narrowed; 1e39
  // gives no text.
  if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) return std::nullopt;
  return text::FormatDouble(static_cast<double>(static_cast<float>(value)), 6);
}

bool CPdfObjectReal::Write(CPdfDocument* document, CPdfSpout* spout, ULONG flags) {
  const std::optional<std::string> text = Format(value_);
  return spout != nullptr && text && spout->WriteString(text->c_str());
}

}  // namespace kelo::pdf
