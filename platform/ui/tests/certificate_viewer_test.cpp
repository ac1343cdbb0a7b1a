// The certificate viewer under a virtual display: every field it shows is
// what OpenSSL's own tool reads from the same certificate, it only closes,
// and an owner integer that names no window opens it without an owner.
#include <gtest/gtest.h>
#include <wx/frame.h>

#include <cstdlib>
#include <fstream>
#include <future>
#include <iterator>
#include <vector>

#include "platform/crypto/certificate/certificate.h"
#include "platform/sys/testing/temp_folder.h"
#include "platform/ui/certificate_viewer_dialog.h"
#include "platform/ui/crypt_dlg_view_certificate.h"
#include "platform/ui/owner_window.h"
#include "platform/ui/testing/certificate_viewer_check.h"
#include "platform/ui/testing/gui_test_support.h"
#include "platform/ui/testing/user_input.h"

namespace {

using kelo::crypto::CCertificate;
using kelo::ui::CCertificateViewerDialog;
using kelo::ui::testing::CViewerSeen;

// Handed to the viewer rather than worked out from the certificate, so the tests expect exactly
// this text back whatever the validity dates say.
constexpr char kStateWords[] = "Expired";

kelo::ui::CCertificateViewTexts Texts() {
  kelo::ui::CCertificateViewTexts texts;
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
  texts.date_format = "%d.%m.%Y %H:%M:%S";
  return texts;
}

// GoogleTest builds a new fixture for each test, so every test has its own folder and its own pair
// of certificates.
class CertificateViewerTest : public ::testing::Test {
 protected:
  // The authority comes first because the person's certificate is created with it. A failed
  // assertion here keeps the test body from running.
  void SetUp() override {
    ASSERT_TRUE(authority_.CreateAuthority("CN=Viewer Test Root,O=Kelo Tests,C=FR", 0));
    ASSERT_TRUE(person_.Create("CN=\"Anna Muster\",O=\"Cabinet Test\",L=Lyon,C=FR", 0, &authority_, false));
  }

  CViewerSeen Show(LONG owner, const std::string& screenshot,
                   std::function<void(CCertificateViewerDialog&)> close = {}) {
    // Must exist before ShowCertificate, since what it saw is read as soon as that call returns.
    // An empty `close` leaves the closing to the reader.
    const kelo::ui::testing::CViewerReader reader(screenshot, std::move(close));
    EXPECT_TRUE(kelo::ui::ShowCertificate(person_, kStateWords, Texts(), owner));
    EXPECT_TRUE(reader.Seen().shown);
    return reader.Seen();
  }

  kelo::sys::testing::TempFolder folder_;
  CCertificate authority_;
  CCertificate person_;
};

TEST_F(CertificateViewerTest, EveryFieldIsWhatOpenSslReadsFromTheSameCertificate) {
  ASSERT_TRUE(kelo::ui::IsCertificateViewerAvailable());
  const auto expected = kelo::ui::testing::OpenSslViewerFields(person_, folder_.path(), Texts().date_format);
  ASSERT_FALSE(expected.empty()) << "openssl x509 read the certificate";

  const CViewerSeen seen = Show(0, "certificate-viewer");
  // The loop covers just the fields the tool reported; `at` throws, and so fails the test, when
  // the viewer lacks one of them.
  for (const auto& [field, text] : expected) EXPECT_EQ(seen.fields.at(field), text) << field;
  // A fixed text beside the tool's reading: the quotes around "Anna Muster" in SetUp are syntax
  // and must not show up in the name.
  EXPECT_EQ(seen.fields.at("subject"), "CN=Anna Muster, O=Cabinet Test, L=Lyon, C=FR");
  EXPECT_FALSE(seen.fields.at("public_key").empty());
  EXPECT_EQ(seen.fields.at("state"), kStateWords);
}

// Names in letters the ANSI page lacks (Windows-1252 here), as OpenSSL
// writes them in UTF8String and in BMPString: shown whole.
TEST_F(CertificateViewerTest, ANameIsShownInItsOwnLettersWhateverTheAnsiPage) {
  struct Case {
    const char* label;
    const char* string_mask;
  } cases[] = {{"UTF8String", "utf8only"}, {"BMPString", "MASK:0x800"}};
  // The literal is split before the d because a hex escape takes in every hex digit that follows:
  // \xB3d would be read as one escape.
  const std::string subject = "CN=Anna Nowak, O=Gabinet \xC5\x81\xC3\xB3" "d\xC5\xBA";  // Łódź
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const std::filesystem::path config = folder_.path() / "req.cnf";
    // The temporary stream closes at the end of the statement, so the whole file is on disk before
    // openssl reads it.
    std::ofstream(config) << "[req]\ndistinguished_name=dn\nstring_mask=" << c.string_mask << "\n[dn]\n";
    const std::filesystem::path der = folder_.path() / "gabinet.der";
    const std::string command = "openssl req -x509 -utf8 -config '" + config.string() +
                                "' -subj '/CN=Anna Nowak/O=Gabinet \xC5\x81\xC3\xB3" "d\xC5\xBA' -newkey rsa:2048 -nodes "
                                "-keyout /dev/null -outform DER -out '" + der.string() + "' -days 30 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << "openssl is not installed (scripts/packages.txt names it)";
    std::ifstream in(der, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::vector<BYTE> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    CCertificate made;
    ASSERT_TRUE(made.CreateFromEncoded(bytes));
    const auto expected = kelo::ui::testing::OpenSslViewerFields(made, folder_.path(), Texts().date_format);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(expected.at("subject"), subject) << "the tool's own reading";

    // Show is not used here because it opens person_, not the certificate just made.
    const kelo::ui::testing::CViewerReader reader(std::string("certificate-viewer-") + c.label);
    ASSERT_TRUE(kelo::ui::ShowCertificate(made, kStateWords, Texts(), 0));
    ASSERT_TRUE(reader.Seen().shown);
    EXPECT_EQ(reader.Seen().fields.at("subject"), subject);
    // req -x509 makes a self-signed certificate, so the issuer is the subject's name.
    EXPECT_EQ(reader.Seen().fields.at("issuer"), subject);
  }
}

TEST_F(CertificateViewerTest, EscapeAndOkCloseItAndAnOwnerThatIsNoWindowGivesNone) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "owner");
  frame->Show();
  ASSERT_TRUE(kelo::ui::testing::WaitUntil([&] { return frame->IsShownOnScreen(); }));
  auto* gone = new wxFrame(nullptr, wxID_ANY, "gone");
  const LONG stale_id = kelo::ui::OwnerWindowId(gone);
  gone->Destroy();
  // Destroy may leave the deletion to idle time; Settle runs the idle handling, so the id is stale
  // before the cases use it.
  kelo::ui::testing::Settle();

  const struct {
    const char* name;
    LONG owner;
    wxWindow* expected_owner;
  } cases[] = {
      {"no owner", 0, nullptr},
      {"stale window", stale_id, nullptr},
      {"made-up integer", 0x7FFFFFF0, nullptr},
      {"the frame", kelo::ui::OwnerWindowId(frame), frame},
  };
  // Flips after each case: Escape closes the first and third, OK the second and the one with a
  // real owner.
  bool escape = true;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::function<void(CCertificateViewerDialog&)> close;  // OK
    if (escape) close = [](CCertificateViewerDialog&) { EXPECT_TRUE(kelo::ui::testing::PressKey(WXK_ESCAPE)); };
    EXPECT_EQ(Show(c.owner, "", close).owner, c.expected_owner);
    escape = !escape;
  }
  frame->Destroy();
}

TEST_F(CertificateViewerTest, AnotherThreadFindsNoViewerAndShowsNothing) {
  // launch::async forces a thread of its own; a deferred call would run in get(), on the GUI
  // thread, and prove nothing.
  auto worker = std::async(std::launch::async, [&] {
    // ShowCertificate is reached only when the first call says no, so a false result means that
    // both refused.
    return kelo::ui::IsCertificateViewerAvailable() ||
           kelo::ui::ShowCertificate(person_, kStateWords, Texts(), 0);
  });
  // Polls with a zero wait while events are dispatched, so the GUI loop keeps running until the
  // worker is done.
  ASSERT_TRUE(kelo::ui::testing::WaitUntil(
      [&] { return worker.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
  EXPECT_FALSE(worker.get());
  // Shows that the refusal came from the calling thread and not from a viewer that is missing
  // altogether.
  EXPECT_TRUE(kelo::ui::IsCertificateViewerAvailable());
}

}  // namespace
