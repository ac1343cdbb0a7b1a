// CComParserSteelCoDrs50: the parser of the SteelCo Drs50 washer's printer
// output: ESC commands removed, 0xFE and 0xFF read as blanks, a VT is dropped with the other control codes.
#pragma once

#include <memory>

#include "parsers/framework/com_parser.h"
#include "parsers/framework/com_parser_object.h"
#include "parsers/steelco_ds/steelco_ids.h"

class CComParserSteelCoDrs50 : public CComParser {
 public:
  explicit CComParserSteelCoDrs50(CParserEvents* events);

  void GetClsidString(CString& out) const override;
  bool CreateStoreDevice(std::unique_ptr<CStoreDevice>& holder) override;
};

// The COM object of the class.
using CComParserSteelCoDrs50Object = CComParserObject<CComParserSteelCoDrs50, IParserSteelCoDrs50>;
