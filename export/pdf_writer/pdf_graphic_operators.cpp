/*
 * Writes the operand before the keyword, as content streams are postfix, and stops at the first
 * part that fails.
 */
#include "export/pdf_writer/pdf_graphic_operators.h"

namespace kelo::pdf {

bool CPdfObjectGraphicObjectOperator::Write(CPdfDocument* document, CPdfSpout* spout, ULONG flags) {
  if (spout == nullptr) return false;
  if (operand_) {
    if (!operand_->Output(document, spout, 0) || !spout->WriteString(" ")) return false;
  } else if (needs_operand_) {
    return false;
  }
  return spout->WriteString(keyword_, kWriteLineEnd);
}

}  // namespace kelo::pdf
