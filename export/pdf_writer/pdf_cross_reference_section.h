// The cross-reference table: CPdfCrossReferenceSection holds one entry per
// object number and writes "xref", the subsection line "0 n" and one line
// of exactly 20 bytes per entry in ascending number, such as
// "0000000017 00000 n \n". CPdfCrossReferenceSectionStart writes the
// "startxref" part with the offset of the "x" of "xref".
#pragma once

#include <map>

#include "export/pdf_writer/pdf_object.h"
#include "export/pdf_writer/pdf_object_integer.h"

namespace kelo::pdf {

class CPdfObjectReference;

class CPdfCrossReferenceSectionEntry : public CPdfObject {
 public:
  // The number comes from the reference (0 without one).
  CPdfCrossReferenceSectionEntry(CPdfObjectReference* reference, ULONGLONG offset, ULONG generation, bool in_use);

  ULONG GetNumber() const { return number_; }
  ULONGLONG GetOffset() const { return offset_; }

  // False for an offset beyond the ten digits of the table.
  bool Write(CPdfDocument* document, CPdfSpout* spout, ULONG flags) override;

 private:
  const ULONGLONG offset_;
  const ULONG generation_;
  const ULONG number_;
  const bool in_use_;
};

class CPdfCrossReferenceSection : public CPdfObject {
 public:
  // Stored under its object number, replacing an entry with that number.
  void AddEntry(CPdfCrossReferenceSectionEntry* entry);
  ULONG GetCount() const { return static_cast<ULONG>(entries_.size()); }

  bool Clear() override;
  bool Write(CPdfDocument* document, CPdfSpout* spout, ULONG flags) override;

 private:
  std::map<ULONG, kelo::corelib::CManagedObjectPtr<CPdfCrossReferenceSectionEntry>> entries_;
};

class CPdfCrossReferenceSectionStart : public CPdfObject {
 public:
  explicit CPdfCrossReferenceSectionStart(ULONGLONG offset) : offset_(kelo::corelib::MakeManaged<CPdfObjectInteger>(offset)) {}

  bool Write(CPdfDocument* document, CPdfSpout* spout, ULONG flags) override;

 private:
  kelo::corelib::CManagedObjectPtr<CPdfObjectInteger> offset_;
};

}  // namespace kelo::pdf
