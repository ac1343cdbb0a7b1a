/*
 * Writes the marker and then the text as given, failing on an empty text.
 */
#include "export/pdf_writer/pdf_object_comment.h"

namespace kelo::pdf {

bool CPdfObjectComment::Write(CPdfDocument* document, CPdfSpout* spout, ULONG flags) {
  return spout != nullptr && !text_.empty() && spout->WriteString("% ") && spout->Write(text_.data(), text_.size());
}

}  // namespace kelo::pdf
