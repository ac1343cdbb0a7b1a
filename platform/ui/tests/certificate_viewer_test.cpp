// The certificate viewer under a virtual display: every field it shows is
// what OpenSSL's own tool reads from the same certificate, it only closes,
// and an owner integer that names no window opens it without an owner.
#include <gtest/gtest.h>
#include <wx/frame.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "platform/crypto/certificate/certificate.h"
#include "platform/sys/testing/temp_folder.h"
#include "platform/ui/certificate_viewer_dialog.h"
#include "platform/ui/crypt_dlg_view_certificate.h"
#include "platform/ui/owner_window.h"
#include "platform/ui/testing/gui_test_support.h"
#include "platform/ui/testing/modal_dialogs.h"
#include "platform/ui/testing/user_input.h"

namespace {

using kelo::crypto::CCertificate;
using kelo::ui::CCertificateViewerDialog;
using kelo::ui::CCertificateViewTexts;
namespace modal = kelo::ui::testing::modal;

constexpr char kDateFormat[] = "%d.%m.%Y %H:%M:%S";

CCertificateViewTexts Texts() {
  CCertificateViewTexts texts;
  texts.title = "Certificate";
  texts.subject = "Issued to";
  texts.issuer = "Issued by";
  texts.valid_from = "Valid from";
  texts.valid_to = "Valid until";
  texts.serial_number = "Serial number";
  texts.sha1_fingerprint = "Fingerprint (SHA-1)";
  texts.sha256_fingerprint = "Fingerprint (SHA-256)";
  texts.md5_fingerprint = "Fingerprint (MD5)";
  texts.public_key = "Public key";
  texts.state = "State";
  texts.date_format = kDateFormat;
  return texts;
}

std::string Base64(std::span<const BYTE> bytes) {
  static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t taken = std::min<std::size_t>(3, bytes.size() - i);
    unsigned value = 0;
    for (std::size_t k = 0; k < 3; ++k) value = value << 8 | (k < taken ? bytes[i + k] : 0);
    for (std::size_t k = 0; k < 4; ++k) text += k <= taken ? kDigits[(value >> (18 - 6 * k)) & 0x3F] : '=';
  }
  return text;
}

void WritePem(const CCertificate& certificate, const std::filesystem::path& path) {
  const std::string body = Base64(certificate.GetCertContext()->encoded());
  std::ofstream out(path);
  out << "-----BEGIN CERTIFICATE-----\n";
  for (std::size_t i = 0; i < body.size(); i += 64) out << body.substr(i, 64) << '\n';
  out << "-----END CERTIFICATE-----\n";
}

// "key=value" lines of the tool's answer, by key.
std::map<std::string, std::string> OpenSslFields(const std::filesystem::path& pem, const char* options) {
  const std::string command = "openssl x509 -noout " + std::string(options) + " -in '" + pem.string() + "'";
  std::map<std::string, std::string> fields;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return fields;
  char line[4096];
  while (fgets(line, sizeof line, pipe.get())) {
    std::string text(line);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    const std::size_t equals = text.find('=');
    if (equals != std::string::npos) fields[text.substr(0, equals)] = text.substr(equals + 1);
  }
  return fields;
}

std::string Without(std::string text, const std::string& what) {
  for (std::size_t at; (at = text.find(what)) != std::string::npos;) text.replace(at, what.size(), "");
  return text;
}

// The tool's "CN = A, O = B" in the viewer's "CN=A, O=B" form.
std::string NameForm(const std::string& text) {
  std::string name = text;
  for (std::size_t at; (at = name.find(" = ")) != std::string::npos;) name.replace(at, 3, "=");
  return name;
}

// The tool's "Dec 29 23:44:40 2026 GMT" in the viewer's date form.
std::string DateForm(const std::string& text) {
  std::tm time{};
  if (!strptime(text.c_str(), "%b %d %H:%M:%S %Y", &time)) return "(unread: " + text + ")";
  char formatted[64];
  std::strftime(formatted, sizeof formatted, kDateFormat, &time);
  return formatted;
}

class CertificateViewerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(authority_.CreateAuthority("CN=Viewer Test Root,O=Kelo Tests,C=FR", 0));
    ASSERT_TRUE(person_.Create("CN=\"Anna Muster\",O=\"Cabinet Test\",L=Lyon,C=FR", 0, &authority_, false));
  }

  // The fields of the viewer as it shows `certificate` with the owner, read
  // once it is on the screen; `close` ends it as a user would.
  std::map<std::string, std::string> ShowAndRead(const CCertificate& certificate, LONG owner,
                                                 const std::function<void(CCertificateViewerDialog&)>& close,
                                                 const std::string& screenshot, wxWindow** parent_seen = nullptr) {
    std::map<std::string, std::string> seen;
    bool shown = false;
    modal::WhenShown<CCertificateViewerDialog>(
        [&](CCertificateViewerDialog& dialog) {
          for (const char* name : {"subject", "issuer", "serial_number", "valid_from", "valid_to", "sha1_fingerprint",
                                   "sha256_fingerprint", "md5_fingerprint", "public_key", "state"})
            seen[name] = dialog.FieldText(name);
          if (parent_seen) *parent_seen = dialog.GetParent();
          if (!screenshot.empty()) {
            EXPECT_TRUE(kelo::ui::testing::Screenshot(&dialog, screenshot));
          }
          close(dialog);
          EXPECT_TRUE(kelo::ui::testing::WaitUntil([&] { return !dialog.IsModal(); }));
        },
        &shown);
    EXPECT_TRUE(kelo::ui::ShowCertificate(certificate, "Expired", Texts(), owner));
    EXPECT_TRUE(shown);
    return seen;
  }

  static void PressOk(CCertificateViewerDialog& dialog) {
    EXPECT_TRUE(kelo::ui::testing::ClickOn(dialog.FindWindow(wxID_OK)));
  }

  kelo::sys::testing::TempFolder folder_;
  CCertificate authority_;
  CCertificate person_;
};

TEST_F(CertificateViewerTest, EveryFieldIsWhatOpenSslReadsFromTheSameCertificate) {
  ASSERT_TRUE(kelo::ui::IsCertificateViewerAvailable());
  const std::filesystem::path pem = folder_.path() / "person.pem";
  WritePem(person_, pem);
  std::map<std::string, std::string> tool = OpenSslFields(pem, "-subject -issuer -serial -dates");
  for (const char* digest : {"-sha1", "-sha256", "-md5"}) {
    const std::map<std::string, std::string> fingerprint = OpenSslFields(pem, ("-fingerprint " + std::string(digest)).c_str());
    tool.insert(fingerprint.begin(), fingerprint.end());
  }
  ASSERT_EQ(tool.size(), 8u) << "openssl x509 read the certificate";

  const auto seen = ShowAndRead(person_, 0, PressOk, "certificate-viewer");
  // Hexadecimal fields show a blank between bytes where the tool shows
  // colons or nothing.
  const struct {
    const char* field;
    std::string expected;
    bool hex;
  } cases[] = {
      {"subject", NameForm(tool["subject"]), false},
      {"issuer", NameForm(tool["issuer"]), false},
      {"serial_number", tool["serial"], true},
      {"valid_from", DateForm(tool["notBefore"]), false},
      {"valid_to", DateForm(tool["notAfter"]), false},
      {"sha1_fingerprint", Without(tool["sha1 Fingerprint"], ":"), true},
      {"sha256_fingerprint", Without(tool["sha256 Fingerprint"], ":"), true},
      {"md5_fingerprint", Without(tool["md5 Fingerprint"], ":"), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    const std::string shown = seen.at(c.field);
    EXPECT_EQ(c.hex ? Without(shown, " ") : shown, c.expected);
    if (c.hex) {
      EXPECT_EQ(shown.size(), c.expected.size() / 2 * 3 - 1) << "a blank between bytes: " << shown;
    }
  }
  EXPECT_EQ(seen.at("subject"), "CN=Anna Muster, O=Cabinet Test, L=Lyon, C=FR");
  EXPECT_FALSE(seen.at("public_key").empty());
  EXPECT_EQ(seen.at("state"), "Expired");
}

TEST_F(CertificateViewerTest, EscapeAndOkCloseItAndAnOwnerThatIsNoWindowGivesNone) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "owner");
  frame->Show();
  ASSERT_TRUE(kelo::ui::testing::WaitUntil([&] { return frame->IsShownOnScreen(); }));
  const LONG frame_id = kelo::ui::OwnerWindowId(frame);
  auto* gone = new wxFrame(nullptr, wxID_ANY, "gone");
  const LONG stale_id = kelo::ui::OwnerWindowId(gone);
  gone->Destroy();
  kelo::ui::testing::Settle();

  const struct {
    const char* name;
    LONG owner;
    wxWindow* expected_parent;
  } cases[] = {
      {"no owner", 0, nullptr},
      {"stale window", stale_id, nullptr},
      {"made-up integer", 0x7FFFFFF0, nullptr},
      {"the frame", frame_id, frame},
  };
  bool escape = true;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    wxWindow* parent = reinterpret_cast<wxWindow*>(1);
    auto close = escape ? std::function<void(CCertificateViewerDialog&)>(
                              [](CCertificateViewerDialog&) { EXPECT_TRUE(kelo::ui::testing::PressKey(WXK_ESCAPE)); })
                        : PressOk;
    ShowAndRead(person_, c.owner, close, "", &parent);
    EXPECT_EQ(parent, c.expected_parent);
    escape = !escape;
  }
  frame->Destroy();
}

}  // namespace
