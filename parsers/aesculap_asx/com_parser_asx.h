// CComParserAsx: the parser of Aesculap Sterimax printouts: CR is dropped
// (lines end at LF), control codes too, and the OEM text is read as ANSI.
#pragma once

#include <memory>

#include "parsers/aesculap_asx/asx_ids.h"
#include "parsers/framework/com_parser.h"
#include "parsers/framework/com_parser_object.h"

class CComParserAsx : public CComParser {
 public:
  explicit CComParserAsx(CParserEvents* events);

  void GetClsidString(CString& out) const override;
  bool CreateStoreDevice(std::unique_ptr<CStoreDevice>& holder) override;
};

// The COM object of the class.
using CComParserAsxObject = CComParserObject<CComParserAsx, IParserAsx>;
