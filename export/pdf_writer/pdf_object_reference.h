// CPdfObjectReference: "12 0 R", or "12 0" with kOutputBare.
//
// Its resource name, "N" followed by the object number, keys the referenced
// object in resource dictionaries and names it in content streams; the
// document makes exactly one reference per object, so names never collide
// within a document and stay the same from one run to the next.
#pragma once

#include <string>

#include "export/pdf_writer/pdf_object.h"

namespace kelo::pdf {

class CPdfObjectReference : public CPdfObject {
 public:
  CPdfObjectReference(ULONG number, ULONG generation) : number_(number), generation_(generation) {}

  ULONG GetNumber() const { return number_; }
  ULONG GetGeneration() const { return generation_; }
  std::string GetResourceName() const { return "N" + std::to_string(number_); }

  bool Write(CPdfDocument* document, CPdfSpout* spout, ULONG flags) override;

 private:
  const ULONG number_;
  const ULONG generation_;
};

}  // namespace kelo::pdf
