// CComParserTbtPlusTeam: the parser of TBT Medical PlusTeam printouts; the
// bytes reach the lines as they come.
#pragma once

#include <memory>

#include "parsers/framework/com_parser.h"
#include "parsers/framework/com_parser_object.h"
#include "parsers/tbt_plusteam/tbt_ids.h"

class CComParserTbtPlusTeam : public CComParser {
 public:
  explicit CComParserTbtPlusTeam(CParserEvents* events);

  void GetClsidString(CString& out) const override;
  bool CreateStoreDevice(std::unique_ptr<CStoreDevice>& holder) override;
};

// The COM object of the class.
using CComParserTbtPlusTeamObject = CComParserObject<CComParserTbtPlusTeam, IParserTbtPlusTeam>;
