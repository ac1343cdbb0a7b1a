// The captions and formats the engine supplies for its stores.
#include <gtest/gtest.h>

#include "platform/com/module_resources.h"
#include "platform/contracts/security_interfaces.h"
#include "engines/security/security_ids.h"
#include "engines/security/store_manager_security_engine.h"
#include "store/kelo_store_certificate.h"
#include "store/kelo_store_password.h"

using kelo::store::CKeloStoreCertificate;
using kelo::store::CKeloStoreFilePassWord;
using kelo::store::KeloStoreManagerEntry;

using kelo::store::STORE_TEXT_CAPTION;
using kelo::store::STORE_TEXT_FORMAT;
using kelo::store::STORE_TEXT_MASK;

namespace kelo::security {

using kelo::corelib::CManagedObjectPtr;

namespace {

TEST(SecurityStoreTexts, CertificateStoreAndPasswordFormFindTheirTexts) {
  CManagedObjectPtr<CKeloStoreManagerSecurityEngine> manager(new CKeloStoreManagerSecurityEngine);
  const LPCSTR certificate = CKeloStoreCertificate::GetClassId();
  const LPCSTR form = CKeloStoreFilePassWord::GetClassId();
  const struct {
    LPCSTR class_text;
    LONG id;
    LONG kind;
    UINT string_id;
    std::u16string_view text;
  } rows[] = {
      {certificate, 3, STORE_TEXT_CAPTION, 1000, u"Certificat"},
      {certificate, 4, STORE_TEXT_CAPTION, 3200, u"Etat"},
      {form, 3, STORE_TEXT_CAPTION, 1003, u"Entrée de mot de passe"},
      {form, 4, STORE_TEXT_CAPTION, 2000, u"Nom"},
      {form, 5, STORE_TEXT_CAPTION, 3500, u"Mot de passe"},
      {form, 7, STORE_TEXT_CAPTION, 3501, u"Répétition du mot de passe"},
      {form, 6, STORE_TEXT_CAPTION, 3502, u"Nouveau mot de passe"},
      {form, 9, STORE_TEXT_CAPTION, 3504, u"Passe provisoire"},
      {form, 8, STORE_TEXT_CAPTION, 0, u""},
      {certificate, 4, STORE_TEXT_MASK, 0, u""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << row.id << "/" << row.kind);
    EXPECT_EQ(manager->FindStringId(row.class_text, row.id, row.kind), row.string_id);
    if (row.string_id != 0) {
      EXPECT_EQ(kelo::com::LoadString(row.string_id), row.text);
    }
  }
  const KeloStoreManagerEntry* entries = nullptr;
  int count = 0;
  ASSERT_TRUE(manager->GetTable(&entries, &count));
  EXPECT_EQ(count, 9);

  // The state format: one name per state, 0 to 10.
  ASSERT_EQ(manager->FindStringId(certificate, 4, STORE_TEXT_FORMAT), static_cast<UINT>(IDS_CERTIFICATE_STATES));
  const std::u16string states = kelo::com::LoadString(IDS_CERTIFICATE_STATES);
  std::vector<std::u16string> lines;
  for (std::size_t start = 0;;) {
    const std::size_t end = states.find(u'\n', start);
    lines.push_back(states.substr(start, end - start));
    if (end == std::u16string::npos) break;
    start = end + 1;
  }
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines[csNameInvalidated], u"Nom invalidé, entrez à nouveau");
  EXPECT_EQ(lines[csValidated], u"Validé");
}

}  // namespace
}  // namespace kelo::security
