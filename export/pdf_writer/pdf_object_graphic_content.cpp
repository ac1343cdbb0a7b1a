/*
 * Keeps operators in the order they were added and has them output themselves one after another.
 */
#include "export/pdf_writer/pdf_object_graphic_content.h"

namespace kelo::pdf {

bool CPdfObjectGraphicContent::Add(CPdfObjectGraphicObjectOperator* op) {
  if (op == nullptr) return false;
  operators_.emplace_back(op);
  return true;
}

bool CPdfObjectGraphicContent::Clear() {
  operators_.clear();
  return true;
}

bool CPdfObjectGraphicContent::Write(CPdfDocument* document, CPdfSpout* spout, ULONG flags) {
  if (spout == nullptr) return false;
  for (const auto& op : operators_) {
    // The caller's flags are not handed on: operators are output with 0.
    if (!op->Output(document, spout, 0)) return false;
  }
  return true;
}

}  // namespace kelo::pdf
