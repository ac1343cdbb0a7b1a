/*
 * Frames an object with its number, "obj" and "endobj"; Write fails until SetReference has
 * supplied the reference.
 */
#include "export/pdf_writer/pdf_object_indirect.h"

namespace kelo::pdf {

bool CPdfObjectIndirect::Clear() {
  if (object_) object_->Clear();
  object_ = nullptr;
  return true;
}

bool CPdfObjectIndirect::Write(CPdfDocument* document, CPdfSpout* spout, ULONG flags) {
  if (spout == nullptr || !object_ || !reference_) return false;
  if (!reference_->Output(document, spout, flags | kOutputBare) || !spout->WriteString(" ") ||
      !spout->WriteString("obj", kWriteLineEnd) || !object_->Output(document, spout, flags) ||
      !spout->Write(nullptr, 0, kWriteLineEnd) || !spout->WriteString("endobj", kWriteLineEnd)) {
    return false;
  }
  // Set last, so a write that fails part way does not mark the object as written; other flags
  // stay.
  flags_ |= kIndirectWritten;
  return true;
}

}  // namespace kelo::pdf
