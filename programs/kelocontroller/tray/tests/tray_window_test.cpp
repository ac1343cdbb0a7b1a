/*
 * Drives the controller's notices, log window, tray menu and About box on a live display and
 * checks their state, their texts and, in places, a saved picture. Windows are made and shown,
 * then Settle lets the toolkit catch up before layout or pixels are read; WaitUntil covers effects
 * that arrive later through the event loop. Commands are observed through callbacks that record
 * into local variables. The loaded text catalog is shared by the whole process, so the tests that
 * load one unload it at their end.
 */
#include <gtest/gtest.h>

#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/window.h>

#include <wx/menu.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "kits/companion/service/controller_startup.h"
#include "kits/companion/service/text_catalog.h"
#include "programs/kelocontroller/tray/about_box.h"
#include "programs/kelocontroller/tray/log_window.h"
#include "kits/companion/notice/notice_window.h"
#include "programs/kelocontroller/tray/tray_icon.h"
#include "platform/ui/testing/gui_test_support.h"
#include "platform/ui/testing/user_input.h"
#include "platform/ui/top_level_window.h"

namespace kelo::controller {
namespace {

using kelo::ui::MakeTopLevelWindow;
using kelo::ui::testing::Screenshot;
using kelo::ui::testing::Settle;
using kelo::ui::testing::WaitUntil;

TEST(TrayWindowTest, NoticesPutTheirLinesWhereTheirTextNeedsThem) {
  struct Case {
    const char* name;
    std::string text;
    int code;
    // True where the message has to wrap, which includes a long word with no blank to break at.
    bool two_lines;
  };
  const Case cases[] = {
      {"controller_notice_short", "Done.", 0, false},
      {"controller_notice_backup", "Backup is disabled!", 91, true},
      {"controller_notice_no_blank", "Averyveryverylongmessagewithoutanyblank", 0, true},
  };
  // With text "Backup is disabled!" and code 91 the message sits at 70, a second line lies below
  // it and the error line below both; with "Done." and code 0 neither extra line may lie below the
  // first.
  for (const Case& c : cases) {
    auto notice = MakeTopLevelWindow<CTaskBarMsg>(c.text, true, c.code);
    notice->Show();
    Settle();
    const CTaskBarMsg::Layout& layout = notice->layout();
    EXPECT_EQ(layout.message_y, 70) << c.name;
    EXPECT_EQ(layout.second_line_y > 70, c.two_lines) << c.name;
    // The error line is compared with the lower of the two text lines, so the check holds for
    // notices of one line and of two.
    EXPECT_EQ(layout.error_line_y > std::max(70, layout.second_line_y), c.code != 0) << c.name;
    EXPECT_EQ(notice->GetSize(), wxSize(CTaskBarMsg::kWidth, CTaskBarMsg::kHeight)) << c.name;
    EXPECT_TRUE(Screenshot(notice.get(), c.name)) << c.name;
  }
}

TEST(TrayWindowTest, ANoticeEndsItselfAfterSevenSecondsShownOrNot) {
  // Ownership is given up because the notice deletes itself; a smart pointer would delete it a
  // second time. It is not shown here, as its end must not depend on that.
  wxWindow* notice = MakeTopLevelWindow<CTaskBarMsg>("Controller successfully reset.", false, 0).release();
  // Kept because the pointer may not be used once the notice is gone; the id can still be looked
  // up.
  const wxWindowID id = notice->GetId();
  const auto made = std::chrono::steady_clock::now();
  EXPECT_TRUE(WaitUntil([&] { return wxWindow::FindWindowById(id) == nullptr; }, 20000));
  const auto lived = std::chrono::steady_clock::now() - made;
  // The clock starts only after the notice is made, so 100 ms are allowed below seven seconds; the
  // upper bound is wide for slow machines.
  EXPECT_GE(lived, std::chrono::milliseconds(6900));
  EXPECT_LT(lived, std::chrono::seconds(15));
}

TEST(TrayWindowTest, TheLogWindowBeginsAnewAtFiveHundredLines) {
  auto log = MakeTopLevelWindow<CLogWindow>();
  // Fills the window exactly to its limit, so the single line appended next is the one that must
  // make it start over.
  for (int i = 0; i < CLogWindow::kMaxLines; ++i) log->Append("line " + std::to_string(i) + "\n");
  log->Append("the newest line\n");
  EXPECT_LT(log->line_count(), 10);
  log->Show();
  Settle();
  EXPECT_TRUE(Screenshot(log.get(), "controller_log_window"));
  EXPECT_EQ(TooltipText(0, "192.168.1.5", 3000), "Ready\nKelo Controller [Host:192.168.1.5,Port:3000]");
}

// The log window's menus as a user opens them with the mouse and chooses
// with the keyboard: each item reaches its command; the ERP item is in the
// File menu only while the switch is on, read again as a menu opens; in
// web-portal mode there is no File menu.
TEST(TrayWindowTest, TheLogWindowsMenusReachTheirCommandsAndFollowTheErpSwitch) {
  using kelo::ui::testing::ClickOn;
  using kelo::ui::testing::PressKey;
  // Captured by reference below, so changing it later changes what the open window reads without
  // making a new one.
  bool erp = false;
  std::vector<std::string> chosen;
  LogWindowCommands commands;
  commands.erp_enabled = [&] { return erp; };
  commands.manual_sync = [&] { chosen.push_back("sync"); };
  commands.import_export = [&] { chosen.push_back("erp"); };
  commands.show_manual = [&] { chosen.push_back("help"); };
  commands.show_about = [&] { chosen.push_back("about"); };
  auto log = MakeTopLevelWindow<CLogWindow>(commands);
  log->Show();
  // The key presses further down go to the window that has the focus, so the log window is brought
  // to the front first.
  log->Raise();
  Settle();
  wxMenuBar* bar = log->GetMenuBar();
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->GetMenuCount(), 2u);
  wxMenu* file = bar->GetMenu(0);
  // The switch was off when the window was made, so the File menu starts without the item.
  EXPECT_EQ(file->FindItem(CLogWindow::kImportExportId), nullptr);
  // The keys after a click on "File": Down walks the items, Right goes on
  // to the "?" menu.
  // The menu bar lies outside the frame's client area: `picture` names the
  // whole screen's picture, taken before the last key.
  const auto picture_of_screen = [](const char* name) {
    wxScreenDC screen;
    const wxSize size = wxGetDisplaySize();
    wxBitmap bitmap(size);
    {
      // The memory DC lives only in this block: the bitmap must be released from it before
      // ConvertToImage reads the pixels.
      wxMemoryDC memory(bitmap);
      if (!memory.Blit(0, 0, size.x, size.y, &screen, 0, 0)) return false;
    }
    const std::string path = kelo::ui::testing::ScreenshotFolder() + "/" + name + ".png";
    return bitmap.ConvertToImage().SaveFile(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG);
  };
  int opened = 0;
  log->Bind(wxEVT_MENU_OPEN, [&](wxMenuEvent& event) {
    ++opened;
    // This handler was bound last and so runs first; without Skip the window's own handling of the
    // opening menu would not run and the ERP item would not be refreshed.
    event.Skip();
  });
  // Clicks "File", waits until a menu has opened, sends the keys one by one and succeeds once one
  // more command has been recorded. False means that a step failed or timed out.
  const auto choose = [&](std::vector<int> keys, const char* picture = nullptr) {
    // Both counts are taken before the click, so earlier choices and openings cannot satisfy the
    // waits.
    const std::size_t before = chosen.size();
    const int opened_before = opened;
    // 15 pixels from the left edge lies on the first menu, "File", at half the bar's height.
    if (!ClickOn(bar, wxPoint(15, bar->GetSize().GetHeight() / 2))) return false;
    if (!WaitUntil([&] { return opened > opened_before; }, 10000)) return false;
    Settle();
    for (std::size_t i = 0; i < keys.size(); ++i) {
      // The last key is Return, which closes the menu. For Down, Return the picture is taken at i
      // = 1, with the first item highlighted.
      if (picture != nullptr && i + 1 == keys.size() && !picture_of_screen(picture)) return false;
      if (!PressKey(keys[i])) return false;
      Settle();
    }
    return WaitUntil([&] { return chosen.size() > before; }, 10000);
  };
  // Switched on after the menu bar was built: only the opening of the menu inside choose can bring
  // the item in.
  erp = true;
  ASSERT_TRUE(choose({WXK_DOWN, WXK_RETURN}, "controller_log_window_menu_bar"));
  EXPECT_NE(file->FindItem(CLogWindow::kImportExportId), nullptr);
  // The ERP item comes second in the File menu, so one more Down than for the synchronisation
  // reaches it.
  ASSERT_TRUE(choose({WXK_DOWN, WXK_DOWN, WXK_RETURN}));
  ASSERT_TRUE(choose({WXK_RIGHT, WXK_DOWN, WXK_RETURN}));
  ASSERT_TRUE(choose({WXK_RIGHT, WXK_DOWN, WXK_DOWN, WXK_RETURN}));
  EXPECT_EQ(chosen, (std::vector<std::string>{"sync", "erp", "help", "about"}));
  erp = false;
  // With the switch off again, opening the menu has to take the item out while the first item
  // still synchronises.
  ASSERT_TRUE(choose({WXK_DOWN, WXK_RETURN}));
  EXPECT_EQ(file->FindItem(CLogWindow::kImportExportId), nullptr);
  EXPECT_EQ(chosen.back(), "sync");

  LogWindowCommands portal;
  portal.web_portal_mode = true;
  // The switch is on here, so a missing ERP item below is due to web-portal mode alone.
  portal.erp_enabled = [] { return true; };
  auto portal_log = MakeTopLevelWindow<CLogWindow>(portal);
  ASSERT_EQ(portal_log->GetMenuBar()->GetMenuCount(), 1u);
  EXPECT_EQ(portal_log->GetMenuBar()->FindItem(CLogWindow::kManualSyncId), nullptr);
  EXPECT_EQ(portal_log->GetMenuBar()->FindItem(CLogWindow::kImportExportId), nullptr);
  EXPECT_NE(portal_log->GetMenuBar()->FindItem(CLogWindow::kAboutId), nullptr);
}

// Under German the log window's menus, their help lines and what their
// commands tell come from the catalog the program installs.
TEST(TrayWindowTest, TheLogWindowsMenusSpeakGerman) {
  std::string reason;
  // Loaded before the window is made, because the menu texts are read below without the menu
  // having been opened.
  ASSERT_TRUE(LoadCatalog({std::filesystem::path(KELO_SOURCE_DIR) / "resources" / "lang"}, "DE", &reason)) << reason;
  LogWindowCommands commands;
  // On from the start, so that the ERP item exists when the table below looks for it.
  commands.erp_enabled = [] { return true; };
  auto log = MakeTopLevelWindow<CLogWindow>(commands);
  wxMenuBar* bar = log->GetMenuBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->GetMenuLabel(0).utf8_string(), "&Datei");
  const struct {
    int id;
    const char* label;
    const char* help;
  } items[] = {
      {CLogWindow::kManualSyncId, "Manuelle Synchronisation", ""},
      {CLogWindow::kImportExportId, "Datenimport/-export mit Rovu", ""},
      {CLogWindow::kHelpId, "Hilfe", "Handbuch zum Kelo Controller"},
      {CLogWindow::kAboutId, "Info...", "Informationen zum Kelo Controller"},
  };
  for (const auto& item : items) {
    const wxMenuItem* found = bar->FindItem(item.id);
    ASSERT_NE(found, nullptr) << item.label;
    // GetItemLabelText drops the mnemonic mark, unlike GetMenuLabel above, which keeps the
    // ampersand of "&Datei".
    EXPECT_EQ(found->GetItemLabelText().utf8_string(), item.label);
    EXPECT_EQ(found->GetHelp().utf8_string(), item.help) << item.label;
  }
  // The English text is the lookup key, so it must match the catalog's entry letter for letter.
  EXPECT_EQ(Tr("Syncronization already running."), "Die Synchronisation läuft bereits.");
  EXPECT_EQ(Tr("Database not ready for synchronisation."), "Die Datenbank ist für die Synchronisation nicht bereit.");
  EXPECT_EQ(Tr("Error: Can't find help manual!"), "Fehler: Das Handbuch wurde nicht gefunden!");
  // The window goes first and the toolkit gets time to finish with it before the catalog its texts
  // came from is unloaded.
  log.reset();
  Settle();
  UnloadCatalog();
}

// The tray menu's About item, chosen as the toolkit delivers it, opens one
// About box in the language loaded; a second choice raises the same box.
TEST(TrayWindowTest, TheTrayMenusAboutItemOpensTheAboutBox) {
  const std::filesystem::path catalogs = std::filesystem::path(KELO_SOURCE_DIR) / "resources" / "lang";
  struct Case {
    const char* language;
    const char* screenshot;
    const char* title;
  };
  const Case cases[] = {
      {"EN", "controller_about_box", "About Kelo Controller"},
      {"DE", "controller_about_box_de", "Über Kelo Controller"},
  };
  for (const Case& c : cases) {
    std::string reason;
    ASSERT_TRUE(LoadCatalog({catalogs}, c.language, &reason)) << reason;
    CTrayIcon tray([] {}, [] {});
    // The caller owns what BuildMenu returns; the toolkit deletes only a menu it asked for itself
    // through CreatePopupMenu.
    const std::unique_ptr<wxMenu> menu(tray.BuildMenu());
    const wxMenuItem* item = menu->FindItem(CTrayIcon::kAboutId);
    ASSERT_NE(item, nullptr) << c.language;
    // Carries the item's id, by which the icon's constructor bound its handlers, so the event
    // takes the path of a real choice.
    wxCommandEvent chosen(wxEVT_MENU, item->GetId());
    tray.ProcessEvent(chosen);
    CAboutBox* box = tray.about_box();
    ASSERT_NE(box, nullptr) << c.language;
    Settle();
    EXPECT_TRUE(box->IsShown()) << c.language;
    EXPECT_EQ(box->GetTitle().utf8_string(), c.title) << c.language;
    EXPECT_EQ(wxWindow::FindWindowByName(CAboutBox::kWindowName), box) << c.language;
    EXPECT_NE(CAboutBox::RightsNotice().find("Quorvane"), std::string::npos) << c.language;
    EXPECT_NE(CAboutBox::VersionLine().find("1.6.60"), std::string::npos) << c.language;
    EXPECT_TRUE(Screenshot(box, c.screenshot)) << c.language;
    // The same event again while the box is open: the pointer must not change, or a second box was
    // made.
    tray.ProcessEvent(chosen);
    EXPECT_EQ(tray.about_box(), box) << c.language;
    // OK ends it.
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    ok.SetEventObject(box);
    box->ProcessWindowEvent(ok);
    // The icon holds the box by a weak reference, which turns null by itself when the box is
    // deleted.
    EXPECT_TRUE(WaitUntil([&] { return tray.about_box() == nullptr; }, 5000)) << c.language;
    // Gone from the display too, not only from the tray: the box was the
    // only window shown, which stays until the toolkit deletes it.
    EXPECT_TRUE(WaitUntil([&] { return wxWindow::FindWindowByName(CAboutBox::kWindowName) == nullptr; }, 5000))
        << c.language;
  }
  UnloadCatalog();
}

}  // namespace
}  // namespace kelo::controller
