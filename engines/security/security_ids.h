// The security engine's string ids and the source of its error texts.
#pragma once

#include "platform/base/wintypes.h"

namespace kelo::security {

// Held in UTF-16 like the engine's texts, and inline, so that the files including it share one
// definition.
inline constexpr char16_t kErrorSource[] = u"Quorvane.Kelo.Engine.Security";

// Unscoped over UINT, so an id goes to SecurityText without a cast. The values are written out
// because the string tables are keyed by them: a new id must not renumber another.
enum StringId : UINT {
  IDS_MODULE_NAME = 100,
  IDS_CERTIFICATE_SUFFIX = 500,
  IDS_VALID_FROM = 3000,
  IDS_VALID_TO = 3002,
  IDS_SERIAL_NUMBER = 3010,
  IDS_PUBLIC_KEY = 3011,
  IDS_SHA1_FINGERPRINT = 3012,
  IDS_SHA256_FINGERPRINT = 3013,
  IDS_MD5_FINGERPRINT = 3014,
  IDS_DATE_FORMAT = 3100,
  IDS_CERTIFICATE_STATES = 3201,
  IDS_UPPER_CASE_LETTERS = 4000,
  IDS_LOWER_CASE_LETTERS = 4001,
  IDS_DIGITS = 4002,
  IDS_PASSWORDS_DIFFER = 6000,
  IDS_OLD_EQUALS_NEW = 6001,
  IDS_PASSWORD_TOO_SHORT = 6002,
  IDS_PASSWORD_ERROR = 6003,
  IDS_PASSWORD_EMPTY = 6004,
  IDS_NO_PASSWORD_FORM = 6005,
  IDS_NO_ISSUER_KEY = 6006,
  IDS_NO_CERTIFICATE_VIEWER = 6007,
};

}  // namespace kelo::security
