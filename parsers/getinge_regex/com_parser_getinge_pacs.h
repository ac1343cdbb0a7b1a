// CComParserGetingeRegExPacs: the parser of Getinge Pacs steriliser
// printouts: ESC commands removed, control codes dropped, the OEM text read
// as ANSI. The device subtype, handed to the handler when the device is
// described, says whether every sample line is kept as text.
#pragma once

#include <memory>

#include "parsers/framework/com_parser_object.h"
#include "parsers/getinge_regex/getinge_ids.h"
#include "parsers/regex_module/com_parser_ext.h"

class CComParserGetingeRegExPacs : public CComParserExt {
 public:
  explicit CComParserGetingeRegExPacs(CParserEvents* events);

  void GetClsidString(CString& out) const override;
  bool CreateStoreDevice(std::unique_ptr<CStoreDevice>& holder) override;
};

// The COM object of the class.
using CComParserGetingeRegExPacsObject = CComParserObject<CComParserGetingeRegExPacs, IParserGetingeRegEx>;
