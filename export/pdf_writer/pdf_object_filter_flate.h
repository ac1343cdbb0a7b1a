// CPdfObjectFilterFlate: "FlateDecode", zlib compression. Every Put
// compresses the bytes handed to it and moves all finished output to the
// file at once, so it never holds more than the output of one write.
#pragma once

#include "export/pdf_writer/pdf_object_filter.h"
#include "export/pdf_writer/squeezer_zip.h"

namespace kelo::pdf {

class CPdfObjectFilterFlate : public CPdfObjectFilter {
 public:
  CManagedObjectPtr<CPdfObjectName> GetName() override { return new CPdfObjectName("FlateDecode"); }
  bool Begin(CPdfSpout* spout, ULONG flags) override { return true; }
  bool Put(CPdfSpout* spout, const BYTE* bytes, size_t length, ULONG flags) override;
  bool Finish(CPdfSpout* spout, ULONG flags) override;

 private:
  bool Drain(CPdfSpout* spout, ULONG flags);

  CSqueezerZipBuffer squeezer_;
};

}  // namespace kelo::pdf
