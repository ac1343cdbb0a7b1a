/*
 * Provides both sides of a viewer test: the expected texts and the shown ones. For the expected
 * side the certificate is written as PEM, the openssl tool is run on it, and its key=value lines
 * are rewritten in the viewer's form. For the shown side a timer-driven reader copies the fields
 * of the open dialog and then closes it. The tool's output is the reference, so the viewer is not
 * checked against its own formatting.
 */
#include "platform/ui/testing/certificate_viewer_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <memory>

#include "platform/ui/certificate_viewer_dialog.h"
#include "platform/ui/testing/gui_test_support.h"
#include "platform/ui/testing/modal_dialogs.h"
#include "platform/ui/testing/user_input.h"

namespace kelo::ui::testing {
namespace {

// The names FieldText is asked for. public_key and state are read too, though OpenSslViewerFields
// gives no expected text for them.
constexpr const char* kFieldNames[] = {"subject",          "issuer",           "serial_number",
                                       "valid_from",       "valid_to",         "sha1_fingerprint",
                                       "sha256_fingerprint", "md5_fingerprint", "public_key",
                                       "state"};
constexpr std::size_t kPemLineLength = 64;

std::string Base64(std::span<const BYTE> bytes) {
  static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t taken = std::min<std::size_t>(3, bytes.size() - i);
    unsigned value = 0;
    // Missing bytes count as zero, so the shifts below are the same for a short last group.
    for (std::size_t k = 0; k < 3; ++k) value = value << 8 | (k < taken ? bytes[i + k] : 0);
    // A group of n bytes gives n + 1 digits and is filled up with '='. The two bytes 4D 61 make
    // the value 0x4D6100, whose 6-bit parts 19, 22 and 4 give "TWE=".
    for (std::size_t k = 0; k < 4; ++k) text += k <= taken ? kDigits[(value >> (18 - 6 * k)) & 0x3F] : '=';
  }
  return text;
}

bool WritePem(const kelo::crypto::CCertificate& certificate, const std::filesystem::path& path) {
  if (!certificate.GetCertContext()) return false;
  const std::string body = Base64(certificate.GetCertContext()->encoded());
  std::ofstream out(path);
  out << "-----BEGIN CERTIFICATE-----\n";
  for (std::size_t i = 0; i < body.size(); i += kPemLineLength) out << body.substr(i, kPemLineLength) << '\n';
  out << "-----END CERTIFICATE-----\n";
  return static_cast<bool>(out);
}

// The "key=value" lines of the tool's answer, by key.
std::map<std::string, std::string> ToolLines(const std::filesystem::path& pem, const std::string& options) {
  const std::string command = "openssl x509 -noout " + options + " -in '" + pem.string() + "'";
  std::map<std::string, std::string> lines;
  // The deleter closes the pipe on every return and waits for the tool to end. Its exit status is
  // not looked at: a failed run shows up as missing lines.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return lines;
  char line[4096];
  while (fgets(line, sizeof line, pipe.get())) {
    std::string text(line);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    // Only the first '=' separates, as names hold more of them: "subject=CN = A" gives the key
    // "subject" and the value "CN = A".
    const std::size_t equals = text.find('=');
    if (equals != std::string::npos) lines[text.substr(0, equals)] = text.substr(equals + 1);
  }
  return lines;
}

std::string Replaced(std::string text, const std::string& what, const std::string& with) {
  // The search goes on behind the inserted text, so a replacement is never searched again. `what`
  // must not be empty, or the loop would not end.
  for (std::size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += with.size())
    text.replace(at, what.size(), with);
  return text;
}

// "AB:CD" or "ABCD" with a blank between bytes.
std::string BytesForm(const std::string& hex) {
  // Colons go first, so both forms end alike: "0A:1B" and "0A1B" become "0A 1B".
  const std::string digits = Replaced(hex, ":", "");
  std::string text;
  for (std::size_t i = 0; i < digits.size(); i += 2) text += (i ? " " : "") + digits.substr(i, 2);
  return text;
}

// The tool's "Dec 29 23:44:40 2026 GMT" in the given form.
std::string DateForm(const std::string& text, const std::string& format) {
  std::tm time{};
  // The zone after the year is left unread and the time is not converted, so the result stays in
  // GMT. A date that cannot be parsed comes back marked, which makes a comparison show the tool's
  // text.
  if (!strptime(text.c_str(), "%b %d %H:%M:%S %Y", &time)) return "(unread: " + text + ")";
  char formatted[64];
  std::strftime(formatted, sizeof formatted, format.c_str(), &time);
  return formatted;
}

}  // namespace

std::map<std::string, std::string> OpenSslViewerFields(const kelo::crypto::CCertificate& certificate,
                                                       const std::filesystem::path& folder,
                                                       const std::string& date_format) {
  const std::filesystem::path pem = folder / "shown.pem";
  if (!WritePem(certificate, pem)) return {};
  // Letters beyond ASCII as UTF-8, not escaped.
  std::map<std::string, std::string> tool = ToolLines(pem, "-subject -issuer -serial -dates -nameopt oneline,-esc_msb");
  for (const char* digest : {"-sha1", "-sha256", "-md5"}) {
    // One run for each digest; the digest's name is part of the key, so the three results do not
    // collide in the map.
    const std::map<std::string, std::string> more = ToolLines(pem, std::string("-fingerprint ") + digest);
    tool.insert(more.begin(), more.end());
  }
  constexpr std::size_t kLinesOfTheTool = 8;
  // The first run gives five lines (two names, the serial number, two dates) and each digest one
  // more. The count is checked before the lookups below, because operator[] would quietly add an
  // empty text for a missing key.
  if (tool.size() != kLinesOfTheTool) return {};
  // The tool writes "CN = A, O = B" where the viewer writes "CN=A, O=B".
  return {
      {"subject", Replaced(tool["subject"], " = ", "=")},
      {"issuer", Replaced(tool["issuer"], " = ", "=")},
      {"serial_number", BytesForm(tool["serial"])},
      {"valid_from", DateForm(tool["notBefore"], date_format)},
      {"valid_to", DateForm(tool["notAfter"], date_format)},
      {"sha1_fingerprint", BytesForm(tool["sha1 Fingerprint"])},
      {"sha256_fingerprint", BytesForm(tool["sha256 Fingerprint"])},
      {"md5_fingerprint", BytesForm(tool["md5 Fingerprint"])},
  };
}

// The timer's callback holds `this`. As answer_ is the last member, it is built after the members
// that Read uses and destroyed before them.
CViewerReader::CViewerReader(std::string screenshot, std::function<void(CCertificateViewerDialog&)> close)
    : screenshot_(std::move(screenshot)),
      close_(std::move(close)),
      answer_(std::make_unique<modal::CModalAnswer<CCertificateViewerDialog>>(
          [this](CCertificateViewerDialog& dialog) { Read(dialog); })) {}

// Defined here because the header only declares wxTimer, and deleting answer_ needs the complete
// type.
CViewerReader::~CViewerReader() = default;

void CViewerReader::Read(CCertificateViewerDialog& dialog) {
  Settle();
  seen_.shown = true;
  for (const char* name : kFieldNames) seen_.fields[name] = dialog.FieldText(name);
  // The fields are copies, but this is a plain pointer: it may be used only while the owner window
  // lives.
  seen_.owner = dialog.GetParent();
  if (!screenshot_.empty()) {
    EXPECT_TRUE(Screenshot(&dialog, screenshot_));
  }
  if (close_)
    close_(dialog);
  else
    EXPECT_TRUE(ClickOn(dialog.FindWindow(wxID_OK)));
  // Fails the test when the click or `close_` did not end the modal state.
  EXPECT_TRUE(WaitUntil([&] { return !dialog.IsModal(); }));
}

}  // namespace kelo::ui::testing
