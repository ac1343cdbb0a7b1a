// CZaredXkmParser: the parser of every Zared model family. Describing the
// device reads its family (device-information property 15) and makes that
// family's input chain and states anew. Every family is read; one added to
// the family list without a reader is refused with an error and a log line,
// never read as XKM.
// The device store is made once, over the XKM configuration.
#pragma once

#include "parsers/regex_module/com_parser_described.h"
#include "parsers/shell/family_parser.h"

namespace kelo::parsers::zared_xkm {

struct ZaredXkmFamily;

// The model families as the Zared device models write them.
enum class ZaredFamily : LONG {
  kXkm = 0,
  k862x = 1,
  k868x = 2,
  k85xx32 = 3,
  k85xx30 = 4,
  k7111 = 5,
  k863x = 6,
};

// The family of a subtype: any number not of another family, and none
// (-1), is XKM.
ZaredFamily FamilyOf(LONG subtype);
// Its name, as the device's log shows it.
const char* FamilyName(ZaredFamily family);

class CZaredXkmParser final : public shell::CFamilyParser<ZaredXkmFamily, CComParserDescribed> {
 public:
  explicit CZaredXkmParser(CParserEvents* events);

  // E_NOTIMPL for a family without a reader: the device is bound but gets
  // no input chain, so its data is refused.
  HRESULT DescribeDevice(IDispatch* storage);

 protected:
  void MakeInputChain(LONG subtype) override;
};

}  // namespace kelo::parsers::zared_xkm
