// CComParserSteelCoDs50: the parser of the SteelCo Ds50 washer's printer
// output: ESC commands removed, 0xFE and 0xFF read as blanks, a VT ends a line like LF.
#pragma once

#include <memory>

#include "parsers/framework/com_parser.h"
#include "parsers/framework/com_parser_object.h"
#include "parsers/steelco_ds/steelco_ids.h"

class CComParserSteelCoDs50 : public CComParser {
 public:
  explicit CComParserSteelCoDs50(CParserEvents* events);

  void GetClsidString(CString& out) const override;
  bool CreateStoreDevice(std::unique_ptr<CStoreDevice>& holder) override;
};

// The COM object of the class.
using CComParserSteelCoDs50Object = CComParserObject<CComParserSteelCoDs50, IParserSteelCoDs50>;
