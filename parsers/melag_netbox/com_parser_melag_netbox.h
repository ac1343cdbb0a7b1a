// CComParserMelagNetBox: the parser of the files a Melag network box
// delivers through a folder or file transport, one record per cycle.
#pragma once

#include <memory>

#include "parsers/framework/com_parser.h"
#include "parsers/framework/com_parser_object.h"
#include "parsers/melag_netbox/melag_netbox_ids.h"

class CComParserMelagNetBox : public CComParser {
 public:
  explicit CComParserMelagNetBox(CParserEvents* events);

  void GetClsidString(CString& out) const override;
  bool CreateStoreDevice(std::unique_ptr<CStoreDevice>& holder) override;
};

using CComParserMelagNetBoxObject = CComParserObject<CComParserMelagNetBox, IParserMelagNetBox>;
