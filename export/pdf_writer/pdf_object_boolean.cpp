/*
 * Writes the lowercase PDF keyword for the value, failing on a null spout.
 */
#include "export/pdf_writer/pdf_object_boolean.h"

namespace kelo::pdf {

bool CPdfObjectBoolean::Write(CPdfDocument* document, CPdfSpout* spout, ULONG flags) {
  return spout != nullptr && spout->WriteString(value_ ? "true" : "false");
}

}  // namespace kelo::pdf
