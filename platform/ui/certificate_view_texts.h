// What the certificate viewer writes beside a certificate's data: its
// title, the captions of its fields, the form of its dates and the words of
// the certificate's state. The caller chooses them (in the user's language),
// so that the viewer below the frame carries no texts of its own. UTF-8.
#pragma once

#include <string>

namespace kelo::ui {

struct CCertificateViewTexts {
  std::string title;
  std::string subject;
  std::string issuer;
  std::string valid_from;
  std::string valid_to;
  std::string serial_number;
  std::string sha1_fingerprint;
  std::string sha256_fingerprint;
  std::string md5_fingerprint;
  std::string public_key;
  std::string state;
  // strftime-style, applied to the UTC fields of the validity.
  std::string date_format;
};

}  // namespace kelo::ui
