// CComParserFaroVapoorize: the parser of Faro Vapoorize reports: control codes
// are dropped and UTF-8 text read as single bytes before the lines are
// matched.
#pragma once

#include <memory>

#include "parsers/faro_vapoorize/faro_vapoorize_ids.h"
#include "parsers/framework/com_parser.h"
#include "parsers/framework/com_parser_object.h"

class CComParserFaroVapoorize : public CComParser {
 public:
  explicit CComParserFaroVapoorize(CParserEvents* events);

  void GetClsidString(CString& out) const override;
  bool CreateStoreDevice(std::unique_ptr<CStoreDevice>& holder) override;
};

// The COM object of the class.
using CComParserFaroVapoorizeObject = CComParserObject<CComParserFaroVapoorize, IParserFaroVapoorize>;
