// What the window tests of the client share: a registry and program folder
// of the test's own, answered boxes, and the client started on them.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <wx/debug.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "programs/keloassign/core/testing/controller_peer.h"
#include "programs/keloassign/window/client_start.h"
#include "platform/registry/registry.h"
#include "platform/sys/testing/temp_folder.h"
#include "platform/ui/dialog_provider.h"
#include "platform/ui/testing/answering_dialogs.h"
#include "platform/ui/testing/gui_test_support.h"

namespace kelo::assign::testing {

// Stores a text value under kInstallationKey of the given root, creating the key when it is
// absent. The ASSERT leaves only this helper: a failed create marks the test as failed, but the
// caller carries on.
inline void SetText(HKEY root, const char* name, const std::string& value) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(root, kInstallationKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  // The size counts the terminating zero, so an empty text is stored with one byte and not with
  // none.
  RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                 static_cast<DWORD>(value.size() + 1));
  RegCloseKey(key);
}

// Reads a value back as text, or none when the key or the value can't be read. A DWORD comes back
// in decimal, so a test compares with "0" whichever type the client wrote.
inline std::optional<std::string> GetText(HKEY root, const char* name) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(root, kInstallationKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return std::nullopt;
  DWORD type = 0;
  char data[512] = {};
  DWORD size = sizeof data;
  const LONG read = RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(data), &size);
  RegCloseKey(key);
  if (read != ERROR_SUCCESS) return std::nullopt;
  if (type == REG_DWORD) return std::to_string(*reinterpret_cast<DWORD*>(data));
  return std::string(data);
}

class ClientTest : public ::testing::Test {
 protected:
  // The registry variable is set before the first SetText, so the values land in the folder of
  // this test.
  void SetUp() override {
    ::setenv("KELO_REGISTRY_DIR", (folder_ / "registry").string().c_str(), 1);
    // The settings file falls back to the user's own folder: the test's.
    ::setenv("XDG_CONFIG_HOME", (folder_ / "config").string().c_str(), 1);
    std::filesystem::create_directories(folder_ / "data");
    SetText(HKEY_LOCAL_MACHINE, "BaseAppPath", KELOASSIGN_APP_FOLDER);
    SetText(HKEY_LOCAL_MACHINE, "BaseDataPath", (folder_ / "data").string());
    kelo::ui::SetDialogProvider(&dialogs_);
    // A failed assertion of the toolkit is a failure of the test, not a
    // box that waits for a person.
    previous_assert_ = wxSetAssertHandler([](const wxString& file, int line, const wxString&, const wxString& cond,
                                             const wxString& message) {
      ADD_FAILURE() << "toolkit assertion " << cond << " (" << message << ") at " << file << ":" << line;
    });
  }
  void TearDown() override {
    // The window goes while the answering dialogs and the assertion handler are still in place, so
    // a box or a failed assertion during its destruction still reaches the test.
    if (started_.frame) started_.frame.reset();
    ::unsetenv("KELO_CONTROLLER_KEY");
    kelo::ui::testing::Settle();
    kelo::ui::SetDialogProvider(nullptr);
    wxSetAssertHandler(previous_assert_);
  }

  // Starts the client and waits until its window is on screen. The reference stays good until
  // started_.frame is reset or Start is called again. A test that expects no window calls
  // StartClient itself, because this returns the frame unconditionally.
  CClientFrame& Start(std::vector<std::string> arguments = {}, int language = wxLANGUAGE_ENGLISH,
                      bool connect = false) {
    started_ = StartClient({std::move(arguments), language, connect});
    EXPECT_TRUE(started_.frame);
    kelo::ui::testing::WaitUntil([this] { return started_.frame && started_.frame->IsShownOnScreen(); });
    kelo::ui::testing::Settle();
    return *started_.frame;
  }
  // The client key the controller peer checks, in a file of the test's.
  void UseControllerKey() {
    const std::filesystem::path key = folder_ / "controller.key";
    // The stream is a temporary, closed at the end of this statement, so the key is complete
    // before its mode changes.
    std::ofstream(key, std::ios::binary)
        .write(reinterpret_cast<const char*>(test_peer::kPeerKey.data()),
               static_cast<std::streamsize>(test_peer::kPeerKey.size()));
    ::chmod(key.c_str(), 0600);
    ::setenv("KELO_CONTROLLER_KEY", key.c_str(), 1);
  }
  // Replaces an existing file of that name. Binary mode keeps the CR LF of the patient files as
  // given. A subfolder in the name must exist already.
  std::filesystem::path Write(const std::string& name, const std::string& text) {
    const std::filesystem::path path = folder_ / name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  // Declared first and so destroyed last: the folder outlives the client started on it.
  kelo::sys::testing::TempFolder folder_{"keloassign_window"};
  kelo::ui::testing::CAnsweringDialogs dialogs_;
  ClientStarted started_;
  wxAssertHandler_t previous_assert_ = nullptr;
};

}  // namespace kelo::assign::testing
