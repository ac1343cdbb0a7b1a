// What the installation-package tests share: the build's engines on a
// profile of the test's own with the user file open, product data written
// into it as the test asks, and a package that would leave a mark if
// anything ran it.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/atl/ccombstr.h"
#include "platform/atl/cstring.h"
#include "platform/crypto/capi/crypt_constants.h"
#include "platform/crypto/certificate/cipher_data.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "frame/app/kelo_app.h"
#include "frame/app/kelo_store_file_hashes.h"
#include "frame/app/testing/fake_window.h"
#include "frame/app/testing/temporary_profile.h"
#include "frame/app/wrappers/engine_user.h"
#include "frame/configurators/configurator_codes.h"
#include "frame/configurators/configurator_feed_context.h"
#include "frame/configurators/configurator_notifier.h"
#include "frame/configurators/tests/log_channel.h"
#include "store/kelo_store_object_users.h"
#include "store/kelo_store_product.h"

namespace kelo::configurators::test {

class ProductDataFixture {
 public:
  // Registers a module of the build's (a device module) in the profile's
  // registry, as the installer does; before Start.
  bool RegisterModule(const char* module) const {
    const std::filesystem::path bin = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    const std::string command = "KELO_REGISTRY_DIR='" + profile_.registry().string() + "' '" +
                                (bin / "kelo_regsvr").string() + "' '" + (bin / module).string() + "' >/dev/null";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  // Makes the deposit, boots the engines and opens the profile's user
  // file; false on failure.
  bool Start() {
    std::error_code error;
    if (!std::filesystem::create_directories(Deposit(), error)) return false;
    app_.SetCommandBus(&bus_);
    app_.SetDialogProvider(&dialogs_);
    app_.SetRegistryKeys();
    if (!app_.CreateEngineHost() || app_.GetEngines()->BootUp() != S_OK) return false;
    notifier_->Register(kChannelLog, log_);
    return GiveFileHashes() && kelo::app::CEngineUser(app_.Engines()).OpenDefault();
  }
  ~ProductDataFixture() {
    app_.ShutdownUserSession();
    if (CComPtr<kelo::engines::IEngines> host = app_.GetEngines()) host->ShutDown();
    app_.ReleaseEngineHost();
  }

  // Product data with these digest texts in the user file.
  bool WriteProduct(const std::string& sha256, const std::string& md5) {
    auto product = Product();
    return product && product->SetPackageDigestSha256(sha256.c_str(), false) &&
           product->SetPackageDigestMd5(md5.c_str(), false);
  }
  // The package's MD5 digest, and its SHA-256 digest or another one.
  bool WriteDigestsOf(const std::filesystem::path& package, bool sha256_matches) {
    using kelo::crypto::CCipherData;
    const std::string sha256 = CCipherData::HashFile(package.string(), kelo::crypto::CALG_SHA_256);
    return !sha256.empty() && WriteProduct(sha256_matches ? sha256 : std::string(sha256.size(), '0'),
                                           CCipherData::HashFile(package.string(), kelo::crypto::CALG_MD5));
  }
  bool WriteInstallationName(const char* name) {
    auto product = Product();
    return product && product->SetInstallationName(name, false);
  }
  // An executable script that touches Mark() when run.
  std::filesystem::path WritePackage() const {
    const std::filesystem::path package = profile_.root() / "Kelo-Site.msi";
    std::ofstream(package, std::ios::binary) << "#!/bin/sh\ntouch '" << Mark().string() << "'\n";
    std::filesystem::permissions(package, std::filesystem::perms::owner_all);
    return package;
  }
  std::filesystem::path Mark() const { return profile_.root() / "ran"; }

  // The package's name in a deposit: the installation name and ".msi".
  static constexpr char kInstallationName[] = "Kelo-Site";
  std::filesystem::path Deposit() const { return profile_.root() / "deposit"; }
  std::filesystem::path Transfer() const { return profile_.root() / "Transfer"; }
  std::filesystem::path Deposited() const { return Deposit() / (std::string(kInstallationName) + ".msi"); }
  // A run over the one deposit.
  FeedContext DepositContext() const {
    FeedContext context;
    context.engines = &app_.Engines();
    context.installation_name = kInstallationName;
    context.transfer_folder = Transfer().c_str();
    context.deposit_folders.push_back(Deposit().c_str());
    return context;
  }

  const kelo::app::CKeloApp& App() const { return app_; }
  // What the application tells the online service of itself.
  FeedProgram Program() const { return FeedProgramOf(app_); }
  // The application's rights and session, as the tasks ask them.
  kelo::app::IUserRights& Rights() { return app_; }
  // Nobody logs in, as on a practice whose user file holds no user yet:
  // the user engine then issues nobody a session with every right.
  // The application logs nobody in by default at its first right check.
  bool LogInNobody() {
    const CComBSTR company(kelo::store::CKeloStoreObjectCompany::GetStorageName());
    static_cast<void>(app_.IsRightEnabled(company, kelo::store::CKeloStoreObjectCompany::MODIFY, false));
    return app_.GetUserSession() != nullptr;
  }
  const kelo::app::CEngineServices& Engines() const { return app_.Engines(); }
  const std::filesystem::path& Root() const { return profile_.root(); }
  const kelo::corelib::CManagedObjectPtr<CConfiguratorNotifier>& Notifier() const { return notifier_; }
  std::string Log() const { return log_->text.GetString(); }

 private:
  // The user file's product data, made when missing.
  kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreProduct> Product() const {
    kelo::corelib::CKeloStorage root;
    if (!kelo::app::CEngineUser(app_.Engines()).GetRoot(root)) return nullptr;
    return kelo::store::CKeloStore(root).GetChildStore<kelo::store::CKeloStoreProduct>(true, false);
  }

  // The installation's file hashes come from a small file, as the command
  // line may name one: the scan of the program's folder would digest every
  // test program of the build on each release fingerprint.
  bool GiveFileHashes() {
    const std::filesystem::path hashes = profile_.root() / "Hashes.vsf";
    kelo::corelib::CKeloStorage given = kelo::corelib::CKeloStorage::CreateFile(hashes.c_str(), kelo::storage::smfSingleWriter);
    if (!given.IsValid() || !given.SetClass(kelo::app::CKeloStoreFileHashes::GetClassId())) return false;
    given.CreateProperty(4).SetValueString("test installation", false, true);
    if (!given.Commit()) return false;
    app_.ParseCommandLine({"-FILEHASHES:" + hashes.string()});
    return true;
  }

  kelo::app::testing::TemporaryProfile profile_;
  kelo::app::testing::FakeCommandBus bus_;
  kelo::app::testing::FakeDialogs dialogs_;
  kelo::app::CKeloApp app_;
  std::shared_ptr<LogChannel> log_ = std::make_shared<LogChannel>();
  kelo::corelib::CManagedObjectPtr<CConfiguratorNotifier> notifier_ = kelo::corelib::MakeManaged<CConfiguratorNotifier>();
};

}  // namespace kelo::configurators::test
