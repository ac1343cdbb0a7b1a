// CPdfObjectNumeric: the base of the numbers; it has no text of its own,
// so writing one fails.
#pragma once

#include "export/pdf_writer/pdf_object.h"

namespace kelo::pdf {

class CPdfObjectNumeric : public CPdfObject {};

}  // namespace kelo::pdf
