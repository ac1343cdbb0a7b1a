// A record exported with the session of a signing user: a PDF/A-1b document
// whose signature the PDF tools and openssl verify against the signer's
// authority, whose XMP packet is well-formed XML, and whose information
// dictionary says what the packet says.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engines/security/testing/security_test_keys.h"
#include "export/pdf/export_pdf_interfaces.h"
#include "export/pdf/tests/pdf_module.h"
#include "export/stages/testing/edge_record.h"
#include "platform/sys/testing/run_command.h"

namespace kelo::exports::pdf {

using kelo::security::ISecuritySession2;
using kelo::corelib::CKeloStorage;

namespace {

namespace fs = std::filesystem;
using kelo::security::fixtures::Keys;
using kelo::security::fixtures::kUserPassword;
using kelo::sys::testing::Quoted;
using kelo::sys::testing::RunCommand;

// The PDF/A-1b rules of the record documents, and the cutter of their
// signed byte ranges, kept with the PDF writer's tests.
const fs::path kRules = fs::path(KELO_SOURCE_DIR) / "export/pdf_writer/tests/pdfa_rules.py";

class SignedPdfExport : public kelo::security::fixtures::SigningPeopleTest {
 protected:
  // Exports the golden record signed by the user into the test's folder.
  fs::path ExportSigned() {
    host_->answers = {kUserPassword};
    CComPtr<ISecuritySession2> session = Session(company_, user_);
    EXPECT_TRUE(session);
    const fs::path target = folder_ / "signed.pdf";
    kelo::layout::test::CRecordFile file;
    CKeloStorage record = kelo::layout::test::BuildEdgeRecord(file);
    CComPtr<IExport> module = test::CreateExport();
    if (!module || !session) return target;
    EXPECT_EQ(module->Export(test::Job(target).GetDispatch(), session.Get(), record.GetDispatch()), S_OK);
    return target;
  }

  // The authority that issued the company, which issued the signer.
  fs::path AuthorityPem() {
    const fs::path der = folder_ / "authority.der";
    const auto encoded = Keys().authority.GetCertContext()->encoded();
    std::ofstream(der, std::ios::binary).write(reinterpret_cast<const char*>(encoded.data()),
                                               static_cast<std::streamsize>(encoded.size()));
    const fs::path pem = folder_ / "authority.pem";
    const auto converted = RunCommand("openssl x509 -inform DER -in " + Quoted(der) + " -out " + Quoted(pem));
    EXPECT_EQ(converted.status, 0) << converted.output;
    return pem;
  }
};

TEST_F(SignedPdfExport, TheSignatureCoversTheWholeDocumentAndVerifies) {
  const fs::path target = ExportSigned();
  ASSERT_TRUE(fs::exists(target));
  const auto check = RunCommand("qpdf --check " + Quoted(target));
  EXPECT_EQ(check.status, 0) << check.output;

  const fs::path authority = AuthorityPem();
  const fs::path nss = folder_ / "nss";
  fs::create_directories(nss);
  const std::string db = "sql:" + nss.string();
  const auto made = RunCommand("certutil -N -d " + Quoted(db) + " --empty-password && certutil -A -n authority -t " +
                               "CT,C,C -d " + Quoted(db) + " -i " + Quoted(authority));
  ASSERT_EQ(made.status, 0) << made.output;
  const auto verified = RunCommand("pdfsig -nssdir " + Quoted(db) + " " + Quoted(target));
  EXPECT_NE(verified.output.find("Signature is Valid."), std::string::npos) << verified.output;
  EXPECT_NE(verified.output.find("Total document signed"), std::string::npos) << verified.output;
  EXPECT_NE(verified.output.find("Doe John"), std::string::npos) << verified.output;

  // The byte ranges cut out by a reader of their own, verified by openssl.
  const auto cut = RunCommand("/usr/bin/python3 " + Quoted(kRules) + " " + Quoted(target) + " " + Quoted(folder_.path()));
  ASSERT_EQ(cut.status, 0) << cut.output;
  const fs::path content = folder_ / "signed.bin";
  const fs::path signature = folder_ / "signature.der";
  const auto cms = RunCommand("openssl cms -verify -binary -inform DER -in " + Quoted(signature) + " -content " +
                              Quoted(content) + " -CAfile " + Quoted(authority) + " -purpose any -out /dev/null");
  EXPECT_EQ(cms.status, 0) << cms.output;
}

TEST_F(SignedPdfExport, TheDocumentKeepsThePdfARulesAndItsTwoDescriptionsAgree) {
  const fs::path target = ExportSigned();
  ASSERT_TRUE(fs::exists(target));
  const auto meta = RunCommand("pdfinfo -meta " + Quoted(target) + " | sed -n '/<?xpacket begin/,$p' | xmllint --noout -");
  EXPECT_EQ(meta.status, 0) << meta.output;
  const auto rules = RunCommand("/usr/bin/python3 " + Quoted(kRules) + " " + Quoted(target));
  EXPECT_EQ(rules.status, 0) << rules.output;
  const auto info = RunCommand("pdfinfo " + Quoted(target));
  EXPECT_NE(info.output.find("Author:          Doe John"), std::string::npos) << info.output;
  EXPECT_NE(info.output.find("Form:            AcroForm"), std::string::npos) << info.output;
}

}  // namespace
}  // namespace kelo::exports::pdf
