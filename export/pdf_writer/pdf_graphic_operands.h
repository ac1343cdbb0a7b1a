// The operands of the content-stream operators, each written as one part of
// an operator's line; numbers are written by their own objects (whole
// numbers as "%li"). An operand whose parts are missing writes nothing and
// fails.
#pragma once

#include "export/pdf_writer/pdf_object.h"
#include "export/pdf_writer/pdf_object_integer.h"
#include "export/pdf_writer/pdf_object_string.h"

namespace kelo::pdf {

class CPdfObjectDictionaryStreamExternalObject;

class CPdfObjectGraphicObject : public CPdfObject {};

class CPdfObjectGraphicObjectOperand : public CPdfObjectGraphicObject {};

// "x y".
class CPdfObjectGraphicObjectOperandPosition : public CPdfObjectGraphicObjectOperand {
 public:
  CPdfObjectGraphicObjectOperandPosition(CPdfObject* x, CPdfObject* y) : x_(x), y_(y) {}
  CPdfObjectGraphicObjectOperandPosition(LONG x, LONG y)
      : x_(kelo::corelib::MakeManaged<CPdfObjectInteger>(x)), y_(kelo::corelib::MakeManaged<CPdfObjectInteger>(y)) {}

  bool Write(CPdfDocument* document, CPdfSpout* spout, ULONG flags) override;

 private:
  kelo::corelib::CManagedObjectPtr<CPdfObject> x_;
  kelo::corelib::CManagedObjectPtr<CPdfObject> y_;
};

// "a b c d e f": whole numbers, or reals for a scale.
class CPdfObjectGraphicObjectOperandMatrix : public CPdfObjectGraphicObjectOperand {
 public:
  CPdfObjectGraphicObjectOperandMatrix(LONG a, LONG b, LONG c, LONG d, LONG e, LONG f);
  CPdfObjectGraphicObjectOperandMatrix(double a, double b, double c, double d, double e, double f);

  bool Write(CPdfDocument* document, CPdfSpout* spout, ULONG flags) override;

 private:
  kelo::corelib::CManagedObjectPtr<CPdfObject> values_[6];
};

// "/N12 10": the font's resource name and the size.
class CPdfObjectGraphicObjectOperandFont : public CPdfObjectGraphicObjectOperand {
 public:
  CPdfObjectGraphicObjectOperandFont(CPdfObject* font, LONG size) : font_(font), size_(kelo::corelib::MakeManaged<CPdfObjectInteger>(size)) {}

  bool Write(CPdfDocument* document, CPdfSpout* spout, ULONG flags) override;

 private:
  kelo::corelib::CManagedObjectPtr<CPdfObject> font_;
  kelo::corelib::CManagedObjectPtr<CPdfObjectInteger> size_;
};

// A string: "(A\(b\))" for a simple font, "<0001…>" for a composite one.
class CPdfObjectGraphicObjectOperandText : public CPdfObjectGraphicObjectOperand {
 public:
  explicit CPdfObjectGraphicObjectOperandText(CPdfObjectString* text) : text_(text) {}

  bool Write(CPdfDocument* document, CPdfSpout* spout, ULONG flags) override;

 private:
  kelo::corelib::CManagedObjectPtr<CPdfObjectString> text_;
};

// "/Name": the object's own name, else its resource name.
class CPdfObjectGraphicObjectOperandStreamExternalObject : public CPdfObjectGraphicObjectOperand {
 public:
  explicit CPdfObjectGraphicObjectOperandStreamExternalObject(CPdfObjectDictionaryStreamExternalObject* object);

  bool Write(CPdfDocument* document, CPdfSpout* spout, ULONG flags) override;

 private:
  kelo::corelib::CManagedObjectPtr<CPdfObjectDictionaryStreamExternalObject> object_;
};

}  // namespace kelo::pdf
