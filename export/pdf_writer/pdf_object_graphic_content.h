// CPdfObjectGraphicContent: the content of a page (or form) as its
// operators in order; written one operator per line, stopping at the first
// that fails. A content without operators writes nothing (an empty stream).
#pragma once

#include <vector>

#include "export/pdf_writer/pdf_graphic_operators.h"

namespace kelo::pdf {

class CPdfObjectGraphicContent : public CPdfObject {
 public:
  // False (and nothing added) for null.
  bool Add(CPdfObjectGraphicObjectOperator* op);
  size_t GetCount() const { return operators_.size(); }

  bool Clear() override;
  bool Write(CPdfDocument* document, CPdfSpout* spout, ULONG flags) override;

 private:
  std::vector<kelo::corelib::CManagedObjectPtr<CPdfObjectGraphicObjectOperator>> operators_;
};

}  // namespace kelo::pdf
