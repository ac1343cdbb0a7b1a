/*
 * Turns operands into the text that stands before a content-stream operator's keyword. Numbers and
 * strings are delegated to their own objects, while fonts and external objects are written by
 * name, looked up through the document. Parts are written left to right and the first failure ends
 * the operand, leaving what was already written in place. Each part is output with flags 0, so it
 * appends at the current position even when the enclosing object is being rewritten.
 */
#include "export/pdf_writer/pdf_graphic_operands.h"

#include <cmath>

#include "export/pdf_writer/pdf_document.h"
#include "export/pdf_writer/pdf_object_dictionary_stream_external_object.h"
#include "export/pdf_writer/pdf_object_real.h"

namespace kelo::pdf {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

// The name comes from the document's reference to the object, so a null document or a missing
// reference fails before anything is written. The name object is temporary and lives only for this
// one output.
bool WriteResourceName(CPdfDocument* document, CPdfSpout* spout, CPdfObject* object) {
  CPdfObjectReference* reference = document != nullptr ? document->GetReference(object) : nullptr;
  if (reference == nullptr) return false;
  CManagedObjectPtr<CPdfObjectName> name = MakeManaged<CPdfObjectName>(reference->GetResourceName());
  return name->Output(document, spout, 0);
}

}  // namespace

// Both coordinates are checked before the first byte goes out, so a missing y does not leave a
// lone x behind.
bool CPdfObjectGraphicObjectOperandPosition::Write(CPdfDocument* document, CPdfSpout* spout, ULONG flags) {
  return spout != nullptr && x_ && y_ && x_->Output(document, spout, 0) && spout->WriteString(" ") &&
         y_->Output(document, spout, 0);
}

CPdfObjectGraphicObjectOperandMatrix::CPdfObjectGraphicObjectOperandMatrix(LONG a, LONG b, LONG c, LONG d, LONG e,
                                                                           LONG f) {
  const LONG values[] = {a, b, c, d, e, f};
  for (int i = 0; i < 6; ++i) values_[i] = MakeManaged<CPdfObjectInteger>(values[i]);
}

CPdfObjectGraphicObjectOperandMatrix::CPdfObjectGraphicObjectOperandMatrix(double a, double b, double c, double d,
                                                                           double e, double f) {
  const double values[] = {a, b, c, d, e, f};
  // Each value is decided on its own: 2.0 becomes the integer 2, 0.72 stays a real. The magnitude
  // test comes first so that the cast to a 32-bit LONG cannot overflow; larger values and NaN take
  // the real branch.
  for (int i = 0; i < 6; ++i) {
    // Whole values are written as whole numbers: "0.720000 0 0 0.720000 0 0".
    if (std::fabs(values[i]) < 2147483647.0 && values[i] == std::trunc(values[i])) {
      values_[i] = MakeManaged<CPdfObjectInteger>(static_cast<LONG>(values[i]));
    } else {
      values_[i] = MakeManaged<CPdfObjectReal>(values[i]);
    }
  }
}

bool CPdfObjectGraphicObjectOperandMatrix::Write(CPdfDocument* document, CPdfSpout* spout, ULONG flags) {
  if (spout == nullptr) return false;
  for (int i = 0; i < 6; ++i) {
    if (!values_[i] || (i > 0 && !spout->WriteString(" ")) || !values_[i]->Output(document, spout, 0)) return false;
  }
  return true;
}

bool CPdfObjectGraphicObjectOperandFont::Write(CPdfDocument* document, CPdfSpout* spout, ULONG flags) {
  return spout != nullptr && font_ && WriteResourceName(document, spout, font_) && spout->WriteString(" ") &&
         size_->Output(document, spout, 0);
}

bool CPdfObjectGraphicObjectOperandText::Write(CPdfDocument* document, CPdfSpout* spout, ULONG flags) {
  return spout != nullptr && text_ && text_->Output(document, spout, 0);
}

CPdfObjectGraphicObjectOperandStreamExternalObject::CPdfObjectGraphicObjectOperandStreamExternalObject(
    CPdfObjectDictionaryStreamExternalObject* object)
    : object_(object) {}

bool CPdfObjectGraphicObjectOperandStreamExternalObject::Write(CPdfDocument* document, CPdfSpout* spout,
                                                               ULONG flags) {
  if (spout == nullptr || !object_) return false;
  // An object's own name wins and needs no document; only an unnamed one is looked up by
  // reference.
  if (CPdfObjectName* own = object_->GetName()) return own->Output(document, spout, 0);
  return WriteResourceName(document, spout, object_);
}

}  // namespace kelo::pdf
