// The fixture of the release tests of records, routine tests and service
// notes: the real user and security engines on a temporary profile, a
// company and John Doe with their keys (the security engine's test keys),
// an audit trail that records, the answers of the dialogs the test's, and
// the groups' right to release records granted or refused.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/contracts/engine_ids.h"
#include "engines/security/testing/security_test_keys.h"
#include "frame/app/kelo_app.h"
#include "frame/app/resource_library.h"
#include "frame/app/testing/fake_engines.h"
#include "frame/app/testing/fake_window.h"
#include "frame/app/testing/temporary_profile.h"
#include "frame/app/user_session.h"
#include "frame/dialogs/user_list_entries.h"
#include "platform/atl/ccomvariant.h"
#include "platform/sys/testing/run_command.h"
#include "platform/text/code_page.h"
#include "store/kelo_store_groups.h"
#include "store/kelo_store_object.h"
#include "store/kelo_store_users.h"

namespace kelo::dialogs::testing {

class ReleaseTest : public kelo::security::fixtures::SigningPeopleTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(SigningPeopleTest::SetUp());
    ASSERT_TRUE(kelo::app::CResourceLibrary::GetInstance().Load(KELO_SOURCE_DIR "/resources", "eng", "", nullptr));
    app_.SetCommandBus(&bus_);
    app_.SetDialogProvider(&dialogs_);
    app_.SetRegistryKeys();
    engines_->Add(kelo::engines::kProgIdEngineUser, users_.Get());
    engines_->Add(kelo::engines::kProgIdEngineSecurity, static_cast<kelo::security::IEngineSecurity*>(engine_.Get()));
    engines_->Add(kelo::engines::kProgIdEngineProtocol, protocol_.Get());
    app_.SetEngineHost(engines_.Get());
  }
  void TearDown() override {
    app_.ShutdownUserSession();
    app_.SetEngineHost(nullptr);
    kelo::app::CResourceLibrary::GetInstance().Unload();
    SigningPeopleTest::TearDown();
  }

  // A text of the language bundle, as the application shows it.
  static std::string Text(UINT id) {
    const auto text = kelo::app::CResourceLibrary::GetInstance().GetString(id);
    return text ? kelo::text::Utf16ToUtf8(*text) : std::string();
  }

  // The text of a PDF, as a reader extracts it.
  static std::string PdfText(const std::filesystem::path& pdf) {
    return kelo::sys::testing::RunCommand("pdftotext -enc UTF-8 -layout " + kelo::sys::testing::Quoted(pdf) + " -")
        .output;
  }
  // The signer's name of the PDF's signature field, read by pikepdf;
  // empty when it has none.
  std::string PdfSigner(const std::filesystem::path& pdf) const {
    static constexpr char kScript[] =
        "import pikepdf, sys\n"
        "pdf = pikepdf.open(sys.argv[1])\n"
        "form = pdf.Root.get('/AcroForm')\n"
        "for field in (form.Fields if form is not None else []):\n"
        "    if field.get('/FT') == '/Sig' and '/V' in field:\n"
        "        print(str(field.V.get('/Name', 'unnamed')))\n";
    const std::filesystem::path script = profile_.root() / "pdf_signer.py";
    if (!std::filesystem::exists(script)) std::ofstream(script) << kScript;
    return kelo::sys::testing::RunCommand("/usr/bin/python3 " + kelo::sys::testing::Quoted(script) + " " +
                                          kelo::sys::testing::Quoted(pdf))
        .output;
  }

  // Every group may (or may not) release records and stop recordings; the
  // records' entries, their release and a stop are audited.
  void GrantRecordRights(bool release) {
    CComVariant list;
    ASSERT_TRUE(kelo::app::GetUserListFromEngine(&list, 0));
    kelo::dialogs::ForEachListEntry(list, [&](long, const kelo::corelib::CKeloStorage& entry) {
      kelo::store::CKeloStoreUser(entry).SetPropertyText(kelo::store::CKeloStoreUser::GROUP, "Administration", false);
      CComVariant result, hint;
      EXPECT_EQ(users_->Validate(entry.GetDispatch(), &result, &hint), S_OK);
    });
    CComPtr<IDispatch> made;
    ASSERT_EQ(users_->GetGroups(&made), S_OK);
    kelo::store::CKeloStoreGroups groups{kelo::corelib::CKeloStorage(made.Get())};
    for (kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreGroup> group = groups.GetFirst(); group; group = groups.GetNext()) {
      kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStorePermissions> permissions = group->GetPermissions(true, false, group->GetType());
      ASSERT_TRUE(permissions);
      const kelo::corelib::CKeloStorage all = permissions->GetStorage();
      kelo::corelib::CKeloStorage object = all.GetStorage(kelo::store::CKeloStoreObjectRecord::GetStorageName(), kelo::storage::sofNone);
      if (!object.IsValid()) object = all.CreateStorage(kelo::store::CKeloStoreObjectRecord::GetStorageName(), kelo::storage::sofNone);
      const ULONG granted = release ? kelo::user::kRightYes : kelo::user::kRightNo;
      for (auto [right, value] : {std::pair{ULONG{kelo::store::CKeloStoreObjectRecord::ADD}, ULONG{kelo::user::kRightYes}},
                                  std::pair{ULONG{kelo::store::CKeloStoreObjectRecord::VALIDATE}, granted},
                                  std::pair{ULONG{kelo::store::CKeloStoreObjectRecord::STOP_RECORDING}, granted}}) {
        kelo::corelib::CKeloProperty property = object.GetProperty(right, kelo::storage::sofNoCreate);
        if (!property.IsValid()) property = object.CreateProperty(right, kelo::storage::sofNone);
        ASSERT_TRUE(property.SetValueULong(value, false, true));
      }
    }
    CComPtr<IDispatch> audits;
    ASSERT_EQ(users_->GetAudits(&audits), S_OK);
    const kelo::corelib::CKeloStorage audited(audits.Get());
    kelo::corelib::CKeloStorage object = audited.GetStorage(kelo::store::CKeloStoreObjectRecord::GetStorageName(), kelo::storage::sofNone);
    if (!object.IsValid()) object = audited.CreateStorage(kelo::store::CKeloStoreObjectRecord::GetStorageName(), kelo::storage::sofNone);
    for (ULONG right : {ULONG{kelo::store::CKeloStoreObjectRecord::ADD}, ULONG{kelo::store::CKeloStoreObjectRecord::VALIDATE},
                        ULONG{kelo::store::CKeloStoreObjectRecord::STOP_RECORDING}}) {
      kelo::corelib::CKeloProperty property = object.GetProperty(right, kelo::storage::sofNoCreate);
      if (!property.IsValid()) property = object.CreateProperty(right, kelo::storage::sofNone);
      ASSERT_TRUE(property.SetValueULong(1, false, true));
    }
    ASSERT_EQ(users_->Commit(), S_OK);
  }
  void LogInDoe() {
    dialogs_.login_ok = true;
    dialogs_.login_user = user_.GetDispatch();
    host_->answers = {kelo::security::fixtures::kUserPassword};
    ASSERT_TRUE(app_.Login());
  }
  // The record entries of the audit trail, oldest first.
  std::vector<kelo::app::testing::AuditEntry> RecordEntries() const {
    std::vector<kelo::app::testing::AuditEntry> entries;
    for (const auto& entry : protocol_->entries)
      if (entry.object == kelo::store::CKeloStoreObjectRecord::GetStorageName()) entries.push_back(entry);
    return entries;
  }
  std::vector<ULONG> AuditedOperations() const {
    std::vector<ULONG> operations;
    for (const auto& entry : RecordEntries()) operations.push_back(entry.right);
    return operations;
  }

  // Made before SetUp runs, so the engines find this profile's registry.
  kelo::app::testing::TemporaryProfile profile_;
  CComPtr<kelo::app::testing::FakeEngineHost> engines_ = MakeComObject<kelo::app::testing::FakeEngineHost>();
  CComPtr<kelo::app::testing::FakeProtocolEngine> protocol_ = MakeComObject<kelo::app::testing::FakeProtocolEngine>();
  kelo::app::testing::FakeCommandBus bus_;
  kelo::app::testing::FakeDialogs dialogs_;
  kelo::app::CKeloApp app_;
};

}  // namespace kelo::dialogs::testing
