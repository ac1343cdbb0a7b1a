// CComParserAtOsAwd: the parser of AtOs AWD printouts. What the printer
// gets between DC1 and CR is its own and becomes one "~"; the OEM blank,
// degree sign and rule character are read as ANSI.
#pragma once

#include <memory>

#include "parsers/atos_awd/atos_awd_ids.h"
#include "parsers/framework/com_parser.h"
#include "parsers/framework/com_parser_object.h"

class CComParserAtOsAwd : public CComParser {
 public:
  explicit CComParserAtOsAwd(CParserEvents* events);

  void GetClsidString(CString& out) const override;
  bool CreateStoreDevice(std::unique_ptr<CStoreDevice>& holder) override;
};

// The COM object of the class.
using CComParserAtOsAwdObject = CComParserObject<CComParserAtOsAwd, IParserAtOsAwd>;
