// A program of its own on the dialog kit and the application core alone,
// as a companion program is built: it loads none of kelo's windows, and a
// settings sheet of two pages shows, takes what is typed and applies it on
// OK; a sheet of German captions shows each of them whole. Writes the
// screenshots "kit-sheet" and "kit-sheet-german" into the build tree.
#include <gtest/gtest.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/weakref.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "kits/dialog_kit/dialog_ids.h"
#include "kits/dialog_kit/property_page_complex.h"
#include "kits/dialog_kit/property_sheet_dynamic.h"
#include "kits/dialog_kit/window_styles.h"
#include "platform/ui/testing/gui_test_support.h"

namespace {

using namespace kelo::dialogs;
using kelo::ui::testing::Screenshot;
using kelo::ui::testing::Settle;
using kelo::ui::testing::WaitUntil;

constexpr int kIdName = 1001;

// The shared libraries this process has loaded whose name holds `part`.
std::vector<std::string> LoadedLibraries(const std::string& part) {
  std::ifstream maps("/proc/self/maps");
  std::vector<std::string> found;
  for (std::string line; std::getline(maps, line);) {
    const std::string::size_type slash = line.rfind('/');
    if (slash == std::string::npos) continue;
    const std::string name = line.substr(slash + 1);
    if (name.find(part) != std::string::npos && (found.empty() || found.back() != name)) found.push_back(name);
  }
  return found;
}

// A page of one name field that keeps what OK applies.
class CNamePage : public CPropertyPageComplex {
 public:
  CNamePage(const char* group, const char* title, std::string* applied) : applied_(applied) {
    SetText(kTextGroup, group);
    SetText(kTextTitle, title);
    SetText(kTextHeaderTitle, title);
    SetText(kTextHeaderLine, "The name the labels are printed with.");
  }

  bool OnApply() override {
    if (auto* name = GetControlAs<wxTextCtrl>(kIdName)) *applied_ = name->GetValue().ToStdString();
    return CPropertyPageComplex::OnApply();
  }

 protected:
  void BuildContent(CControlDefinitions& list, int width, int) override {
    list.Add("", WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0, 0, width, 14, kIdName, kClassEdit);
  }

 private:
  std::string* applied_;
};

class CKitSheet : public CPropertySheetDynamic {
 public:
  CKitSheet() {
    SetSheetCaption("Label printing");
    SetTreeViewMode(true);
  }
  std::string applied_station, applied_printer;

 protected:
  void CreatePages() override {
    AddPage(std::make_unique<CNamePage>("Labels", "Station", &applied_station), 1);
    AddPage(std::make_unique<CNamePage>("Labels", "Printer", &applied_printer), 2);
  }
};

// The longest captions of the settings sheet in German, at both depths.
class CGermanSheet : public CPropertySheetDynamic {
 public:
  CGermanSheet() {
    SetSheetCaption("Einstellungen");
    SetTreeViewMode(true);
  }

 protected:
  void CreatePages() override {
    const char* const captions[][2] = {{"Wartung", "Experten-Behandlung"},
                                       {"Benutzer", "Benutzereinstellungen"},
                                       {"Einstellungen", "Eintrag des Audit-Trails"}};
    for (const auto& caption : captions) AddPage(std::make_unique<CNamePage>(caption[0], caption[1], &applied_), 1);
  }

 private:
  std::string applied_;
};

// Every label's text, as the tree places it, ends inside the tree's client area.
void ExpectLabelsFit(wxTreeCtrl* tree, const wxTreeItemId& parent) {
  wxTreeItemIdValue cookie;
  for (wxTreeItemId item = tree->GetFirstChild(parent, cookie); item.IsOk(); item = tree->GetNextChild(parent, cookie)) {
    wxRect text;
    ASSERT_TRUE(tree->GetBoundingRect(item, text, true)) << tree->GetItemText(item);
    EXPECT_LE(text.GetRight(), tree->GetClientSize().x - 1)
        << tree->GetItemText(item) << " in a tree " << tree->GetClientSize().x << " wide";
    ExpectLabelsFit(tree, item);
  }
}

TEST(KitProgram, LoadsNoneOfKelosWindows) {
  EXPECT_FALSE(LoadedLibraries("libkelo_ui").empty()) << "the toolkit's layer, as a sign that the scan works";
  EXPECT_EQ(LoadedLibraries("appframe"), std::vector<std::string>{});
}

TEST(KitProgram, ASheetShowsItsPagesUnderTheirGroupAndAppliesWhatIsTypedOnOk) {
  wxWeakRef<CKitSheet> sheet(new CKitSheet);
  ASSERT_TRUE(sheet->CreateModeless());
  ASSERT_TRUE(WaitUntil([&] { return sheet && sheet->IsShownOnScreen(); }));
  Settle();

  wxTreeCtrl* tree = sheet->GetTree();
  ASSERT_NE(tree, nullptr);
  wxTreeItemIdValue cookie;
  const wxTreeItemId group = tree->GetFirstChild(tree->GetRootItem(), cookie);
  ASSERT_TRUE(group.IsOk());
  EXPECT_EQ(tree->GetItemText(group), "Labels");
  EXPECT_EQ(tree->GetChildrenCount(group, false), 2u);
  ASSERT_EQ(sheet->GetPageCount(), 2);

  const struct {
    int index;
    const char* typed;
  } pages[] = {{1, "Zebra on the packing table"}, {0, "Sterile goods 2"}};
  for (const auto& page : pages) {
    SCOPED_TRACE(page.typed);
    ASSERT_TRUE(sheet->SetActivePage(page.index));
    Settle();
    auto* shown = dynamic_cast<CPropertyPageDynamic*>(sheet->GetActivePage());
    ASSERT_NE(shown, nullptr);
    auto* name = dynamic_cast<wxTextCtrl*>(shown->GetControl(kIdName));
    ASSERT_NE(name, nullptr);
    name->ChangeValue(page.typed);
  }
  ASSERT_TRUE(Screenshot(sheet, "kit-sheet"));

  EXPECT_TRUE(sheet->PressButton(IDOK));
  Settle();
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->GetReturnCode(), IDOK);
  EXPECT_EQ(sheet->applied_station, "Sterile goods 2");
  EXPECT_EQ(sheet->applied_printer, "Zebra on the packing table");
  sheet->Destroy();
  Settle();
}

TEST(KitProgram, ATreeOfGermanCaptionsShowsEachWhole) {
  wxWeakRef<CGermanSheet> sheet(new CGermanSheet);
  ASSERT_TRUE(sheet->CreateModeless());
  ASSERT_TRUE(WaitUntil([&] { return sheet && sheet->IsShownOnScreen(); }));
  Settle();
  wxTreeCtrl* tree = sheet->GetTree();
  ASSERT_NE(tree, nullptr);
  ASSERT_EQ(tree->GetCount(), 6u);
  ExpectLabelsFit(tree, tree->GetRootItem());
  ASSERT_TRUE(Screenshot(sheet, "kit-sheet-german"));
  sheet->EndDialog(IDCANCEL);
  sheet->Destroy();
  Settle();
}

}  // namespace
