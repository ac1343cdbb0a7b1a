/*
 * Writes the object and generation numbers, with " R" unless kOutputBare asks for the form
 * CPdfObjectIndirect puts before "obj".
 */
#include "export/pdf_writer/pdf_object_reference.h"

namespace kelo::pdf {

bool CPdfObjectReference::Write(CPdfDocument* document, CPdfSpout* spout, ULONG flags) {
  if (spout == nullptr) return false;
  std::string text = std::to_string(number_) + " " + std::to_string(generation_);
  if ((flags & kOutputBare) == 0) text += " R";
  return spout->WriteString(text.c_str());
}

}  // namespace kelo::pdf
