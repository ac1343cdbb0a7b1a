// The menu builders against a table of resources of the test's own, and
// the main window's bar from the shipped language bundles.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "platform/text/code_page.h"
#include "frame/app/resource_library.h"
#include "frame/menus/dynamic_menu_kelo.h"

namespace kelo::menus {

using kelo::corelib::CManagedObjectPtr;

namespace {

using kelo::app::MenuEntry;
using kelo::app::MenuResource;

// An empty text is replaced by "item", so tests that look only at ids can leave it out.
MenuEntry Item(UINT id, std::u16string text = u"") {
  return MenuEntry{.kind = MenuEntry::kItem, .id = id, .text = text.empty() ? u"item" : text};
}
MenuEntry Separator() { return MenuEntry{.kind = MenuEntry::kSeparator}; }
MenuEntry Popup(std::u16string text, std::vector<MenuEntry> entries) {
  return MenuEntry{.kind = MenuEntry::kPopup, .text = std::move(text), .entries = std::move(entries)};
}

// Each resource is a popup titled by its id holding one item whose command
// is the resource id, unless the test sets it otherwise.
class TableMenus : public IMenuSource {
 public:
  // Since the item's id equals the resource id, every number in an expected line names the
  // resource it came from. The resources 185, 186, 188, 196, 197 and 198 are not in the table; a
  // test of those document popups has to set them first.
  TableMenus() {
    for (UINT id : {159u, 171u, 173u, 176u, 189u, 193u, 194u, 195u, 149u, 172u, 170u, 203u, 169u, 155u, 156u, 160u,
                    187u, 199u, 150u, 154u, 182u, 183u, 191u, 207u, 200u, 210u, 152u, 174u, 153u, 147u, 151u, 148u,
                    161u, 192u})
      Set(id, {Popup(Title(id), {Item(id)})});
  }
  static std::u16string Title(UINT id) { return kelo::text::Utf8ToUtf16("P" + std::to_string(id)); }
  // Replaces what the id had before, so a test can change one resource and keep the rest.
  void Set(UINT id, std::vector<MenuEntry> entries) { menus_[id] = MenuResource{id, std::move(entries)}; }
  void Remove(UINT id) { menus_.erase(id); }
  // Returns a copy, so a builder that removes or renames entries does not alter the table for the
  // next build.
  std::optional<MenuResource> GetMenu(UINT id) const override {
    const auto found = menus_.find(id);
    if (found == menus_.end()) return std::nullopt;
    return found->second;
  }

 private:
  std::map<UINT, MenuResource> menus_;
};

// The entries as a line: ids of items, "-" for separators, "[title: ...]"
// for popups.
std::string Shape(const Menu& menu) {
  // Calls itself for nested popups, so a whole tree fits one line: an item 1, a separator and a
  // popup p holding item 2 give "1 - [p: 2]". An empty popup shows as "[p: ]".
  std::string text;
  for (const MenuEntry& entry : menu) {
    if (!text.empty()) text += ' ';
    if (entry.kind == MenuEntry::kSeparator) text += '-';
    if (entry.kind == MenuEntry::kItem) text += std::to_string(entry.id);
    if (entry.kind == MenuEntry::kPopup)
      text += "[" + kelo::text::Utf16ToUtf8(entry.text) + ": " + Shape(entry.entries) + "]";
  }
  return text;
}

// Top level only, for checking the order of a bar's popups without their content.
std::string Titles(const Menu& bar) {
  std::string text;
  for (const MenuEntry& entry : bar) text += (text.empty() ? "" : " ") + kelo::text::Utf16ToUtf8(entry.text);
  return text;
}

// Does not look into nested popups. The result points into the bar and holds only as long as the
// bar is unchanged.
const MenuEntry* FindPopup(const Menu& bar, const std::string& title) {
  for (const MenuEntry& entry : bar)
    if (entry.kind == MenuEntry::kPopup && kelo::text::Utf16ToUtf8(entry.text) == title) return &entry;
  return nullptr;
}

// Takes the common base class, so bars and context menus are built through the same call.
bool Build(CDynamicMenu& builder, const IMenuSource& source, const MenuConditions& conditions, Menu& menu) {
  const MenuContext context{source, conditions};
  return builder.Build(context, menu);
}

// Separators at the start, at the end and next to one another go, inside nested popups too. A menu
// of nothing but separators ends up empty.
TEST(DynamicMenu, RedundantSeparatorsGoAtEveryDepth) {
  struct Case {
    std::vector<MenuEntry> menu;
    std::string expected;
  };
  const Case cases[] = {
      {{Item(1), Separator(), Separator(), Item(2), Separator()}, "1 - 2"},
      {{Separator(), Item(1)}, "1"},
      {{Item(1), Separator(), Popup(u"p", {Separator(), Item(2), Separator()})}, "1 [p: 2]"},
      {{Popup(u"p", {Item(2)}), Separator()}, "[p: 2]"},
      {{Separator(), Separator()}, ""},
  };
  for (const Case& c : cases) {
    // The function works in place and the cases are const, so each run needs its own copy.
    Menu menu = c.menu;
    RemoveRedundantSeparators(menu);
    EXPECT_EQ(Shape(menu), c.expected);
  }
}

// Covers the helpers that the popups and context menus rest on, without any of the system's own
// menus.
TEST(DynamicMenu, CopiedTextsAreCutAndAPopupWithoutSubmenuIsEmpty) {
  TableMenus source;
  source.Set(500, {Popup(u"p", {Item(7, std::u16string(300, u'x'))})});
  source.Set(501, {Item(9, u"lonely")});
  const MenuContext context{source, {}};
  Menu menu;
  // The resource's popup is dropped and its item lands directly in the menu, so the text checked
  // below is the 300 characters cut to the limit and not the title "p".
  AppendMenuResource(context, menu, 500);
  ASSERT_EQ(menu.size(), 1u);
  EXPECT_EQ(menu[0].text.size(), kMaxItemText);

  // Adds nothing of its own; it is there to call the helpers inherited from CDynamicMenuPopup.
  struct Plain : CDynamicMenuPopup {
    bool Build(const MenuContext&, Menu&) override { return true; }
  };
  CManagedObjectPtr<Plain> popup(new Plain);
  Menu target;
  // Resource 501 starts with an item and not with a popup: the new popup takes the item's text and
  // has no entries. An unknown id gives null.
  MenuEntry* made = popup->AppendPopupFromResource(context, target, 501);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(Shape(target), "[lonely: ]");
  EXPECT_EQ(popup->AppendPopupFromResource(context, target, 999), nullptr);
  // A section on an empty popup brings no separator; on a filled one it
  // does, even when the section adds nothing.
  CManagedObjectPtr<CDynamicMenuSection> nothing(new CDynamicMenuSectionResources({999}));
  // Resource 999 does not exist, yet AddSection reports success in both cases below: a missing
  // section resource is no failure.
  Menu empty;
  EXPECT_TRUE(popup->AddSection(context, empty, nothing.Get(), true));
  EXPECT_EQ(Shape(empty), "");
  Menu filled{Item(1)};
  EXPECT_TRUE(popup->AddSection(context, filled, nothing.Get(), true));
  EXPECT_EQ(Shape(filled), "1 -");
}

// The popup 150 holds one command that stays, 32772, among the four that are removed. Expecting
// "32772" alone therefore checks the tidying of the separators too.
TEST(DynamicMenu, MainWindowBarHasItsPopupsInOrderAndTheDevicesPopupOnlyForDevelopment) {
  TableMenus source;
  source.Set(150, {Popup(u"P150", {Item(32773), Separator(), Item(32772), Item(32789), Separator(), Item(32798),
                                   Item(32860)})});
  CManagedObjectPtr<CDynamicMenuBarKeloMainFrame> bar(new CDynamicMenuBarKeloMainFrame);
  // The value 2 shows that bit 0 decides and not just any value other than zero. The same bar is
  // built four times, so it must not carry anything over.
  for (int development : {0, 1, 2, 3}) {
    Menu menu;
    ASSERT_TRUE(Build(*bar, source, MenuConditions{.development_menus = development}, menu));
    if (development & 1) {
      EXPECT_EQ(Titles(menu), "P159 P155 P156 P160 P150 P154 P153") << development;
      EXPECT_EQ(Shape(FindPopup(menu, "P150")->entries), "32772");
    } else {
      EXPECT_EQ(Titles(menu), "P159 P155 P156 P160 P154 P153") << development;
    }
  }
  Menu menu;
  ASSERT_TRUE(Build(*bar, source, {}, menu));
  // File sections 171 and 172 by the main window's flags.
  EXPECT_EQ(Shape(FindPopup(menu, "P159")->entries), "159 - 171 - 172 - 170 - 203 - 169");
  // Without conditions the scripting section 183 and the finalizing section 191 are absent and
  // leave no extra separator.
  EXPECT_EQ(Shape(FindPopup(menu, "P154")->entries), "154 - 182 - 207 - 200 - 210");
}

// Each case checks both popups, so a condition that reached the wrong one would show: protocol and
// calendar must leave the extras alone, scripting and finalizing the archive.
TEST(DynamicMenu, ArchiveAndExtrasSectionsFollowTheirConditions) {
  TableMenus source;
  struct Case {
    MenuConditions conditions;
    std::string archive;
    std::string extras;
  };
  const Case cases[] = {
      {{}, "160", "154 - 182 - 207 - 200 - 210"},
      {{.protocol_engine = true, .enable_calendar = 1}, "160 - 187 - 199", "154 - 182 - 207 - 200 - 210"},
      {{.scripting_engine = true, .enable_razu = 1}, "160", "154 - 182 - 183 - 191 - 207 - 200 - 210"},
  };
  for (const Case& c : cases) {
    CManagedObjectPtr<CDynamicMenuBarKeloMainFrame> bar(new CDynamicMenuBarKeloMainFrame);
    Menu menu;
    ASSERT_TRUE(Build(*bar, source, c.conditions, menu));
    EXPECT_EQ(Shape(FindPopup(menu, "P160")->entries), c.archive);
    EXPECT_EQ(Shape(FindPopup(menu, "P154")->entries), c.extras);
  }
}

TEST(DynamicMenu, AMissingSectionIsSkippedAMissingPopupFailsTheBar) {
  TableMenus source;
  source.Remove(203);
  CManagedObjectPtr<CDynamicMenuBarKeloMainFrame> bar(new CDynamicMenuBarKeloMainFrame);
  Menu menu;
  ASSERT_TRUE(Build(*bar, source, {}, menu));
  // The two separators side by side are expected: the absent section 203 still brings its own, and
  // the file popup is not tidied as the devices popup is.
  EXPECT_EQ(Shape(FindPopup(menu, "P159")->entries), "159 - 171 - 172 - 170 - - 169");
  // 156 is the view popup's own resource, so the bar fails here even though its file and edit
  // popups can be built.
  source.Remove(156);
  Menu failed;
  EXPECT_FALSE(Build(*bar, source, {}, failed));
}

// The three templates stand for three combinations: flags 7 and 3 with the record popups, flags
// 115 and 1 with the records popup, and the MDI child's flags 3 and 1 without a document popup.
TEST(DynamicMenu, DocumentBarsCarryTheirFilePopupAndDocumentPopup) {
  TableMenus source;
  struct Case {
    int template_id;
    std::string file;
    std::string edit_end;
  };
  const Case cases[] = {
      {130, "159 - 171 176 173 - 149 172 - 170 - 203 - 169", "[P147: 147] [P151: 151]"},
      {137, "159 - 171 194 193 195 173 - 172 - 170 - 203 - 169", "[P192: 192]"},
      {143, "159 - 171 173 - 172 - 170 - 203 - 169", "57642"},
  };
  for (const Case& c : cases) {
    // Gives the edit popup one known item, so that whatever follows it must come from a document
    // popup.
    source.Set(155, {Popup(u"P155", {Item(57642)})});
    CManagedObjectPtr<CDynamicMenuBarKelo> bar = CreateDocumentMenuBar(c.template_id);
    Menu menu;
    ASSERT_TRUE(Build(*bar, source, {}, menu)) << c.template_id;
    EXPECT_EQ(Titles(menu), "P159 P155 P156 P160 P154 P152 P153") << c.template_id;
    EXPECT_EQ(Shape(FindPopup(menu, "P159")->entries), c.file) << c.template_id;
    const std::string edit = Shape(FindPopup(menu, "P155")->entries);
    // Only the end is compared, as the document popup comes last. For 143 the expected end is the
    // edit popup's own item, which shows that nothing follows it.
    EXPECT_EQ(edit.substr(edit.size() - c.edit_end.size()), c.edit_end) << c.template_id;
  }
  // With one of its two resources gone, the record popup still adds the other and the bar still
  // succeeds.
  source.Remove(147);
  CManagedObjectPtr<CDynamicMenuBarKelo> record = CreateDocumentMenuBar(130);
  Menu menu;
  ASSERT_TRUE(Build(*record, source, {}, menu));
  EXPECT_EQ(Shape(FindPopup(menu, "P155")->entries), "57642 [P151: 151]");
}

// The devices' removed commands and their separator must be gone here too, because the context
// menu is built through the devices popup.
TEST(DynamicMenu, ContextMenusAreFlatAndLeaveOutTheDeviceSelectionsCommands) {
  TableMenus source;
  source.Set(150, {Popup(u"P150", {Item(32773), Item(32772), Separator(), Item(32789), Item(32860)})});
  CManagedObjectPtr<CDynamicMenuContextDevices> devices(new CDynamicMenuContextDevices);
  Menu menu;
  ASSERT_TRUE(Build(*devices, source, {}, menu));
  EXPECT_EQ(Shape(menu), "32772 155");

  CManagedObjectPtr<CDynamicMenuContextFileListVsf> records(new CDynamicMenuContextFileListVsf);
  Menu list;
  ASSERT_TRUE(Build(*records, source, {}, list));
  // The order 194, 193, 195 is that of the file section table and not of the flag bits; the list's
  // own 192 and the edit resource follow without separators.
  EXPECT_EQ(Shape(list), "194 193 195 192 155");
}

// The shipped bundles: every language builds the main window's bar with
// the same commands in the same places.
TEST(DynamicMenu, ShippedLanguagesBuildTheMainWindowsBar) {
  // One line per language, with the item ids of every popup and a bar sign after each popup.
  std::vector<std::string> shapes;
  for (const char* language : {"deu", "eng"}) {
    ASSERT_TRUE(kelo::app::CResourceLibrary::GetInstance().Load(KELO_SOURCE_DIR "/resources", language, "kelo",
                                                                nullptr));
    CManagedObjectPtr<CDynamicMenuBarKeloMainFrame> bar(new CDynamicMenuBarKeloMainFrame);
    Menu menu;
    ASSERT_TRUE(Build(*bar, BundleMenus(), {}, menu)) << language;
    std::string ids;
    for (const MenuEntry& popup : menu) {
      ASSERT_EQ(popup.kind, MenuEntry::kPopup);
      for (const MenuEntry& entry : popup.entries) {
        // Separators and nested popups add no id, so the comparison is about the commands and
        // their popup alone.
        if (entry.kind == MenuEntry::kItem) ids += std::to_string(entry.id) + " ";
        // A placeholder left in a text would mean that the branded names had not been put in for
        // that entry.
        EXPECT_EQ(kelo::text::Utf16ToUtf8(entry.text).find("[OEM_"), std::string::npos);
      }
      ids += "| ";
    }
    shapes.push_back(ids);
  }
  kelo::app::CResourceLibrary::GetInstance().Unload();
  // The languages are compared with each other first; given that, checking one of them against the
  // fixed list covers both. Its six groups are file, edit, view, archive, extras and help.
  EXPECT_EQ(shapes[0], shapes[1]);
  EXPECT_EQ(shapes[0],
            "57601 57602 57606 57616 32890 57665 | 57635 57634 57637 57642 | 32778 32779 32867 32869 | "
            "32835 32836 | 32773 32825 32774 32896 32892 41001 | 57670 57664 | ");
}

// The letter a menu entry's text marks with "&" as its key, lower case;
// 0 for none ("&&" stands for the sign itself).
char16_t KeyOf(const std::u16string& text) {
  // Steps by two, so that both signs of "&&" are passed over: in "Save && &Close" the search skips
  // the pair and returns 'c'. A single "&" at the very end marks nothing. Only ASCII letters are
  // lowered; others are compared as they stand.
  for (std::size_t at = 0; (at = text.find(u'&', at)) != std::u16string::npos && at + 1 < text.size(); at += 2) {
    const char16_t key = text[at + 1];
    if (key != u'&') return key < 0x80 ? static_cast<char16_t>(std::tolower(key)) : key;
  }
  return 0;
}

// The entries of one menu that share a key, as "text / text", each popup
// below it looked at too.
void SharedKeys(const Menu& menu, std::string& shared) {
  std::map<char16_t, std::u16string> taken;
  for (const MenuEntry& entry : menu) {
    if (entry.kind == MenuEntry::kPopup) SharedKeys(entry.entries, shared);
    const char16_t key = entry.kind == MenuEntry::kSeparator ? 0 : KeyOf(entry.text);
    if (key == 0) continue;
    // The first entry keeps the key, so with three entries on one key the second and the third are
    // each reported against the first.
    const auto [first, fresh] = taken.emplace(key, entry.text);
    if (!fresh) shared += kelo::text::Utf16ToUtf8(first->second + u" / " + entry.text) + "\n";
  }
}

// A key that two entries of one menu share opens neither: the toolkit
// only moves between them. Every bar of every shipped language, with every
// section that a condition adds, gives each entry of a menu its own key.
TEST(DynamicMenu, NoTwoEntriesOfAMenuShareTheirKeyInAnyShippedLanguage) {
  // Every condition is on, so the bars are as full as they get; 1 is enough for the development
  // menus because only bit 0 is tested.
  const MenuConditions everything{true, true, 1, 1, 1};
  for (const char* language : {"deu", "eng"}) {
    ASSERT_TRUE(kelo::app::CResourceLibrary::GetInstance().Load(KELO_SOURCE_DIR "/resources", language, "kelo",
                                                                nullptr));
    // The name goes into the failure message. The bars hold no texts themselves; those come in
    // when a bar is built, after the language is loaded.
    std::vector<std::pair<std::string, CManagedObjectPtr<CDynamicMenuBarKelo>>> bars;
    bars.emplace_back("main window", CManagedObjectPtr<CDynamicMenuBarKelo>(new CDynamicMenuBarKeloMainFrame));
    for (int template_id : {130, 137, 143})
      bars.emplace_back("document " + std::to_string(template_id), CreateDocumentMenuBar(template_id));
    for (const auto& [name, bar] : bars) {
      Menu menu;
      ASSERT_TRUE(Build(*bar, BundleMenus(), everything, menu)) << language << " " << name;
      std::string shared;
      // An empty string means no clash; otherwise the failure message lists the pairs of texts
      // that share a key.
      SharedKeys(menu, shared);
      EXPECT_EQ(shared, "") << language << " " << name;
    }
  }
  // The library is a single shared instance, so the last language is taken out again before other
  // tests run.
  kelo::app::CResourceLibrary::GetInstance().Unload();
}

}  // namespace
}  // namespace kelo::menus
