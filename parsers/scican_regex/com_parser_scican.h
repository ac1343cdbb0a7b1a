// CComParserSciCanRegEx: the parser of SciCan Hydrim printouts: control
// codes are dropped and the OEM text is read as ANSI.
#pragma once

#include <memory>

#include "parsers/framework/com_parser.h"
#include "parsers/framework/com_parser_object.h"
#include "parsers/scican_regex/scican_ids.h"

class CComParserSciCanRegEx : public CComParser {
 public:
  explicit CComParserSciCanRegEx(CParserEvents* events);

  void GetClsidString(CString& out) const override;
  bool CreateStoreDevice(std::unique_ptr<CStoreDevice>& holder) override;
};

// The COM object of the class.
using CComParserSciCanRegExObject = CComParserObject<CComParserSciCanRegEx, IParserSciCanRegEx>;
