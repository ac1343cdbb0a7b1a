// CPdfObjectFilterFlate: "FlateDecode", zlib compression. A content
// stream arrives in writes of a few bytes each (one operand or operator):
// they are gathered up to kGatheredBytes and compressed together, and all
// finished output moves to the file at once, so the filter never holds
// more than one gathering and its output.
#pragma once

#include <vector>

#include "export/pdf_writer/pdf_object_filter.h"
#include "export/pdf_writer/squeezer_zip.h"

namespace kelo::pdf {

class CPdfObjectFilterFlate : public CPdfObjectFilter {
 public:
  // One of the squeezer's levels.
  explicit CPdfObjectFilterFlate(int level = kSqueezeLevelDefault) : squeezer_(level) {}

  kelo::corelib::CManagedObjectPtr<CPdfObjectName> GetName() override { return kelo::corelib::MakeManaged<CPdfObjectName>("FlateDecode"); }
  bool Begin(CPdfSpout* spout, ULONG flags) override { return true; }
  bool Put(CPdfSpout* spout, const BYTE* bytes, size_t length, ULONG flags) override;
  bool Finish(CPdfSpout* spout, ULONG flags) override;

  static constexpr size_t kGatheredBytes = 64 * 1024;

 private:
  // Compresses the bytes (ending the compressed stream with `finish`) and
  // moves the finished output to the file.
  bool SqueezeToFile(CPdfSpout* spout, ULONG flags, const BYTE* bytes, size_t length, bool finish);
  bool SqueezeGathered(CPdfSpout* spout, ULONG flags, bool finish);

  CSqueezerZipBuffer squeezer_;
  std::vector<BYTE> gathered_;
};

}  // namespace kelo::pdf
