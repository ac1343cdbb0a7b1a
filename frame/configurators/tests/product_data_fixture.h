// What the installation-package tests share: the build's engines on a
// profile of the test's own with the user file open, product data written
// into it as the test asks, and a package that would leave a mark if
// anything ran it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/atl/cstring.h"
#include "corelib/storage_client/kelo_storage.h"
#include "frame/app/kelo_app.h"
#include "frame/app/testing/fake_window.h"
#include "frame/app/testing/temporary_profile.h"
#include "frame/app/wrappers/engine_user.h"
#include "frame/configurators/configurator_codes.h"
#include "frame/configurators/configurator_notifier.h"
#include "frame/configurators/tests/log_channel.h"
#include "store/kelo_store_product.h"

namespace kelo::configurators::test {

class ProductDataFixture {
 public:
  // Boots the engines and opens the profile's user file; false on failure.
  bool Start() {
    app_.SetCommandBus(&bus_);
    app_.SetDialogProvider(&dialogs_);
    app_.SetRegistryKeys();
    if (!app_.CreateEngineHost() || app_.GetEngines()->BootUp() != S_OK) return false;
    notifier_->Register(kChannelLog, log_);
    return kelo::app::CEngineUser(app_.Engines()).OpenDefault();
  }
  ~ProductDataFixture() {
    if (CComPtr<IEngines> host = app_.GetEngines()) host->ShutDown();
    app_.ReleaseEngineHost();
  }

  // Product data with these digest texts in the user file.
  bool WriteProduct(const std::string& sha256, const std::string& md5) {
    auto product = Product();
    return product && product->SetPackageDigestSha256(sha256.c_str(), false) &&
           product->SetPackageDigestMd5(md5.c_str(), false);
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

  const kelo::app::CKeloApp& App() const { return app_; }
  const kelo::app::CEngineServices& Engines() const { return app_.Engines(); }
  const std::filesystem::path& Root() const { return profile_.root(); }
  const CManagedObjectPtr<CConfiguratorNotifier>& Notifier() const { return notifier_; }
  std::string Log() const { return log_->text.GetString(); }

 private:
  // The user file's product data, made when missing.
  CManagedObjectPtr<CKeloStoreProduct> Product() const {
    CKeloStorage root;
    if (!kelo::app::CEngineUser(app_.Engines()).GetRoot(root)) return nullptr;
    return CKeloStore(root).GetChildStore<CKeloStoreProduct>(true, false);
  }

  kelo::app::testing::TemporaryProfile profile_;
  kelo::app::testing::FakeCommandBus bus_;
  kelo::app::testing::FakeDialogs dialogs_;
  kelo::app::CKeloApp app_;
  std::shared_ptr<LogChannel> log_ = std::make_shared<LogChannel>();
  CManagedObjectPtr<CConfiguratorNotifier> notifier_ = MakeManaged<CConfiguratorNotifier>();
};

}  // namespace kelo::configurators::test
