// CComParserQuorvaneRegEx: the parser of the maker's own line-oriented cycle
// log: control codes dropped, lines matched by the line-format table, the
// device subtype deciding how UTF-8 text is kept.
#pragma once

#include <memory>

#include "parsers/framework/com_parser_object.h"
#include "parsers/quorvane_regex/quorvane_ids.h"
#include "parsers/regex_module/com_parser_ext.h"

class CComParserQuorvaneRegEx : public CComParserExt {
 public:
  explicit CComParserQuorvaneRegEx(CParserEvents* events);

  void GetClsidString(CString& out) const override;
  bool CreateStoreDevice(std::unique_ptr<CStoreDevice>& holder) override;
};

// The COM object of the class.
using CComParserQuorvaneRegExObject = CComParserObject<CComParserQuorvaneRegEx, IParserQuorvaneRegEx>;
