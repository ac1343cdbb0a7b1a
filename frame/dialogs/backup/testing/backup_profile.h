// What the backup tests share: the build's engines on a profile of the
// test's own, started as the program starts them (the build's user engine,
// whose fresh profile without a company lets nobody do anything, or a
// stand-in whose nobody holds no right), the records of the profile with
// the times a test gives, and the audit trail read back as texts.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engines/protocol/engine_protocol_interfaces.h"
#include "frame/app/file_system_handler.h"
#include "frame/app/hinterland.h"
#include "frame/app/kelo_app.h"
#include "frame/app/resource_library.h"
#include "frame/app/testing/fake_engines.h"
#include "frame/app/testing/fake_window.h"
#include "frame/app/testing/message_sink.h"
#include "frame/app/testing/temporary_profile.h"
#include "platform/corelib/system/file_helpers.h"
#include "store/kelo_store_protocols.h"

namespace kelo::dialogs::testing {

namespace fs = std::filesystem;

inline constexpr std::time_t kDay = 24 * 60 * 60;

class BackupProfile : public ::testing::Test {
 protected:
  void SetUp() override {
    using kelo::app::CResourceLibrary;
    ASSERT_TRUE(CResourceLibrary::GetInstance().Load(KELO_SOURCE_DIR "/resources", "eng", "", nullptr));
    app_.SetCommandBus(&bus_);
    app_.SetDialogProvider(&dialogs_);
    bus_.message_view = CComPtr<IDispatch>(static_cast<kelo::corelib::IKeloNotification*>(messages_.Get()));
    app_.ParseCommandLine({"-NoCheckup"});
    app_.SetRegistryKeys();
    ASSERT_TRUE(app_.CreateEngineHost());
    host_->Wrap(app_.GetEngines());
    if (without_right_) host_->Add(kelo::engines::kProgIdEngineUser, users_.Get());
    app_.SetEngineHost(host_.Get());
    hinterland_ = new kelo::app::CHinterlandV71(&app_);
    ASSERT_TRUE(hinterland_->Startup());
    now_ = std::time(nullptr);
  }
  void TearDown() override {
    if (hinterland_ && hinterland_->IsStarted()) hinterland_->Shutdown();
    hinterland_ = nullptr;
    app_.ShutdownUserSession();
    app_.SetEngineHost(nullptr);
    app_.ReleaseEngineHost();
    kelo::app::CResourceLibrary::GetInstance().Unload();
  }

  static fs::path Records() {
    using kelo::app::CFileSystemHandler;
    return kelo::corelib::NativePath(CFileSystemHandler::GetInstance()->GetFolder(CFileSystemHandler::kindRecords));
  }
  void AddRecord(const std::string& relative, std::time_t written) {
    const fs::path path = Records() / relative;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << "record " << relative;
    fs::last_write_time(path, fs::file_time_type::clock::now() + std::chrono::seconds(written - now_));
  }
  std::vector<std::string> AuditTexts() {
    std::vector<std::string> texts;
    CComPtr<kelo::protocol::IEngineProtocol> protocol = app_.GetEngineProtocol();
    ULONG count = 0;
    if (!protocol || FAILED(protocol->GetEntryCount(&count))) return texts;
    for (ULONG index = 0; index < count; ++index) {
      CComPtr<IDispatch> entry;
      if (FAILED(protocol->GetEntry(index, &entry))) continue;
      texts.push_back(kelo::store::CKeloStoreProtocol(kelo::corelib::CKeloStorage(entry.Get())).GetFingerprint().GetString());
    }
    return texts;
  }
  static int Containing(const std::vector<std::string>& texts, const std::string& part) {
    int found = 0;
    for (const std::string& text : texts) found += text.find(part) != std::string::npos;
    return found;
  }

  kelo::app::testing::TemporaryProfile profile_;
  kelo::app::testing::FakeCommandBus bus_;
  kelo::app::testing::FakeDialogs dialogs_;
  CComPtr<kelo::app::testing::MessageSink> messages_ = MakeComObject<kelo::app::testing::MessageSink>();
  CComPtr<kelo::app::testing::FakeEngineHost> host_ = MakeComObject<kelo::app::testing::FakeEngineHost>();
  CComPtr<kelo::app::testing::FakeUserEngine> users_ = MakeComObject<kelo::app::testing::FakeUserEngine>();
  kelo::app::CKeloApp app_;
  kelo::corelib::CManagedObjectPtr<kelo::app::CHinterlandV71> hinterland_;
  std::time_t now_ = 0;
  // Set before SetUp: the stand-in user engine in place of the build's.
  bool without_right_ = false;
};

}  // namespace kelo::dialogs::testing
