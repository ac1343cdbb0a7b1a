// CComParserZaredPrfGeneric: the parser of the packet stream that Zared
// washer-disinfectors send on their printer interface.
#pragma once

#include <memory>

#include "parsers/framework/com_parser.h"
#include "parsers/framework/com_parser_object.h"
#include "parsers/zared_printout/zared_ids.h"

class CComParserZaredPrfGeneric : public CComParser {
 public:
  explicit CComParserZaredPrfGeneric(CParserEvents* events);

  void GetClsidString(CString& out) const override;
  bool CreateStoreDevice(std::unique_ptr<CStoreDevice>& holder) override;
};

using CComParserZaredPrfGenericObject = CComParserObject<CComParserZaredPrfGeneric, IParserZaredPrfGeneric>;
