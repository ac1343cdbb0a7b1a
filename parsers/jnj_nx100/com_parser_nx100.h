// CComParserJnjNx100: the parser of NX100 cycle reports, UTF-16 text files
// that reach the lines as UTF-8.
#pragma once

#include <memory>

#include "parsers/framework/com_parser_object.h"
#include "parsers/jnj_nx100/jnj_nx100_ids.h"
#include "parsers/regex_module/com_parser_ext.h"

class CComParserJnjNx100 : public CComParserExt {
 public:
  explicit CComParserJnjNx100(CParserEvents* events);

  void GetClsidString(CString& out) const override;
  bool CreateStoreDevice(std::unique_ptr<CStoreDevice>& holder) override;
};

// The COM object of the class.
using CComParserJnjNx100Object = CComParserObject<CComParserJnjNx100, IParserJnjNx100>;
