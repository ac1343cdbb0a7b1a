// CTimeStampFormat: a pattern of COleDateTime::Format(LPCSTR) taken apart
// once, so that the texts of many time stamps cost neither reading the
// pattern again nor a printf per field.
//
// Its texts are COleDateTime::Format's, byte for byte. Only the numeric
// fields %d %m %Y %H %M %S (also with '#'), "%%" and literal bytes are
// formatted here; a pattern with any other code, and a date COleDateTime
// cannot take apart, are handed to COleDateTime::Format as they are.
#pragma once

#include <string>
#include <vector>

#include "platform/atl/cstring.h"
#include "platform/oleaut/oleaut_types.h"

namespace kelo::channels {

class CTimeStampFormat {
 public:
  // The pattern (not null) up to its first zero byte, as COleDateTime reads it.
  explicit CTimeStampFormat(const char* pattern);

  CString Format(DATE when) const;

  enum class Field : char { kNone, kDay, kMonth, kYear, kHour, kMinute, kSecond };

 private:
  struct Piece {
    std::string literal;  // written before the field
    Field field = Field::kNone;
    unsigned width = 0;  // digits at least; 1 with '#'
  };

  bool TakeApart();

  std::string pattern_;
  std::vector<Piece> pieces_;
  bool own_fields_ = false;  // false: every date goes to COleDateTime::Format
};

}  // namespace kelo::channels
