// CParseDataJnJ: a Sterrad printer's text, runs of blanks kept as printed;
// empty lines and carriage returns fold away.
#pragma once

#include "parsers/stream/parse_data_esc.h"

namespace kelo::parsers::jnj {

class CParseDataJnJ : public CParseDataEsc {
 public:
  CParseDataJnJ();

 protected:
  CTokenPtr MakeToken(const char* data, unsigned length) override;
};

}  // namespace kelo::parsers::jnj
