// The content-stream operators. Each is one line: its operand's text (if
// any), one space, the keyword, a line feed:
//
//   q / Q                        GraphicStateSave / GraphicStateRestore
//   a b c d e f cm               CtmModify (Matrix)
//   x y m / x y l / S            PathMove, PathLine (Position) / PathStroke
//   BT / ET                      TextBegin / TextEnd
//   /N7 10 Tf                    TextFont (Font)
//   x y Td                       TextPosition (Position)
//   (text) Tj                    TextShow (Text)
//   /N9 Do                       ExternalObject (StreamExternalObject)
//
// An operator that needs an operand and has none writes nothing and fails.
// Operators are never indirect objects; they are written only as part of a
// content.
#pragma once

#include "export/pdf_writer/pdf_graphic_operands.h"

namespace kelo::pdf {

class CPdfObjectGraphicObjectOperator : public CPdfObjectGraphicObject {
 public:
  bool Write(CPdfDocument* document, CPdfSpout* spout, ULONG flags) override;

 protected:
  // A null operand writes the keyword alone.
  CPdfObjectGraphicObjectOperator(const char* keyword, CPdfObjectGraphicObjectOperand* operand, bool needs_operand)
      : keyword_(keyword), operand_(operand), needs_operand_(needs_operand) {}

 private:
  const char* const keyword_;
  kelo::corelib::CManagedObjectPtr<CPdfObjectGraphicObjectOperand> operand_;
  const bool needs_operand_;
};

class CPdfObjectGraphicObjectOperatorGraphicStateSave : public CPdfObjectGraphicObjectOperator {
 public:
  CPdfObjectGraphicObjectOperatorGraphicStateSave() : CPdfObjectGraphicObjectOperator("q", nullptr, false) {}
};

class CPdfObjectGraphicObjectOperatorGraphicStateRestore : public CPdfObjectGraphicObjectOperator {
 public:
  CPdfObjectGraphicObjectOperatorGraphicStateRestore() : CPdfObjectGraphicObjectOperator("Q", nullptr, false) {}
};

class CPdfObjectGraphicObjectOperatorCtmModify : public CPdfObjectGraphicObjectOperator {
 public:
  explicit CPdfObjectGraphicObjectOperatorCtmModify(CPdfObjectGraphicObjectOperandMatrix* matrix)
      : CPdfObjectGraphicObjectOperator("cm", matrix, true) {}
};

class CPdfObjectGraphicObjectOperatorPathMove : public CPdfObjectGraphicObjectOperator {
 public:
  explicit CPdfObjectGraphicObjectOperatorPathMove(CPdfObjectGraphicObjectOperandPosition* position)
      : CPdfObjectGraphicObjectOperator("m", position, true) {}
};

class CPdfObjectGraphicObjectOperatorPathLine : public CPdfObjectGraphicObjectOperator {
 public:
  explicit CPdfObjectGraphicObjectOperatorPathLine(CPdfObjectGraphicObjectOperandPosition* position)
      : CPdfObjectGraphicObjectOperator("l", position, true) {}
};

class CPdfObjectGraphicObjectOperatorPathStroke : public CPdfObjectGraphicObjectOperator {
 public:
  CPdfObjectGraphicObjectOperatorPathStroke() : CPdfObjectGraphicObjectOperator("S", nullptr, false) {}
};

class CPdfObjectGraphicObjectOperatorTextBegin : public CPdfObjectGraphicObjectOperator {
 public:
  CPdfObjectGraphicObjectOperatorTextBegin() : CPdfObjectGraphicObjectOperator("BT", nullptr, false) {}
};

class CPdfObjectGraphicObjectOperatorTextEnd : public CPdfObjectGraphicObjectOperator {
 public:
  CPdfObjectGraphicObjectOperatorTextEnd() : CPdfObjectGraphicObjectOperator("ET", nullptr, false) {}
};

class CPdfObjectGraphicObjectOperatorTextFont : public CPdfObjectGraphicObjectOperator {
 public:
  explicit CPdfObjectGraphicObjectOperatorTextFont(CPdfObjectGraphicObjectOperandFont* font)
      : CPdfObjectGraphicObjectOperator("Tf", font, true) {}
};

class CPdfObjectGraphicObjectOperatorTextPosition : public CPdfObjectGraphicObjectOperator {
 public:
  explicit CPdfObjectGraphicObjectOperatorTextPosition(CPdfObjectGraphicObjectOperandPosition* position)
      : CPdfObjectGraphicObjectOperator("Td", position, true) {}
};

class CPdfObjectGraphicObjectOperatorTextShow : public CPdfObjectGraphicObjectOperator {
 public:
  explicit CPdfObjectGraphicObjectOperatorTextShow(CPdfObjectGraphicObjectOperandText* text)
      : CPdfObjectGraphicObjectOperator("Tj", text, true) {}
};

class CPdfObjectGraphicObjectOperatorExternalObject : public CPdfObjectGraphicObjectOperator {
 public:
  explicit CPdfObjectGraphicObjectOperatorExternalObject(CPdfObjectGraphicObjectOperandStreamExternalObject* object)
      : CPdfObjectGraphicObjectOperator("Do", object, true) {}
};

}  // namespace kelo::pdf
