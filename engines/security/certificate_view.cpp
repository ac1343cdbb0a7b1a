/*
 * Turns string table entries into UTF-8 texts for the certificate viewer. The captions are loaded
 * one by one, while the words for a state are cut out of a single string, so the line order of
 * that string must follow the numbers of CertificateState.
 */
#include "engines/security/certificate_view.h"

#include <vector>

#include "platform/com/module_resources.h"
#include "platform/text/code_page.h"
#include "platform/contracts/security_interfaces.h"
#include "engines/security/security_ids.h"

namespace kelo::security {
namespace {

std::string Text(UINT id) { return kelo::text::Utf16ToUtf8(kelo::com::LoadString(id)); }

// The string of the states holds one line per state, in the states' order.
std::vector<std::string> StateLines() {
  // The text after the last line break counts as a line as well: "A\nB" gives two lines, and an
  // empty string still gives one empty line.
  std::vector<std::string> lines;
  std::string all = Text(IDS_CERTIFICATE_STATES);
  for (std::size_t start = 0;;) {
    const std::size_t end = all.find('\n', start);
    lines.push_back(all.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return lines;
    start = end + 1;
  }
}

}  // namespace

kelo::ui::CCertificateViewTexts CertificateViewTexts() {
  kelo::ui::CCertificateViewTexts texts;
  texts.title = Text(IDS_CERTIFICATE_CAPTION);
  texts.subject = Text(IDS_SUBJECT_CAPTION);
  texts.issuer = Text(IDS_ISSUER_CAPTION);
  texts.valid_from = Text(IDS_VALID_FROM);
  texts.valid_to = Text(IDS_VALID_TO);
  texts.serial_number = Text(IDS_SERIAL_NUMBER);
  texts.sha1_fingerprint = Text(IDS_SHA1_FINGERPRINT);
  texts.sha256_fingerprint = Text(IDS_SHA256_FINGERPRINT);
  texts.md5_fingerprint = Text(IDS_MD5_FINGERPRINT);
  texts.public_key = Text(IDS_PUBLIC_KEY);
  texts.state = Text(IDS_STATE_CAPTION);
  texts.date_format = Text(IDS_DATE_FORMAT);
  return texts;
}

std::string CertificateStateWords(ULONG state) {
  const std::vector<std::string> lines = StateLines();
  // The state is the index, so state 2 reads the third line; a value past the end falls back to
  // the line of csUnknown.
  if (state < lines.size()) return lines[state];
  return lines.empty() ? std::string() : lines[csUnknown];
}

}  // namespace kelo::security
