// What the window tests of the certificate viewer share: the texts its
// fields must show for a certificate, read by OpenSSL's own command-line
// tool from the certificate written out as PEM, and a reader of the next
// viewer that opens. GUI thread.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/crypto/certificate/certificate.h"

class wxTimer;
class wxWindow;

namespace kelo::ui {
class CCertificateViewerDialog;
}

namespace kelo::ui::testing {

// By field name: subject, issuer, serial_number, valid_from, valid_to
// (in date_format) and the three fingerprints, as the viewer writes them
// (hexadecimal with a blank between bytes, names as KEY=value). Empty when
// the tool did not read every one of them.
std::map<std::string, std::string> OpenSslViewerFields(const kelo::crypto::CCertificate& certificate,
                                                       const std::filesystem::path& folder,
                                                       const std::string& date_format);

struct CViewerSeen {
  bool shown = false;
  std::map<std::string, std::string> fields;  // every field the viewer has
  wxWindow* owner = nullptr;
};

// Reads the next viewer that shows while it lives: its fields and owner,
// writes the screenshot when one is named, and closes it with `close` (a
// click on OK when none is given). It looks on a timer, so it finds the
// viewer whichever event loop opened it (a click's handler included).
class CViewerReader {
 public:
  explicit CViewerReader(std::string screenshot = {}, std::function<void(CCertificateViewerDialog&)> close = {});
  virtual ~CViewerReader();
  CViewerReader(const CViewerReader&) = delete;
  CViewerReader& operator=(const CViewerReader&) = delete;

  const CViewerSeen& Seen() const { return seen_; }

 private:
  void Read(CCertificateViewerDialog& dialog);

  std::string screenshot_;
  std::function<void(CCertificateViewerDialog&)> close_;
  CViewerSeen seen_;
  std::unique_ptr<wxTimer> answer_;
};

}  // namespace kelo::ui::testing
