// CComParserSauterRegEx: the parser of Sauter steriliser printouts (40
// characters a line, German or French). The byte 0x12 ends a line like LF,
// control codes are dropped and the OEM text is read as ANSI.
#pragma once

#include <memory>

#include "parsers/framework/com_parser_object.h"
#include "parsers/regex_module/com_parser_ext.h"
#include "parsers/sauter_regex/sauter_ids.h"

class CComParserSauterRegEx : public CComParserExt {
 public:
  explicit CComParserSauterRegEx(CParserEvents* events);

  void GetClsidString(CString& out) const override;
  bool CreateStoreDevice(std::unique_ptr<CStoreDevice>& holder) override;
};

// The COM object of the class.
using CComParserSauterRegExObject = CComParserObject<CComParserSauterRegEx, IParserSauterRegEx>;
