// Every command of the program's menus as a user chooses it: the built
// program on a profile that its first start made, under a window manager,
// in each language it offers. A table names each item of the main
// window's bar, of each document window's bar and of each context menu:
// where it stands, the state it needs and what it does. The walk reads
// each bar and context menu as assistive technology reads it and finds
// there exactly the items of the table, each with its label in the
// language; then it opens each item's menu with the key the language marks
// in its title and chooses the item by its own key, as a user does with
// the keyboard, and looks from outside the program at what came of it: a
// dialog that stands drawn and active above the main window, takes a key
// and goes with Escape; a document window whose bar follows; a docked
// window that goes and comes with its check mark; a check mark that comes
// and goes. An item that must not be chosen in a state is found greyed
// there; an item left out says why.
#include <gtest/gtest.h>

#include <wx/image.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "programs/kelo/tests/user_walk.h"

namespace kelo::main {
namespace {

namespace fs = std::filesystem;
using kelo::ui::testing::WaitUntil;
using testing::AccessibleMenuItem;
using testing::kStepBound;
using testing::Language;
using testing::Press;

// Where an item stands: the bar of the main window or of one kind of
// document window, or a context menu.
enum Frame : unsigned {
  kMain = 1 << 0,
  kRecord = 1 << 1,
  kRecords = 1 << 2,
  kPdfs = 1 << 3,
  kAuditTrail = 1 << 4,
  kUsers = 1 << 5,
  kDeviceMenu = 1 << 6,
  kRecordsMenu = 1 << 7,
  kPdfsMenu = 1 << 8,
};
constexpr unsigned kDocuments = kRecord | kRecords | kPdfs | kAuditTrail | kUsers;
constexpr unsigned kBars = kMain | kDocuments;
constexpr unsigned kLists = kRecords | kPdfs;
constexpr unsigned kListMenus = kRecordsMenu | kPdfsMenu;

const char* FrameName(unsigned frame) {
  switch (frame) {
    case kMain: return "main";
    case kRecord: return "record";
    case kRecords: return "records";
    case kPdfs: return "pdfs";
    case kAuditTrail: return "audit-trail";
    case kUsers: return "users";
    case kDeviceMenu: return "device-menu";
    case kRecordsMenu: return "records-menu";
    case kPdfsMenu: return "pdfs-menu";
    default: return "frame";
  }
}

// What choosing the item does.
enum class Does {
  kOpensDialog,     // a dialog of the title, drawn and active above the main window; it takes a key, Escape closes it
  kOpensDocument,   // a document window, whose bar the main window shows; Ctrl+W closes it
  kTogglesPane,     // the docked window goes, its check mark with it; chosen again, both come back
  kTogglesCheck,    // its check mark comes; chosen again, it goes
  kIsDisabled,      // greyed in this state: `why` says why
  kIsAbsent,        // not offered in this state: `why` says why
  kLeftOut,         // not chosen: `why` says why
  kLogsOut,         // the session ends: Log out is greyed then
  kResetsLayout,    // a docked window that was closed stands again
  kOpensHelp,       // the desktop's viewer shows the user guide; its own key closes it
  kAdministersUsers,  // the user administration: its tabs follow a click and a key, its Company page takes an edit
  kShowsPreselectedPage,  // the user administration's first page comes back
  kSetsChartTool,   // the chart's tool: the chart's own menu shows it checked then
  kChangesView,     // the document window shows another picture: the chart's curves, the list's rows selected
  kRefreshesList,   // a file put into the list's folder meanwhile is listed
  kOpensPreview,    // a print preview above the main window; Escape closes it
  kOpensRecentFile,  // the file opened last comes to the front again
  kOpensSelected,   // the list's selected file opens: a record in its window, a PDF in the desktop's viewer
  kSwitchesDocument,  // the document window behind comes to the front, and its bar with it
  kTogglesConnection,  // the device connects, or lets go of its connection: its menu offers the other then
  kClosesDocument,  // the active document window goes, and the main window's bar comes back
};

// What the item needs before it is chosen.
enum class Needs {
  kNothing,
  kLogIn,       // the item asks for a log-in with a right, which the administrator answers
  kLoggedIn,    // a session of the administrator
  kBackupOn,    // the backup switched on in the settings
  kBackupOff,   // the backup as a new profile has it, off
};

struct Item {
  unsigned frames;  // where it stands
  UINT menu;        // the menu resource it comes from
  UINT command;
  Does does;
  Needs needs = Needs::kNothing;
  // The dialog's title: a text of the bundle, or of the language's table.
  UINT title = 0;
  const char* Language::*named = nullptr;
  const char* why = "";
  unsigned walked = ~0u;  // where it is chosen, of `frames`
  // The key the dialog takes first, which changes what it shows: Tab moves
  // the focus; the desktop's file dialogs take a letter of a name. None
  // for a dialog without a control, which shows what it has and goes with
  // Escape.
  const char* probe = "Tab";
};

// Texts the walk finds windows by: the titles of the device wizard and of
// the change of a password.
constexpr UINT kNewDeviceTitle = 115;
constexpr UINT kChangePasswordTitle = 4601;
// The document popups that the edit popup of each document window ends
// with, and the commands of the archive and extras popups that open them.
constexpr UINT kRecordPopup = 147;
constexpr UINT kUserPopup = 148;
constexpr UINT kPdfListPopup = 161;
constexpr UINT kRecordListPopup = 192;
constexpr UINT kAuditTrailPopup = 196;
constexpr UINT kOpenRecords = 32835;
constexpr UINT kOpenPdfs = 32836;
constexpr UINT kOpenAuditTrail = 32829;
constexpr UINT kOpenUsers = 32825;
constexpr UINT kMessageWindow = 32779;
constexpr UINT kLogOut = 32890;
constexpr UINT kRecentFile = 57616;
constexpr UINT kConnect = 32772;
constexpr UINT kDisconnect = 32799;

// The menu resources and the popup of the bar each stands in: a section
// of the file popup, the edit popup's own or one of the document popups
// cascading from it, and so on.
struct Placement {
  UINT bar;    // the popup of the bar
  UINT below;  // the document popup cascading from the edit popup, else 0
};
Placement PlacementOf(UINT menu) {
  switch (menu) {
    case 147: case 148: case 151: case 161: case 192: case 196: return {155, menu};
    case 155: return {155, 0};
    case 156: return {156, 0};
    case 160: case 187: case 199: return {160, 0};
    case 154: case 182: case 183: case 191: case 200: case 207: case 210: return {154, 0};
    case 152: case 174: return {152, 0};
    case 153: return {153, 0};
    case 150: return {150, 0};
    default: return {159, 0};  // the file popup's sections
  }
}
// The document popup of the window a command opens.
UINT PopupOpenedBy(UINT command) {
  switch (command) {
    case kOpenRecords: return kRecordListPopup;
    case kOpenPdfs: return kPdfListPopup;
    case kOpenAuditTrail: return kAuditTrailPopup;
    case kOpenUsers: return kUserPopup;
    default: return 0;
  }
}

// The first key of the desktop's file dialogs: a letter of a name.
constexpr char kNameKey[] = "x";
// A dialog the walk knows by standing above the main window alone.
constexpr UINT kAnyTitle = ~0u;
constexpr const char* kNoField = "no text field has the focus";
constexpr const char* kSelectionsOwn = "the device window's own selection offers it";
constexpr const char* kNoFilter = "with no filter set it changes nothing to see";
constexpr const char* kNoCurveSelected = "they move the selection of a curve, which a click on one makes first";
constexpr const char* kUnchanged = "nothing was changed";

// Every item of the bars and context menus, in the order the walk chooses
// them within a frame. The items every bar shares (view, archive, extras,
// help) go the main window's way: they are chosen in the main window and
// in the record window, whose views see every command first, and found in
// their place in the other bars.
const std::vector<Item>& Items() {
  constexpr unsigned kShared = kMain | kRecord;
  static const std::vector<Item> items = {
      // The file popup: its own item, the file and printer sections by the
      // window's flags, the recent files, the log-out and the end.
      {kBars, 159, 57601, Does::kOpensDialog, Needs::kNothing, testing::kOpenTitle, nullptr, "", ~0u, kNameKey},
      {kMain, 171, 57602, Does::kIsDisabled, Needs::kNothing, 0, nullptr, "no document window is open"},
      {kRecord | kAuditTrail, 176, 32818, Does::kOpensDialog, Needs::kNothing, 0, nullptr, "", ~0u, kNameKey},
      {kUsers, 176, 32818, Does::kIsDisabled, Needs::kNothing, 0, nullptr, "the Company page is shown, not Users"},
      // The lists' own items act on the file that the walk of the list's
      // context menu chose before.
      {kLists | kListMenus, 194, 32847, Does::kOpensSelected},
      {kLists | kListMenus, 193, 32897, Does::kRefreshesList},
      {kLists | kListMenus, 195, 32846, Does::kOpensDialog, Needs::kNothing, kAnyTitle, nullptr, "", ~0u, kNameKey},
      {kDocuments, 173, 57603, Does::kIsDisabled, Needs::kNothing, 0, nullptr, kUnchanged},
      {kRecord | kAuditTrail, 149, 57607, Does::kOpensDialog, Needs::kNothing, 0, &Language::print_title},
      {kUsers, 149, 57607, Does::kIsDisabled, Needs::kNothing, 0, nullptr, "the Company page is shown, not Users"},
      {kRecord | kAuditTrail, 149, 57609, Does::kOpensPreview},
      {kUsers, 149, 57609, Does::kIsDisabled, Needs::kNothing, 0, nullptr, "the user administration has no preview"},
      {kBars & ~kAuditTrail, 172, 57606, Does::kOpensDialog, Needs::kNothing, 0, &Language::page_setup_title},
      {kBars, 170, kRecentFile, Does::kOpensRecentFile},
      {kBars, 169, 57665, Does::kLeftOut, Needs::kNothing, 0, nullptr,
       "it ends the program, which each case ends as a later start asks it to"},
      // The edit popup: no text field has the focus where the walk opens it.
      {kBars, 155, 57635, Does::kIsDisabled, Needs::kNothing, 0, nullptr, kNoField},
      {kBars, 155, 57634, Does::kIsDisabled, Needs::kNothing, 0, nullptr, kNoField},
      {kBars, 155, 57637, Does::kIsDisabled, Needs::kNothing, 0, nullptr, kNoField},
      // A context menu leaves out what it cannot do.
      {kListMenus, 155, 57635, Does::kIsAbsent, Needs::kNothing, 0, nullptr, kNoField},
      {kListMenus, 155, 57634, Does::kIsAbsent, Needs::kNothing, 0, nullptr, kNoField},
      {kListMenus, 155, 57637, Does::kIsAbsent, Needs::kNothing, 0, nullptr, kNoField},
      {kBars & ~kLists, 155, 57642, Does::kIsDisabled, Needs::kNothing, 0, nullptr, "no list has the focus"},
      {kLists | kListMenus, 155, 57642, Does::kChangesView, Needs::kNothing, 0, nullptr, "", kLists},
      // The document popups at the end of the edit popup.
      {kRecord, 147, 32818, Does::kOpensDialog, Needs::kNothing, 0, nullptr, "", ~0u, kNameKey},
      {kRecord, 147, 32784, Does::kSetsChartTool},
      {kRecord, 147, 32785, Does::kSetsChartTool},
      {kRecord, 147, 32786, Does::kSetsChartTool},
      {kRecord, 147, 32783, Does::kSetsChartTool},
      // A measurement stays the chart's tool until it ends.
      {kRecord, 147, 32812, Does::kSetsChartTool},
      {kRecord, 147, 32813, Does::kChangesView},
      {kRecord, 147, 32815, Does::kLeftOut, Needs::kNothing, 0, nullptr, kNoCurveSelected},
      {kRecord, 147, 32816, Does::kLeftOut, Needs::kNothing, 0, nullptr, kNoCurveSelected},
      {kRecord, 147, 32814, Does::kChangesView},
      {kRecord, 147, 32811, Does::kChangesView},
      {kRecord, 151, 32792, Does::kOpensDialog, Needs::kLogIn, testing::kReleaseTitle},
      {kUsers, kUserPopup, 32894, Does::kShowsPreselectedPage},
      {kUsers, kUserPopup, 32877, Does::kOpensDialog, Needs::kLogIn, testing::kUsersWizardTitle},
      {kUsers, kUserPopup, 32878, Does::kOpensDialog, Needs::kLogIn, testing::kUsersWizardTitle},
      {kPdfs | kPdfsMenu, kPdfListPopup, 32901, Does::kOpensDialog, Needs::kNothing, kAnyTitle},
      {kPdfs | kPdfsMenu, kPdfListPopup, 32849, Does::kLeftOut, Needs::kNothing, 0, nullptr, kNoFilter},
      {kPdfs | kPdfsMenu, kPdfListPopup, 32899, Does::kOpensDialog, Needs::kNothing, kAnyTitle},
      {kPdfs | kPdfsMenu, kPdfListPopup, 32898, Does::kOpensDialog, Needs::kNothing, kAnyTitle},
      {kRecords | kRecordsMenu, kRecordListPopup, 32901, Does::kOpensDialog, Needs::kNothing, kAnyTitle},
      {kRecords | kRecordsMenu, kRecordListPopup, 32849, Does::kLeftOut, Needs::kNothing, 0, nullptr, kNoFilter},
      {kRecords | kRecordsMenu, kRecordListPopup, 32899, Does::kOpensDialog, Needs::kNothing, kAnyTitle},
      {kRecords | kRecordsMenu, kRecordListPopup, 32898, Does::kOpensDialog, Needs::kNothing, kAnyTitle},
      {kAuditTrail, kAuditTrailPopup, 32818, Does::kOpensDialog, Needs::kNothing, 0, nullptr, "", ~0u, kNameKey},
      // The view popup.
      {kBars, 156, 32778, Does::kTogglesPane, Needs::kNothing, 0, nullptr, "", kShared},
      {kBars, 156, kMessageWindow, Does::kTogglesPane, Needs::kNothing, 0, nullptr, "", kShared},
      {kBars, 156, 32867, Does::kTogglesPane, Needs::kNothing, 0, nullptr, "", kShared},
      {kBars, 156, 32869, Does::kResetsLayout, Needs::kNothing, 0, nullptr, "", kShared},
      // The archive popup, the audit trail's section and the calendar's.
      {kBars, 160, kOpenRecords, Does::kOpensDocument, Needs::kNothing, 0, nullptr, "", kMain},
      {kBars, 160, kOpenPdfs, Does::kOpensDocument, Needs::kNothing, 0, nullptr, "", kMain},
      {kBars, 187, kOpenAuditTrail, Does::kOpensDocument, Needs::kNothing, 0, nullptr, "", kMain},
      {kBars, 199, 32832, Does::kIsAbsent, Needs::kNothing, 0, nullptr, "the calendar is off in a new profile"},
      // The extras popup and its sections.
      {kBars, 154, 32773, Does::kOpensDialog, Needs::kLogIn, kNewDeviceTitle, nullptr, "", kShared},
      {kBars, 182, 32774, Does::kOpensDialog, Needs::kLogIn, testing::kSettingsTitle, nullptr, "", kShared},
      {kBars, 154, kOpenUsers, Does::kAdministersUsers, Needs::kLoggedIn, 0, nullptr, "", kMain},
      {kBars, 183, 32824, Does::kIsAbsent, Needs::kNothing, 0, nullptr, "the build has no scripting engine"},
      {kBars, 191, 32844, Does::kIsAbsent, Needs::kBackupOff, 0, nullptr, "the backup is off in a new profile"},
      {kBars, 207, 32896, Does::kTogglesCheck, Needs::kNothing, 0, nullptr, "", kShared},
      {kBars, 200, 32892, Does::kOpensDialog, Needs::kLoggedIn, kChangePasswordTitle, nullptr, "", kShared},
      {kBars, 210, 41001, Does::kIsDisabled, Needs::kNothing, 0, nullptr,
       "no remote support address is set and no support tool installed"},
      // The window popup of the document windows.
      {kDocuments, 152, 32800, Does::kSwitchesDocument},
      {kDocuments, 152, 32801, Does::kSwitchesDocument},
      {kDocuments, 174, 32871, Does::kLeftOut, Needs::kNothing, 0, nullptr, "the focus it moves shows nowhere"},
      // The help popup.
      {kBars, 153, 57670, Does::kOpensHelp, Needs::kNothing, 0, nullptr, "", kMain},
      {kBars, 153, 57664, Does::kOpensDialog, Needs::kNothing, testing::kAboutTitle, nullptr,
       "its lines take clicks, no key", kShared, nullptr},
      // The devices popup stands only in the bars of the development profile.
      {kBars, 150, 32772, Does::kIsAbsent, Needs::kNothing, 0, nullptr, "the development menus are off"},
      {kBars, 150, 32799, Does::kIsAbsent, Needs::kNothing, 0, nullptr, "the development menus are off"},
      // The device tree's context menu: the devices popup without the
      // commands of the device window's own selection, then the edit
      // popup's items that the device window takes.
      {kDeviceMenu, 150, kConnect, Does::kTogglesConnection},
      {kDeviceMenu, 150, kDisconnect, Does::kTogglesConnection},
      {kDeviceMenu, 150, 32773, Does::kIsAbsent, Needs::kNothing, 0, nullptr, kSelectionsOwn},
      {kDeviceMenu, 150, 32798, Does::kIsAbsent, Needs::kNothing, 0, nullptr, kSelectionsOwn},
      {kDeviceMenu, 150, 32789, Does::kIsAbsent, Needs::kNothing, 0, nullptr, kSelectionsOwn},
      {kDeviceMenu, 150, 32860, Does::kIsAbsent, Needs::kNothing, 0, nullptr, kSelectionsOwn},
      {kDeviceMenu, 155, 57635, Does::kIsAbsent, Needs::kNothing, 0, nullptr, kNoField},
      {kDeviceMenu, 155, 57634, Does::kIsAbsent, Needs::kNothing, 0, nullptr, kNoField},
      {kDeviceMenu, 155, 57637, Does::kIsAbsent, Needs::kNothing, 0, nullptr, kNoField},
      {kDeviceMenu, 155, 57642, Does::kLeftOut, Needs::kNothing, 0, nullptr,
       "the one device stands chosen already by the click that opens the menu"},
      // Last: the session's end, the backup once it is on, the window's end.
      {kBars, 203, kLogOut, Does::kLogsOut, Needs::kLoggedIn},
      {kMain, 191, 32844, Does::kOpensDialog, Needs::kBackupOn, testing::kBackupTitle, nullptr, "", 0},
      {kDocuments & ~kAuditTrail, 171, 57602, Does::kClosesDocument},
  };
  return items;
}

class MenuWalk : public testing::UserWalk {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(UserWalk::SetUp());
    if (IsSkipped()) return;
    // A text field's caret that blinks would change what a window shows
    // without a key.
    fs::create_directories(root() / "config/gtk-3.0");
    std::ofstream(root() / "config/gtk-3.0/settings.ini") << "[Settings]\ngtk-cursor-blink = false\n";
    ASSERT_GE(atspi_init(), 0);
    accessible_ = true;
    // The keys of the items' letters beyond ASCII, as the language's
    // keyboard has them, before the program reads the keyboard.
    std::vector<KeySym> letters;
    for (const Item& item : Items())
      if (const char16_t letter = texts_.ItemLetter(item.menu, item.command); letter >= 0x80) letters.push_back(letter);
    ASSERT_TRUE(desktop_.AddKeysyms(letters));
  }

  // The item's label as its menu shows it: the recent files' placeholder
  // gives way to the file opened last.
  std::string Label(const Item& item) const {
    if (item.command == kRecentFile && file_opened_) return kFirstRecentFile;
    return texts_.ItemLabel(item.menu, item.command);
  }
  // The first of the recent files, whichever the walk opened last, as the
  // walk reads the menu's labels.
  static constexpr char kFirstRecentFile[] = "1 ...";
  static std::string Read(const std::string& label) {
    const bool recent = label.size() > 2 && label[0] >= '1' && label[0] <= '9' && label[1] == ' ';
    return recent ? kFirstRecentFile : label;
  }
  // The key as the typing tool names it: a letter of Latin-1 by the name
  // of its key symbol, which SetUp gave a key.
  std::string Key(const Item& item) const {
    if (item.command == kRecentFile && file_opened_) return "1";
    const char16_t letter = texts_.ItemLetter(item.menu, item.command);
    if (letter < 0x80) return std::string(1, static_cast<char>(letter));
    const char* name = XKeysymToString(letter);
    return name ? name : "";
  }
  // The titles of the bar's popup and of the document popup above the
  // item, as the bar shows them.
  std::vector<std::string> PathOf(const Item& item) const {
    if (in_context_) return {};
    const Placement placement = PlacementOf(item.menu);
    std::vector<std::string> path{texts_.TitleLabel(placement.bar)};
    if (placement.below) path.push_back(texts_.TitleLabel(placement.below));
    return path;
  }
  std::string KeysOf(const Item& item) const {
    const Placement placement = PlacementOf(item.menu);
    std::string keys = "alt+" + texts_.TitleKey(placement.bar);
    if (placement.below) keys += " " + texts_.TitleKey(placement.below);
    return keys;
  }
  std::string Name(const Item& item, unsigned frame) const {
    return std::string(FrameName(frame)) + " " + std::to_string(item.command) + " " + Label(item);
  }
  std::string Shot(const Item& item, unsigned frame, const char* step) const {
    return std::string("menu-") + FrameName(frame) + "-" + std::to_string(item.command) + "-" + step;
  }

  // The table's items that the frame offers now.
  std::vector<const Item*> ItemsOf(unsigned frame) const {
    std::vector<const Item*> found;
    for (const Item& item : Items())
      if ((item.frames & frame) && (item.needs != Needs::kBackupOn || backup_on_) &&
          (item.needs != Needs::kBackupOff || !backup_on_))
        found.push_back(&item);
    return found;
  }
  static std::string Line(const std::vector<std::string>& popups, const std::string& name) {
    std::string line;
    for (const std::string& popup : popups) line += popup + " > ";
    return line + name;
  }
  std::multiset<std::string> Expected(unsigned frame) const {
    std::multiset<std::string> expected;
    for (const Item* item : ItemsOf(frame))
      if (item->does != Does::kIsAbsent && item->does != Does::kTogglesConnection)
        expected.insert(Line(PathOf(*item), Label(*item)));
    return expected;
  }
  // An item that stands twice is found twice; the recent files count as
  // one.
  static std::multiset<std::string> Found(const std::vector<AccessibleMenuItem>& items) {
    std::multiset<std::string> found;
    for (const AccessibleMenuItem& item : items) {
      const std::string line = Line(item.popups, Read(item.name));
      if (Read(item.name) != kFirstRecentFile || found.count(line) == 0) found.insert(line);
    }
    return found;
  }
  static std::string Listed(const std::multiset<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += "  " + line + "\n";
    return text;
  }

  // The bar that the main window shows now, item by item.
  std::vector<AccessibleMenuItem> Bar(pid_t kelo) const {
    return testing::AccessibleMenuBar(kelo, texts_.Text(kelo::app::kStrAppShortName));
  }
  // Whether the bar ends its edit popup with that document popup, which
  // shows which document window is active; 0: the main window's own bar.
  bool BarOf(pid_t kelo, UINT document_popup) const {
    const std::string edit = texts_.TitleLabel(155);
    bool cascading = false, shown = false;
    for (const AccessibleMenuItem& item : Bar(kelo)) {
      if (item.popups.size() != 2 || item.popups[0] != edit) continue;
      cascading = true;
      shown = shown || (document_popup != 0 && item.popups[1] == texts_.TitleLabel(document_popup));
    }
    return document_popup == 0 ? !cascading : shown;
  }
  bool WaitBarOf(pid_t kelo, UINT document_popup) const {
    return WaitUntil([&] { return BarOf(kelo, document_popup) && MainWindowAlone(kelo); }, kStepBound);
  }

  // The bar holds the frame's items of the table, and no other; within
  // one popup each item has a key of its own, since of two items that
  // share one the key chooses neither.
  void ExpectBar(pid_t kelo, unsigned frame) {
    const std::multiset<std::string> expected = Expected(frame);
    std::multiset<std::string> found;
    if (in_context_) EXPECT_TRUE(OpenContextMenu(kelo));
    // The bar follows the active document once the toolkit has put it up.
    EXPECT_TRUE(WaitUntil([&] {
      found = Found(in_context_ ? testing::AccessibleContextMenu(kelo) : Bar(kelo));
      // Of connecting and letting go a device's menu offers what its state
      // allows: the walk takes them one after the other.
      for (const Item* item : ItemsOf(frame))
        if (item->does == Does::kTogglesConnection) found.erase(Label(*item));
      return found == expected;
    }, kStepBound / 3)) << FrameName(frame) << ": the menu holds\n" << Listed(found) << "where the table has\n"
                        << Listed(expected);
    if (in_context_) {
      Keep(desktop_.Root(), std::string("menu-") + FrameName(frame));
      EXPECT_TRUE(Press("Escape"));
    }
    std::map<std::string, std::set<std::string>> by_key;
    for (const Item* item : ItemsOf(frame))
      if (item->does != Does::kIsAbsent && item->does != Does::kIsDisabled)
        by_key[Line(PathOf(*item), Key(*item))].insert(Label(*item));
    for (const auto& [key, labels] : by_key)
      EXPECT_EQ(labels.size(), 1u) << FrameName(frame) << ": the key " << key << " marks " << labels.size()
                                   << " items";
  }

  // The item in the open popup, once `ready` holds of it or a while has
  // passed: the toolkit asks the window for the items' states as the popup
  // opens.
  AccessibleMenuItem ShownItem(pid_t kelo, const Item& item, const std::function<bool(const AccessibleMenuItem&)>& ready) {
    const std::vector<std::string> path = PathOf(item);
    const std::string label = Label(item);
    AccessibleMenuItem shown;
    WaitUntil([&] {
      for (const AccessibleMenuItem& entry : in_context_ ? testing::AccessibleContextMenu(kelo) : Bar(kelo))
        if (entry.popups == path && Read(entry.name) == label) {
          shown = entry;
          return !ready || ready(entry);
        }
      return false;
    }, kStepBound / 10);
    return shown;
  }

  // Opens the item's popup by the key of the bar's title (and of the
  // document popup's), reads the item's state there, then chooses it by its
  // key; greyed, or when only its state is wanted, the menu is closed again.
  // In a context menu: a right click on the list's first row opens it.
  AccessibleMenuItem Choose(pid_t kelo, const Item& item, bool choose = true,
                            const std::function<bool(const AccessibleMenuItem&)>& ready = {}) {
    if (in_context_) {
      EXPECT_TRUE(OpenContextMenu(kelo));
    } else {
      EXPECT_TRUE(Press(KeysOf(item)));
    }
    const AccessibleMenuItem shown = ShownItem(kelo, item, ready);
    if (choose && shown.sensitive) {
      EXPECT_TRUE(Press(Key(item)));
    } else {
      EXPECT_TRUE(Press(in_context_ || !PlacementOf(item.menu).below ? "Escape Escape" : "Escape Escape Escape"));
    }
    return shown;
  }
  // Whether the context menu offers the item now.
  bool Offered(pid_t kelo, const Item& item) {
    return Choose(kelo, item, false, [](const AccessibleMenuItem& entry) { return entry.sensitive; }).sensitive;
  }
  // The first row of the context menu's list chosen with a click, then its
  // context menu with a click of the right button. The first clicks into a
  // window that does not have the keyboard yet may only give it the
  // keyboard: the user clicks once more.
  bool OpenContextMenu(pid_t kelo) const {
    for (int attempt = 0; attempt < 3; ++attempt) {
      if (!ClickFirstRow(kelo, 1) || !ClickFirstRow(kelo, 3)) return false;
      if (WaitUntil([&] { return !testing::AccessibleContextMenu(kelo).empty(); }, kStepBound / 6)) return true;
    }
    return false;
  }
  bool ClickFirstRow(pid_t kelo, int button) const {
    const wxPoint row = context_ == kDeviceMenu ? kFirstDeviceRow
                                                : wxPoint(DocumentArea(kelo).x + 60, kFirstListRow);
    return kelo::sys::testing::RunCommand("xdotool mousemove --window " + std::to_string(MainWindow(kelo)) + " " +
                                          std::to_string(row.x) + " " + std::to_string(row.y) + " click " +
                                          std::to_string(button))
               .status == 0;
  }
  // The first row of a document window's list, below its header, and of
  // the device window's, in the main window.
  static constexpr int kFirstListRow = 134;
  static inline const wxPoint kFirstDeviceRow{60, 620};
  const Item& ItemOf(UINT menu, UINT command) const {
    for (const Item& item : Items())
      if (item.menu == menu && item.command == command) return item;
    ADD_FAILURE() << "no item " << command << " of menu " << menu;
    return Items().front();
  }

  // The document area of the main window: right of the documents window,
  // above the docked windows at the bottom.
  wxRect DocumentArea(pid_t kelo) const {
    const wxSize size = SizeOf(desktop_, MainWindow(kelo));
    return wxRect(240, 130, std::max(1, size.x - 260), std::max(1, size.y / 2 - 140));
  }

  // The dialog of that title stands active above the main window, drawn;
  // a key moves the focus within it; Escape closes it.
  void ExpectDialog(pid_t kelo, const std::string& title, const char* probe, const std::string& name,
                    const std::string& shot) {
    Window dialog = 0;
    ASSERT_TRUE(WaitUntil([&] {
      dialog = title.empty() ? desktop_.DialogOnTop(kelo) : DialogTitled(kelo, title);
      return dialog != 0 && desktop_.Active() == dialog && Drawn(dialog);
    }, kStepBound)) << name << ": no active dialog \"" << title << "\" above the main window\n" << Describe(kelo);
    Keep(dialog, shot);
    // A key that comes while the dialog is still being given the keyboard
    // is lost: the user presses it once more.
    if (probe) {
      bool taken = false;
      for (int press = 0; press < 3 && !taken; ++press) {
        const wxImage before = desktop_.Capture(dialog);
        taken = Press(probe) && desktop_.WaitChanged(dialog, before, wxRect(before.GetSize()), kStepBound / 4);
      }
      EXPECT_TRUE(taken) << name << ": the dialog takes no key";
    }
    // An in-place editor that the key opened takes the first Escape.
    bool closed = false;
    for (int escape = 0; escape < 2 && !closed; ++escape)
      closed = Press("Escape") && WaitUntil([&] { return MainWindowAlone(kelo); }, kStepBound / 4);
    ASSERT_TRUE(closed) << name << ": Escape leaves\n" << Describe(kelo);
  }

  // The log-in the item asks for: the first one of the profile changes the
  // temporary password.
  void AnswerLogIn(pid_t kelo, const std::string& shot) {
    if (logged_in_) return;
    if (!password_changed_) {
      ASSERT_NO_FATAL_FAILURE(LogInChangingThePassword(kelo, shot));
      password_changed_ = true;
    } else {
      ASSERT_NO_FATAL_FAILURE(AnswerWithKey(kelo, texts_.Text(testing::kLogInTitle), "Return", shot + "-log-in"));
      ASSERT_NO_FATAL_FAILURE(AnswerForm(kelo, {testing::kOwnPassword}, shot + "-password"));
    }
    logged_in_ = true;
  }
  void LogInForTheSettings(pid_t kelo, const std::string& step) override { AnswerLogIn(kelo, step); }
  // A session of the administrator, begun as a user begins it: Extras,
  // Options... asks for the log-in; the settings are left with Escape.
  void EnsureLoggedIn(pid_t kelo) {
    if (logged_in_) return;
    Choose(kelo, ItemOf(182, 32774));
    ASSERT_NO_FATAL_FAILURE(AnswerLogIn(kelo, "menu-log-in"));
    Window settings = 0;
    ASSERT_TRUE(WaitUntil([&] {
      return (settings = DialogTitled(kelo, texts_.Text(testing::kSettingsTitle))) != 0 &&
             desktop_.Active() == settings;
    }, kStepBound)) << Describe(kelo);
    ASSERT_TRUE(Press("Escape"));
    ASSERT_TRUE(WaitMainWindowAlone(kelo)) << Describe(kelo);
  }

  std::string TitleOf(const Item& item) const {
    if (item.title == kAnyTitle) return "";
    if (item.named) return GetParam().*item.named;
    if (item.title) return texts_.Text(item.title);
    // The save dialog of a PDF names the PDF documents' file type.
    return texts_.Field(testing::kPdfTemplate, 1);
  }

  // Opens a document window by its command in the main window's bar.
  void OpenDocument(pid_t kelo, UINT menu, UINT command) {
    Choose(kelo, ItemOf(menu, command));
    ASSERT_TRUE(WaitBarOf(kelo, PopupOpenedBy(command))) << command << ": no document window\n" << Describe(kelo);
  }

  // Walks the frame's items that are chosen there, in the table's order.
  void WalkBar(pid_t kelo, unsigned frame) {
    in_context_ = (frame & (kDeviceMenu | kListMenus)) != 0;
    context_ = in_context_ ? frame : 0;
    ASSERT_NO_FATAL_FAILURE(ExpectBar(kelo, frame));
    for (const Item* item : ItemsOf(frame)) {
      if ((item->walked & frame) == 0) continue;
      SCOPED_TRACE(Name(*item, frame));
      ASSERT_NO_FATAL_FAILURE(WalkItem(kelo, *item, frame));
    }
    in_context_ = false;
  }

  void WalkItem(pid_t kelo, const Item& item, unsigned frame) {
    const std::string name = Name(item, frame);
    if (item.needs == Needs::kLoggedIn) ASSERT_NO_FATAL_FAILURE(EnsureLoggedIn(kelo));
    if (item.needs == Needs::kBackupOn && !backup_on_) ADD_FAILURE() << name << ": the backup is not on";
    const wxImage before = desktop_.Capture(MainWindow(kelo));
    switch (item.does) {
      case Does::kLeftOut:
      case Does::kIsAbsent:
        return;
      case Does::kIsDisabled: {
        const AccessibleMenuItem shown =
            Choose(kelo, item, false, [](const AccessibleMenuItem& entry) { return !entry.sensitive; });
        EXPECT_FALSE(shown.sensitive) << name << ": offered, though " << item.why;
        break;
      }
      case Does::kOpensDialog: {
        ASSERT_TRUE(Choose(kelo, item).sensitive) << name << ": greyed";
        if (item.needs == Needs::kLogIn) ASSERT_NO_FATAL_FAILURE(AnswerLogIn(kelo, Shot(item, frame, "log-in")));
        ASSERT_NO_FATAL_FAILURE(ExpectDialog(kelo, TitleOf(item), item.probe, name, Shot(item, frame, "dialog")));
        break;
      }
      case Does::kTogglesPane:
      case Does::kTogglesCheck: {
        const bool was = Choose(kelo, item).checked;
        if (item.does == Does::kTogglesPane) {
          EXPECT_TRUE(was) << name << ": the docked window stands without a check mark";
          EXPECT_TRUE(WaitChanged(MainWindow(kelo), before, wxRect(before.GetSize()))) << name << ": nothing goes";
        }
        Keep(MainWindow(kelo), Shot(item, frame, "toggled"));
        const bool now = Choose(kelo, item, true, [&](const AccessibleMenuItem& entry) {
          return entry.checked != was;
        }).checked;
        EXPECT_NE(now, was) << name << ": the check mark stays";
        const bool back = Choose(kelo, item, false, [&](const AccessibleMenuItem& entry) {
          return entry.checked == was;
        }).checked;
        EXPECT_EQ(back, was) << name << ": chosen twice, the check mark differs";
        break;
      }
      case Does::kLogsOut: {
        ASSERT_TRUE(Choose(kelo, item).sensitive) << name << ": greyed in a session";
        const AccessibleMenuItem after =
            Choose(kelo, item, false, [](const AccessibleMenuItem& entry) { return !entry.sensitive; });
        EXPECT_FALSE(after.sensitive) << name << ": the session goes on";
        logged_in_ = false;
        break;
      }
      case Does::kResetsLayout: {
        const Item& messages = ItemOf(156, kMessageWindow);
        Choose(kelo, messages);
        ASSERT_FALSE(Choose(kelo, messages, false, [](const AccessibleMenuItem& entry) {
          return !entry.checked;
        }).checked) << name << ": the message window stays";
        Choose(kelo, item);
        EXPECT_TRUE(Choose(kelo, messages, false, [](const AccessibleMenuItem& entry) {
          return entry.checked;
        }).checked) << name << ": the message window stays closed";
        Keep(MainWindow(kelo), Shot(item, frame, "reset"));
        break;
      }
      case Does::kOpensHelp:
        Choose(kelo, item);
        ASSERT_NO_FATAL_FAILURE(ExpectViewer(kelo, "kelo.pdf", name, Shot(item, frame, "viewer")));
        break;
      case Does::kOpensDocument: {
        ASSERT_NO_FATAL_FAILURE(OpenDocument(kelo, item.menu, item.command));
        Keep(MainWindow(kelo), Shot(item, frame, "document"));
        ASSERT_TRUE(Press("ctrl+w"));
        ASSERT_TRUE(WaitBarOf(kelo, 0)) << name << ": Ctrl+W leaves the document window\n" << Describe(kelo);
        break;
      }
      case Does::kAdministersUsers:
        ASSERT_NO_FATAL_FAILURE(AdministerUsers(kelo, item, frame));
        break;
      case Does::kShowsPreselectedPage: {
        ASSERT_NO_FATAL_FAILURE(ClickTab(kelo, 2));
        const wxImage groups = desktop_.Capture(MainWindow(kelo));
        Choose(kelo, item);
        EXPECT_TRUE(WaitChanged(MainWindow(kelo), groups, DocumentArea(kelo))) << name << ": the page stays";
        Keep(MainWindow(kelo), Shot(item, frame, "page"));
        break;
      }
      case Does::kSetsChartTool: {
        Choose(kelo, item);
        // The chart's own menu, at a right click into it, shows its tool.
        const wxRect chart = DocumentArea(kelo);
        ASSERT_TRUE(RightClickAt(MainWindow(kelo), wxPoint(chart.x + chart.width / 2, chart.y + chart.height / 2)));
        std::vector<AccessibleMenuItem> menu;
        const std::string label = Label(item);
        EXPECT_TRUE(WaitUntil([&] {
          menu = testing::AccessibleContextMenu(kelo);
          return std::any_of(menu.begin(), menu.end(), [&](const AccessibleMenuItem& entry) {
            return entry.name == label && entry.checked;
          });
        }, kStepBound / 3)) << name << ": the chart's menu does not check it";
        Keep(desktop_.Root(), Shot(item, frame, "chart-menu"));
        ASSERT_TRUE(Press("Escape"));
        break;
      }
      case Does::kChangesView:
        Choose(kelo, item);
        EXPECT_TRUE(WaitChanged(MainWindow(kelo), before, DocumentArea(kelo))) << name << ": the chart stays";
        Keep(MainWindow(kelo), Shot(item, frame, "chart"));
        break;
      case Does::kRefreshesList:
        ASSERT_NO_FATAL_FAILURE(PutIntoListedFolder(frame));
        Choose(kelo, item);
        EXPECT_TRUE(WaitChanged(MainWindow(kelo), before, DocumentArea(kelo))) << name << ": the list stays";
        Keep(MainWindow(kelo), Shot(item, frame, "list"));
        break;
      case Does::kOpensPreview: {
        Choose(kelo, item);
        Window preview = 0;
        ASSERT_TRUE(WaitUntil([&] { return (preview = desktop_.DialogOnTop(kelo)) != 0 && Drawn(preview); },
                              kStepBound)) << name << ": no preview above the main window\n" << Describe(kelo);
        Keep(preview, Shot(item, frame, "preview"));
        ASSERT_TRUE(Press("Escape"));
        ASSERT_TRUE(WaitMainWindowAlone(kelo)) << name << ": Escape leaves\n" << Describe(kelo);
        break;
      }
      case Does::kOpensSelected:
        Choose(kelo, item);
        if (frame & (kPdfs | kPdfsMenu)) {
          ASSERT_NO_FATAL_FAILURE(ExpectViewer(kelo, "", name, Shot(item, frame, "viewer")));
        } else {
          ASSERT_TRUE(WaitUntil([&] { return BarOf(kelo, kRecordPopup) && RecordShown(kelo); }, kStepBound))
              << name << ": no record window\n" << Describe(kelo);
          file_opened_ = true;
          Keep(MainWindow(kelo), Shot(item, frame, "record"));
          ASSERT_NO_FATAL_FAILURE(CloseTheRecord(kelo, name));
        }
        break;
      case Does::kOpensRecentFile:
        // Before any file was opened the placeholder stands greyed.
        if (!file_opened_) {
          EXPECT_FALSE(Choose(kelo, item, false, [](const AccessibleMenuItem& entry) { return !entry.sensitive; })
                           .sensitive) << name << ": offered, though no file was opened yet";
          break;
        }
        Choose(kelo, item);
        EXPECT_TRUE(WaitUntil([&] { return BarOf(kelo, kRecordPopup) && RecordShown(kelo); }, kStepBound))
            << name << ": the record is not shown\n" << Describe(kelo) << "\n" << Log()
            << kelo::sys::testing::RunCommand("grep -rA5 'Recent File' " + (root() / "registry").string()).output;
        Keep(MainWindow(kelo), Shot(item, frame, "recent"));
        if (frame != kRecord) ASSERT_NO_FATAL_FAILURE(CloseTheRecord(kelo, name));
        break;
      case Does::kSwitchesDocument: {
        Choose(kelo, item);
        EXPECT_TRUE(WaitUntil([&] { return !BarOf(kelo, frame_popup_); }, kStepBound))
            << name << ": the document window stays in front";
        Keep(MainWindow(kelo), Shot(item, frame, "switched"));
        ASSERT_TRUE(Press("ctrl+F6"));
        ASSERT_TRUE(WaitBarOf(kelo, frame_popup_)) << name << ": Ctrl+F6 does not come back\n" << Describe(kelo);
        break;
      }
      case Does::kTogglesConnection: {
        const Item& other = ItemOf(150, item.command == kConnect ? kDisconnect : kConnect);
        // Connect goes first: a device that is connected already lets go
        // of it before.
        if (item.command == kConnect && !Offered(kelo, item)) Choose(kelo, other);
        ASSERT_TRUE(WaitUntil([&] { return Offered(kelo, item); }, kStepBound)) << name << ": not offered";
        Choose(kelo, item);
        EXPECT_TRUE(WaitUntil([&] { return Offered(kelo, other); }, kStepBound))
            << name << ": the menu does not offer " << Label(other) << " then";
        break;
      }
      case Does::kClosesDocument:
        Choose(kelo, item);
        EXPECT_TRUE(WaitUntil([&] { return !BarOf(kelo, frame_popup_); }, kStepBound))
            << name << ": the document window stays";
        break;
    }
    ASSERT_TRUE(WaitMainWindowAlone(kelo)) << name << "\n" << Describe(kelo);
  }

  // The desktop's viewer shows the PDF, active, its window named by the
  // file (or by the title a PDF of the program carries, for which any
  // window of another program counts); its own key closes it.
  void ExpectViewer(pid_t kelo, const std::string& file, const std::string& name, const std::string& shot) {
    const auto foreign = [&] {
      const std::vector<Window> own = desktop_.Of(kelo);
      const Window active = desktop_.Active();
      return active != 0 && std::find(own.begin(), own.end(), active) == own.end() ? active : 0;
    };
    Window viewer = 0;
    std::string title;
    // A page of the program's shows little of the dark text that tells a
    // window of the guide's drawn: that viewer shows its own pixels.
    ASSERT_TRUE(WaitUntil([&] {
      viewer = file.empty() ? foreign() : WindowNaming(kelo, file, &title);
      return viewer != 0 && desktop_.Active() == viewer &&
             (file.empty() ? desktop_.ShowsItsOwn(viewer, desktop_.Capture(viewer)) : Drawn(viewer));
    }, kStepBound)) << name << ": no viewer of " << (file.empty() ? "the PDF" : file) << "\n" << Describe(kelo);
    Keep(viewer, shot);
    ASSERT_TRUE(Press("q"));
    ASSERT_TRUE(WaitUntil([&] { return (file.empty() ? foreign() : WindowNaming(kelo, file, &title)) == 0; },
                          kStepBound)) << title;
  }

  // The device wizard, open, answered as the README says: the maker and the
  // model of the demonstration device, a serial number, the connection to
  // the files of a folder.
  void AddTheDemonstrationDevice(pid_t kelo, const fs::path& folder) {
    Window wizard = 0;
    ASSERT_TRUE(WaitUntil([&] { return (wizard = DialogTitled(kelo, texts_.Text(kNewDeviceTitle))) != 0; },
                          kStepBound)) << Describe(kelo);
    fs::create_directories(folder);
    struct Page {
      const char* chosen;  // typed into the page's list once a click gave it the keyboard
      int row;             // of the page's property rows, the one typed into
      std::string typed;
    };
    for (const Page& page : std::vector<Page>{{nullptr, -1, ""},
                                              {"Quorvane", -1, ""},
                                              {"Demo Generic", -1, ""},
                                              {nullptr, 4, "SN-1"},
                                              {GetParam().file_connection, -1, ""},
                                              {nullptr, 2, folder.string()}}) {
      if (page.chosen) {
        ASSERT_TRUE(testing::ClickAt(wizard, kWizardList));
        ASSERT_TRUE(testing::Type(page.chosen));
      }
      if (page.row >= 0) ASSERT_TRUE(TypeIntoRow(wizard, wxPoint(280, 111 + 18 * page.row), page.typed));
      ASSERT_NO_FATAL_FAILURE(NextPage(wizard, "menu-device-page"));
    }
    // Finish, in the place of Next.
    ASSERT_TRUE(ClickFootButton(wizard, testing::Places::kPageButtons, 1));
    ASSERT_TRUE(WaitMainWindowAlone(kelo)) << "the wizard stays\n" << Describe(kelo);
  }
  // The list of a wizard's page of choices.
  static inline const wxPoint kWizardList{100, 124};

  // Whether a stream of the user file holds the text in UTF-16, as its
  // property sets keep texts; python3-olefile reads it.
  bool UserFileHolds(const std::string& text) const {
    const std::string script =
        "import olefile,sys\n"
        "f=olefile.OleFileIO(sys.argv[1]); t=sys.argv[2].encode(\"utf-16-le\")\n"
        "print(any(t in f.openstream(e).read() for e in f.listdir()))\n";
    return kelo::sys::testing::RunCommand("/usr/bin/python3 -c " + kelo::sys::testing::Quoted(script) + " " +
                                          kelo::sys::testing::Quoted(DataFolder() / "Kelo.vus") + " " +
                                          kelo::sys::testing::Quoted(text))
               .output.find("True") == 0;
  }

  bool RightClickAt(Window window, wxPoint at) const {
    return kelo::sys::testing::RunCommand("xdotool mousemove --window " + std::to_string(window) + " " +
                                          std::to_string(at.x) + " " + std::to_string(at.y) + " click 3")
               .status == 0;
  }
  // A click on the user administration's tab of that place, counted from 0.
  void ClickTab(pid_t kelo, std::size_t tab) {
    std::vector<testing::AccessiblePlace> tabs;
    ASSERT_TRUE(WaitUntil([&] { return (tabs = testing::AccessiblePlaces(kelo, ATSPI_ROLE_PAGE_TAB)).size() > tab; },
                          kStepBound)) << "no tab " << tab;
    const testing::AccessiblePlace& place = tabs[tab];
    const wxImage before = desktop_.Capture(MainWindow(kelo));
    ASSERT_EQ(kelo::sys::testing::RunCommand("xdotool mousemove " + std::to_string(place.x + place.width / 2) + " " +
                                             std::to_string(place.y + place.height / 2) + " click 1")
                  .status,
              0);
    EXPECT_TRUE(WaitChanged(MainWindow(kelo), before, DocumentArea(kelo))) << place.name << ": the tab stays";
  }

  // Extras, User administration: the window of the user file, its tabs
  // switched by a click and by the toolkit's key, and a street typed into
  // the Company page, which the user file then holds.
  void AdministerUsers(pid_t kelo, const Item& item, unsigned frame) {
    ASSERT_NO_FATAL_FAILURE(OpenDocument(kelo, item.menu, item.command));
    Keep(MainWindow(kelo), Shot(item, frame, "company"));
    ASSERT_NO_FATAL_FAILURE(ClickTab(kelo, 1));
    Keep(MainWindow(kelo), Shot(item, frame, "users"));
    const wxImage users = desktop_.Capture(MainWindow(kelo));
    ASSERT_TRUE(Press("ctrl+Next"));
    EXPECT_TRUE(WaitChanged(MainWindow(kelo), users, DocumentArea(kelo))) << "Ctrl+PgDn leaves the Users tab";
    Keep(MainWindow(kelo), Shot(item, frame, "groups"));
    ASSERT_NO_FATAL_FAILURE(ClickTab(kelo, 0));
    ASSERT_TRUE(TypeIntoRow(MainWindow(kelo), CompanyRow(kelo, kStreetRow), kStreet))
        << "the Company page takes no street\n" << Describe(kelo);
    Keep(MainWindow(kelo), Shot(item, frame, "street"));
    ASSERT_TRUE(Press("ctrl+w"));
    ASSERT_TRUE(WaitBarOf(kelo, 0)) << "Ctrl+W leaves the user administration\n" << Describe(kelo);
    // Its window logs the user out as it closes.
    logged_in_ = false;
    street_typed_ = true;
  }
  // The value of a row of the Company page, in the main window.
  wxPoint CompanyRow(pid_t kelo, int row) const {
    const wxRect area = DocumentArea(kelo);
    return wxPoint(area.x + area.width / 2, 162 + 18 * row);
  }
  static constexpr int kStreetRow = 1;
  static constexpr char kStreet[] = "Lindenweg 4";

  // A file of the list's kind put into its folder.
  // The lists show the records folder: the records below it and the PDF
  // documents, which the PDF list knows by the record's properties that
  // the program writes into them (a PDF of the list's own tests stands in
  // for one).
  void PutIntoListedFolder(unsigned frame) {
    const fs::path folder = DataFolder() / "Records";
    fs::create_directories(folder);
    if (frame & (kPdfs | kPdfsMenu)) {
      const std::string name = "walk-" + std::to_string(put_++) + ".pdf";
      fs::copy_file(fs::path(KELO_SOURCE_DIR) / "views/file_list/core/tests/fuzz/corpus_pdf/record_properties.pdf",
                    folder / name, fs::copy_options::overwrite_existing);
      return;
    }
    const std::vector<fs::path> records = DemoRecords();
    ASSERT_FALSE(records.empty());
    // Each a file of its own, named as the program names a record.
    const std::string name = put_++ == 0 ? records.front().filename().string()
                                         : records.front().stem().string() + "-" + std::to_string(put_) + ".vsf";
    fs::copy_file(records.front(), folder / name, fs::copy_options::overwrite_existing);
  }
  // A file of the list's kind in the empty list's first row, for its
  // context menu: F5 lists it.
  void ListAFile(pid_t kelo, unsigned frame) {
    ASSERT_NO_FATAL_FAILURE(PutIntoListedFolder(frame));
    const wxImage empty = desktop_.Capture(MainWindow(kelo));
    ASSERT_TRUE(Press("F5"));
    ASSERT_TRUE(WaitChanged(MainWindow(kelo), empty, DocumentArea(kelo))) << "F5 lists nothing";
  }

  // Ctrl+W closes the record window that an item opened over the frame's
  // window; of the two windows behind it Ctrl+F6 brings the frame's to the
  // front again.
  void CloseTheRecord(pid_t kelo, const std::string& name) {
    ASSERT_TRUE(Press("ctrl+w"));
    ASSERT_TRUE(WaitUntil([&] { return !BarOf(kelo, kRecordPopup) && MainWindowAlone(kelo); }, kStepBound))
        << name << ": Ctrl+W leaves the record\n" << Describe(kelo);
    if (!BarOf(kelo, frame_popup_)) ASSERT_TRUE(Press("ctrl+F6"));
    ASSERT_TRUE(WaitBarOf(kelo, frame_popup_)) << name << ": the frame's window stays behind\n" << Describe(kelo);
  }

  // Walks the bar of the document window in front, whose edit popup ends
  // with that document popup; a list's context menu first, on a file it
  // lists then.
  void WalkDocument(pid_t kelo, unsigned frame, UINT popup, unsigned context = 0) {
    frame_popup_ = popup;
    ASSERT_TRUE(WaitBarOf(kelo, popup)) << FrameName(frame) << " is not in front\n" << Describe(kelo);
    if (context != 0) {
      ASSERT_NO_FATAL_FAILURE(ListAFile(kelo, context));
      ASSERT_NO_FATAL_FAILURE(WalkBar(kelo, context));
    }
    ASSERT_NO_FATAL_FAILURE(WalkBar(kelo, frame));
  }

  // Every window of the walk was laid out whole, none missing.
  void EndWalk(pid_t kelo) {
    EndProgram(kelo);
    EXPECT_EQ(testing::SqueezedWidgets(Log()) + testing::MissingWidgets(Log()), "");
  }

  bool in_context_ = false;  // the items walked now are a context menu's
  unsigned context_ = 0;     // which one
  bool logged_in_ = false;
  bool password_changed_ = false;
  bool backup_on_ = false;
  bool street_typed_ = false;
  bool file_opened_ = false;  // the recent files list one
  UINT frame_popup_ = 0;     // the document popup of the frame walked now
  std::size_t put_ = 0;
};

// The main window's bar, with no document window open. The street typed
// into the user administration's Company page is the company's in the
// user file then.
TEST_P(MenuWalk, TheMainWindowsBar) {
  const pid_t kelo = Restart();
  ASSERT_NO_FATAL_FAILURE(WalkBar(kelo, kMain));
  // The backup's section comes once the settings have turned it on.
  ASSERT_NO_FATAL_FAILURE(SwitchTheBackupOn(kelo, "menu-backup"));
  backup_on_ = true;
  ASSERT_NO_FATAL_FAILURE(ExpectBar(kelo, kMain));
  ASSERT_NO_FATAL_FAILURE(WalkItem(kelo, ItemOf(191, 32844), kMain));
  EndWalk(kelo);
  ASSERT_TRUE(street_typed_);
  EXPECT_TRUE(UserFileHolds(kStreet)) << "the user file keeps no street " << kStreet;
}

// A record's window, opened through File, Open..., the audit trail's
// window behind it.
TEST_P(MenuWalk, TheRecordWindowsBar) {
  const std::vector<fs::path> records = DemoRecords();
  ASSERT_FALSE(records.empty());
  const pid_t kelo = Restart();
  ASSERT_NO_FATAL_FAILURE(OpenDocument(kelo, 187, kOpenAuditTrail));
  ASSERT_NO_FATAL_FAILURE(OpenRecord(kelo, records.front()));
  file_opened_ = true;
  ASSERT_NO_FATAL_FAILURE(WalkDocument(kelo, kRecord, kRecordPopup));
  EndWalk(kelo);
}

// The lists of records and of PDF documents, each in front of the other.
TEST_P(MenuWalk, TheListWindowsBars) {
  const pid_t kelo = Restart();
  ASSERT_NO_FATAL_FAILURE(OpenDocument(kelo, 160, kOpenPdfs));
  ASSERT_NO_FATAL_FAILURE(OpenDocument(kelo, 160, kOpenRecords));
  ASSERT_NO_FATAL_FAILURE(WalkDocument(kelo, kRecords, kRecordListPopup, kRecordsMenu));
  // Closed, the list of records leaves the PDF list in front; opened again
  // it stands behind.
  ASSERT_NO_FATAL_FAILURE(OpenDocument(kelo, 160, kOpenRecords));
  ASSERT_TRUE(Press("ctrl+F6"));
  ASSERT_NO_FATAL_FAILURE(WalkDocument(kelo, kPdfs, kPdfListPopup, kPdfsMenu));
  EndWalk(kelo);
}

// The audit trail's window and the user administration's, each in front
// of the other.
TEST_P(MenuWalk, TheAuditTrailAndUserAdministrationBars) {
  const pid_t kelo = Restart();
  ASSERT_NO_FATAL_FAILURE(OpenDocument(kelo, 154, kOpenUsers));
  ASSERT_NO_FATAL_FAILURE(OpenDocument(kelo, 187, kOpenAuditTrail));
  ASSERT_NO_FATAL_FAILURE(WalkDocument(kelo, kAuditTrail, kAuditTrailPopup));
  // The audit trail's file popup offers no Close; its key closes it.
  ASSERT_TRUE(Press("ctrl+w"));
  ASSERT_TRUE(WaitBarOf(kelo, kUserPopup)) << "Ctrl+W leaves the audit trail\n" << Describe(kelo);
  ASSERT_NO_FATAL_FAILURE(OpenDocument(kelo, 187, kOpenAuditTrail));
  ASSERT_NO_FATAL_FAILURE(OpenDocument(kelo, 154, kOpenUsers));
  ASSERT_NO_FATAL_FAILURE(WalkDocument(kelo, kUsers, kUserPopup));
  EndWalk(kelo);
}

// The device window's context menu, on the demonstration device that
// Extras, Add device... files as the README says, connected to a folder of
// its cycles.
TEST_P(MenuWalk, TheDeviceWindowsContextMenu) {
  const pid_t kelo = Restart();
  const Item& add = ItemOf(154, 32773);
  Choose(kelo, add);
  ASSERT_NO_FATAL_FAILURE(AnswerLogIn(kelo, "menu-device-log-in"));
  ASSERT_NO_FATAL_FAILURE(AddTheDemonstrationDevice(kelo, root() / "cycles"));
  Keep(MainWindow(kelo), "menu-device-added");
  ASSERT_NO_FATAL_FAILURE(WalkBar(kelo, kDeviceMenu));
  EndWalk(kelo);
}

INSTANTIATE_TEST_SUITE_P(, MenuWalk, ::testing::ValuesIn(testing::kWalkLanguages), testing::CaseName);

}  // namespace
}  // namespace kelo::main
