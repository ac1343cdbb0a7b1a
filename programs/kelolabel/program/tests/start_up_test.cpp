/*
 * Runs RunStartUp with the command text a caller would pass and checks both of its results: the
 * returned StartUp and the boxes shown on the way. Settings reach it through registry values
 * written beforehand, and instrument data through a peer process. The fixture points the registry
 * and runtime folders at temporary ones before any start, so a test sees just the values it wrote
 * itself. Boxes are collected by the dialog provider, which has to be installed before RunStartUp
 * is called.
 */
#include "programs/kelolabel/program/start_up.h"

#include <stdlib.h>

#include <wx/init.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frame/app/companions/kelo_label.h"
#include "frame/app/resource_library.h"
#include "kits/companion/exchange/testing/peer_process.h"
#include "platform/registry/registry.h"
#include "platform/sys/testing/temp_folder.h"
#include "platform/ui/testing/answering_dialogs.h"

using kelo::views::file_list::IGuiFileListView;

namespace kelo::label {
namespace {

const std::string kProgram = KELO_BIN_DIR "/kelolabel";
// A German job's boxes speak German: the catalog lies beside the program.
constexpr char kGermanNoPrinter[] =
    "Kein Drucker ausgewählt. Bitte wählen Sie einen Drucker, bevor Sie mit KeloLabel drucken!";

// The static object is made at the first call and lives until the process ends, so later tests
// reuse the same toolkit instead of starting it again.
bool InitialiseToolkit() {
  static wxInitializer toolkit;
  return toolkit.IsOk();
}

// RegCreateKeyEx opens the key if it exists and creates it otherwise, so calling this again simply
// overwrites the value.
void SetNumber(const char* key_name, const char* name, DWORD value) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, key_name, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value),
            ERROR_SUCCESS);
  RegCloseKey(key);
}

// Each case with its own runtime folder and user registry, and every box
// answered and noted.
class StartUpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* shared = std::getenv("KELO_REGISTRY_DIR");
    shared_registry_ = shared != nullptr ? shared : "";
    ASSERT_EQ(::setenv("KELO_REGISTRY_DIR", registry_.path().c_str(), 1), 0);
    ASSERT_EQ(::setenv("XDG_RUNTIME_DIR", runtime_.path().c_str(), 1), 0);
    ASSERT_TRUE(InitialiseToolkit());
    ui::SetDialogProvider(&dialogs_);
  }
  void TearDown() override {
    ui::SetDialogProvider(nullptr);
    peers_.clear();
    ::setenv("KELO_REGISTRY_DIR", shared_registry_.c_str(), 1);
  }
  // The peer must be listening before the start-up looks for it, so the check comes before any
  // run. Peers are held by pointer, so a growing vector does not move them, and they live until
  // TearDown.
  void StartPeer(const std::string& service, const std::string& job) {
    peers_.push_back(std::make_unique<testing::PeerProcess>(EXCHANGE_PEER, "label", service, job));
    ASSERT_TRUE(peers_.back()->listening());
  }

  sys::testing::TempFolder registry_{"label_start_registry"};
  sys::testing::TempFolder runtime_{"label_start_runtime"};
  std::string shared_registry_;
  ui::testing::CAnsweringDialogs dialogs_;
  std::vector<std::unique_ptr<testing::PeerProcess>> peers_;
};

// The main program's argument of a label, with its catalogue's string 700
// as field 0, gives the start its language.
TEST_F(StartUpTest, TheMainProgramsArgumentGivesTheLanguage) {
  for (const auto& [catalogue, language] : {std::pair{"eng", "EN"}, std::pair{"deu", "DE"}}) {
    ASSERT_TRUE(app::CResourceLibrary::GetInstance().Load(KELO_SOURCE_DIR "/resources", catalogue, "", nullptr));
    const std::string argument = app::CKeloLabel(static_cast<IGuiFileListView*>(nullptr)).BuildArguments("tray 3");
    // The main program's texts are unloaded before the start, so the language can come just from
    // the argument, as it would in a separate process.
    app::CResourceLibrary::GetInstance().Unload();
    const StartUp start = RunStartUp(kProgram, {argument}, nullptr);
    EXPECT_EQ(start.intake.language, language) << argument;
    // The German catalog beside the program is loaded; English needs none.
    EXPECT_EQ(start.locale != nullptr, std::string(language) == "DE") << argument;
    EXPECT_EQ(start.intake.mode, LabelMode::kDirect);
    // Nine fields: the program name's field 7 is there, if empty.
    EXPECT_EQ(start.intake.direct.lines.size(), 6u);
    EXPECT_TRUE(start.intake.direct.extra_line);
    EXPECT_FALSE(start.intake.direct.copy_print);
    EXPECT_EQ(start.program_folder, KELO_BIN_DIR);
    EXPECT_EQ(start.exit_code, 0);
  }
  // The texts of both rounds add up, as nothing clears them in between: the English box comes
  // first, then the German one.
  EXPECT_EQ(dialogs_.texts, (std::vector<std::string>{kNoPrinterMessage, kGermanNoPrinter}));
}

TEST_F(StartUpTest, EveryFailureOfTheStartIsABoxAndAnUnreadableJobEndsTheProgram) {
  StartPeer("4243", "NO_LOAD");
  // Four fields, each ended by the byte 0x1E. The literals are split because a hex escape swallows
  // every hex digit after it: written in one piece, the 2403 of a date would become part of the
  // escape.
  const std::string direct = std::string("DE\x1E" "Vacuklav\x1E" "S1\x1E" "x\x1E");
  struct Case {
    std::string command;
    bool remote_release;
    std::vector<std::string> boxes;
    int exit_code;
  };
  // Exit code 1 goes with data that could not be read while the program runs on, so the printer
  // box still follows. Code 2 ends it, so the last row has just one box. With remote release on,
  // the fifth field decides the message: B204718 leads to the instrument error, an empty field to
  // the label data error.
  const Case cases[] = {
      {direct + "B204718\x1E" "2403011200\x1E", false, {kGermanNoPrinter}, 0},
      {direct + "B204718\x1E", true, {"Fehler beim Lesen der Instrumentendaten für den Etikettendruck", kGermanNoPrinter}, 1},
      {direct + "\x1E", true, {"Fehler beim Lesen der Etikettendaten", kGermanNoPrinter}, 1},
      {"DE:OrlanPackData", false, {"Fehler beim Lesen der Etikettendaten"}, 2},
  };
  for (const Case& c : cases) {
    // Written in every round, 0 as well as 1, because the registry value outlives the round that
    // set it.
    SetNumber("Software\\Quorvane\\Kelo\\PramixLnk", "RemoteRelease", c.remote_release ? 1 : 0);
    dialogs_.texts.clear();
    const StartUp start = RunStartUp(kProgram, {c.command}, nullptr);
    EXPECT_EQ(dialogs_.texts, c.boxes) << c.command;
    EXPECT_EQ(start.exit_code, c.exit_code) << c.command;
    EXPECT_EQ(start.end_program, c.exit_code == 2) << c.command;
    for (const UINT type : dialogs_.types) EXPECT_EQ(type, ui::MB_OK);
  }
}

TEST_F(StartUpTest, TheSettingsOfTheKeyAreTaken) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kLabelSettingsKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  const std::string printer = "Zebra_TLP2824";
  // The size counts the closing NUL, which a REG_SZ value is expected to include.
  ASSERT_EQ(RegSetValueExA(key, "Printer", 0, REG_SZ, reinterpret_cast<const BYTE*>(printer.c_str()),
                           static_cast<DWORD>(printer.size() + 1)),
            ERROR_SUCCESS);
  RegCloseKey(key);
  // With 0 days the date line stays a single date: 2403011200 is read as year 24, month 03, day 01
  // and gives 01-03-2024, without the closing 1200.
  SetNumber(kLabelSettingsKey, "ExpirationDate", 0);
  SetNumber("Software\\Quorvane\\Kelo\\PramixLnk", "RemoteRelease", 0);
  const StartUp start =
      RunStartUp(kProgram, {std::string("DE\x1E" "A\x1E" "B\x1E" "C\x1E" "D\x1E" "2403011200\x1E")}, nullptr);
  // A stored printer is enough to keep the no-printer box away.
  EXPECT_TRUE(dialogs_.texts.empty());
  EXPECT_EQ(start.settings.printer, printer);
  ASSERT_GE(start.intake.direct.lines.size(), 2u);
  EXPECT_EQ(start.intake.direct.lines[1], "01-03-2024");
  // No font was written to the key, so this face is the default.
  EXPECT_EQ(start.settings.bar_code.face, "Bar-Code 39");
}

}  // namespace
}  // namespace kelo::label
