// CPdfObjectComment: "% " and a text, without a line end of its own. An
// empty comment has no written form.
#pragma once

#include <string>
#include <string_view>

#include "export/pdf_writer/pdf_object.h"

namespace kelo::pdf {

class CPdfObjectComment : public CPdfObject {
 public:
  explicit CPdfObjectComment(std::string_view text) : text_(text) {}

  bool Write(CPdfDocument* document, CPdfSpout* spout, ULONG flags) override;

 private:
  const std::string text_;
};

}  // namespace kelo::pdf
