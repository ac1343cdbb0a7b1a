// CPdfObjectArray: an ordered list of elements, written as "[", the
// elements separated by one space, "]" and a line end ([0 0 827 1169]).
// An array without elements has no written form: its write fails, and with
// it that of every object around it.
//
// Elements are normally CPdfObjectArrayEntry objects, which write either
// their value or, with kElementIndirect, the document's reference to it.
#pragma once

#include <vector>

#include "export/pdf_writer/pdf_object.h"

namespace kelo::pdf {

inline constexpr ULONG kElementIndirect = 1;

class CPdfObjectArray : public CPdfObject {
 public:
  // False for null; otherwise appended (retained).
  bool Add(CPdfObject* element);
  // Appends an entry for the value; false for a null value.
  bool AddEntry(CPdfObject* value, ULONG element_flags = 0);
  size_t GetCount() const { return elements_.size(); }
  // Any negative index is the last element; null past the end.
  CPdfObject* GetAt(long index) const;

  bool Clear() override;
  bool Write(CPdfDocument* document, CPdfSpout* spout, ULONG flags) override;

 private:
  std::vector<kelo::corelib::CManagedObjectPtr<CPdfObject>> elements_;
};

class CPdfObjectArrayEntry : public CPdfObject {
 public:
  CPdfObjectArrayEntry(CPdfObject* value, ULONG element_flags) : value_(value), flags_(element_flags) {}

  CPdfObject* GetValue() const { return value_.Get(); }

  bool Clear() override;
  bool Write(CPdfDocument* document, CPdfSpout* spout, ULONG flags) override;

 private:
  kelo::corelib::CManagedObjectPtr<CPdfObject> value_;
  const ULONG flags_;
};

// Four numbers: lower-left x and y, upper-right x and y.
class CPdfObjectArrayRectangle : public CPdfObjectArray {
 public:
  CPdfObjectArrayRectangle(LONG llx, LONG lly, LONG urx, LONG ury);
  CPdfObjectArrayRectangle(double llx, double lly, double urx, double ury);
};

// Six whole numbers a b c d e f.
class CPdfObjectArrayMatrix : public CPdfObjectArray {
 public:
  CPdfObjectArrayMatrix(LONG a, LONG b, LONG c, LONG d, LONG e, LONG f);
};

}  // namespace kelo::pdf
