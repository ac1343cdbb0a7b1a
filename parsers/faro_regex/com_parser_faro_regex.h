// CComParserFaroRegEx: the parser of Faro receipt printouts: the receipt
// printer's codes and the remaining control codes are removed before the
// lines are matched.
#pragma once

#include <memory>

#include "parsers/faro_regex/faro_regex_ids.h"
#include "parsers/framework/com_parser.h"
#include "parsers/framework/com_parser_object.h"

class CComParserFaroRegEx : public CComParser {
 public:
  explicit CComParserFaroRegEx(CParserEvents* events);

  void GetClsidString(CString& out) const override;
  bool CreateStoreDevice(std::unique_ptr<CStoreDevice>& holder) override;
};

// The COM object of the class.
using CComParserFaroRegExObject = CComParserObject<CComParserFaroRegEx, IParserFax>;
