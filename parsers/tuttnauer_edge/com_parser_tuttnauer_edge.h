// CComParserTuttnauerEdge: the parser of Tuttnauer Edge cycle printouts on
// the framework: UTF-8 text with tabs made blanks and control characters
// dropped, cut into lines and matched by the Edge expression table.
#pragma once

#include <memory>

#include "parsers/framework/com_parser.h"
#include "parsers/framework/com_parser_object.h"
#include "parsers/tuttnauer_edge/edge_ids.h"

class CComParserTuttnauerEdge : public CComParser {
 public:
  explicit CComParserTuttnauerEdge(CParserEvents* events);

  void GetClsidString(CString& out) const override;
  bool CreateStoreDevice(std::unique_ptr<CStoreDevice>& holder) override;
};

// The COM object of the class.
using CComParserTuttnauerEdgeObject = CComParserObject<CComParserTuttnauerEdge, IParserTue>;
