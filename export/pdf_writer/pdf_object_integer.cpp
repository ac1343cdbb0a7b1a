/*
 * Writes the 64-bit value as the text FormatInt64 makes; a null spout fails.
 */
#include "export/pdf_writer/pdf_object_integer.h"

#include "platform/text/number_text.h"

namespace kelo::pdf {

bool CPdfObjectInteger::Write(CPdfDocument* document, CPdfSpout* spout, ULONG flags) {
  return spout != nullptr && spout->WriteString(text::FormatInt64(value_).c_str());
}

}  // namespace kelo::pdf
