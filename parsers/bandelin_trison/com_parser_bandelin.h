// CComParserBandelinTrison: the parser of the Bandelin Trison process log,
// whose NUL bytes end lines.
#pragma once

#include <memory>

#include "parsers/bandelin_trison/bandelin_ids.h"
#include "parsers/framework/com_parser.h"
#include "parsers/framework/com_parser_object.h"

class CComParserBandelinTrison : public CComParser {
 public:
  explicit CComParserBandelinTrison(CParserEvents* events);

  void GetClsidString(CString& out) const override;
  bool CreateStoreDevice(std::unique_ptr<CStoreDevice>& holder) override;
};

// The COM object of the class.
using CComParserBandelinTrisonObject = CComParserObject<CComParserBandelinTrison, IParserBandelinTrison>;
