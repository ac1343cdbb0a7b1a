// CComParserFaroNisea: the parser of Faro Nisea printouts: printer codes
// and control codes are removed and the OEM text read as ANSI before the
// lines are matched.
#pragma once

#include <memory>

#include "parsers/faro_nisea/faro_nisea_ids.h"
#include "parsers/framework/com_parser.h"
#include "parsers/framework/com_parser_object.h"

class CComParserFaroNisea : public CComParser {
 public:
  explicit CComParserFaroNisea(CParserEvents* events);

  void GetClsidString(CString& out) const override;
  bool CreateStoreDevice(std::unique_ptr<CStoreDevice>& holder) override;
};

// The COM object of the class.
using CComParserFaroNiseaObject = CComParserObject<CComParserFaroNisea, IParserFaroNisea>;
