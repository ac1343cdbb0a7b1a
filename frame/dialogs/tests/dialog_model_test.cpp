// What the dialog framework decides without a window: control definitions
// and templates, the anchor arithmetic, page texts, buttons and footers,
// the wizard's buttons and the placement text.
#include <gtest/gtest.h>

#include "frame/app/resource_bundle.h"
#include "kits/dialog_kit/collection_buttons.h"
#include "frame/dialogs/audit/audit_texts.h"
#include "kits/dialog_kit/dialog_texts.h"
#include "frame/dialogs/fields/field_texts.h"
#include "frame/dialogs/service_notes/service_note_texts.h"
#include "frame/dialogs/users/user_administration_texts.h"
#include "kits/dialog_kit/dynamic_dialog_template_ext.h"
#include "kits/dialog_kit/footer_message.h"
#include "kits/dialog_kit/header_footer.h"
#include "kits/dialog_kit/list_type_ahead.h"
#include "kits/dialog_kit/map_control_enabled.h"
#include "kits/dialog_kit/registered_message.h"
#include "kits/dialog_kit/resizable_layout.h"
#include "kits/dialog_kit/window_placement.h"
#include "kits/dialog_kit/window_styles.h"
#include "kits/dialog_kit/wizard_buttons.h"

namespace kelo::dialogs {
namespace {

// The bounds are the size of the box around the controls, not the distance from the origin: one
// control at 5,5 of 50 by 14 gives 50 by 14. Controls are looked up by their id, here 100 and 1,
// not by their position in the list.
TEST(ControlDefinitions, BoundsRectanglesOffsetsAndAppending) {
  CControlDefinitions list;
  EXPECT_EQ(list.GetBounds(), (DialogSize{0, 0}));
  list.Add("one", WS_VISIBLE, 5, 5, 50, 14, 100, kClassStatic);
  EXPECT_EQ(list.GetBounds(), (DialogSize{50, 14}));
  CControlDefinitions more;
  more.Add(4203, WS_VISIBLE, 60, 30, 40, 14, 1, kClassButton);
  list.Append(more);
  EXPECT_EQ(list.GetCount(), 2);
  // The first control starts at 5,5 and the appended one ends at 60+40=100 and 30+14=44, so the
  // box is 100-5=95 wide and 44-5=39 high.
  EXPECT_EQ(list.GetBounds(), (DialogSize{95, 39}));
  list.Offset(10, -5);
  // The offset moves the appended control from 60,30 to 70,25. The rectangle is given by its
  // edges, so its right is 70+40=110 and its bottom 25+14=39. An unknown id gives an empty
  // rectangle instead of failing.
  EXPECT_EQ(list.GetRect(1), (DialogRect{70, 25, 110, 39}));
  EXPECT_EQ(list.GetRect(999), (DialogRect{}));
  ASSERT_NE(list.Find(100), nullptr);
  EXPECT_EQ(list.Find(100)->x, 15);
}

TEST(DialogTemplate, TheBuildJoinsTheTitleAndListsEmbeddedControls) {
  CDynamicDialogTemplateExt builder;
  CControlDefinitions list;
  // An empty list is refused and leaves no template behind, so a caller has to look at the result
  // before it reads GetTemplate.
  EXPECT_FALSE(builder.AddControls({"Group", "Page", WS_POPUP, 300, 220}, list));
  EXPECT_EQ(builder.GetTemplate(), nullptr);

  // One text of 1023 characters, which must come through whole, and one of 1100, which is cut to
  // kMaxTemplateText. The builder shortens a text that is too long and still succeeds.
  list.Add(CString(std::string(1023, 'a')), WS_VISIBLE, 0, 0, 10, 10, 100, kClassStatic);
  list.Add(CString(std::string(1100, 'b')), WS_VISIBLE, 0, 0, 10, 10, 101, kClassEdit);
  ASSERT_TRUE(builder.AddControls({"Group", "Page", WS_POPUP, 300, 220}, list));
  const DialogTemplate* built = builder.GetTemplate();
  ASSERT_NE(built, nullptr);
  EXPECT_STREQ(built->caption, "Group::Page");
  // The builder adds styles the caller did not pass: DS_SETFONT to the dialog and WS_CHILD to the
  // control.
  EXPECT_EQ(built->style, WS_POPUP | DS_SETFONT);
  EXPECT_EQ(built->items[0].style, WS_VISIBLE | WS_CHILD);
  EXPECT_EQ(built->items[0].text.GetLength(), 1023);
  EXPECT_EQ(built->items[1].text.GetLength(), kMaxTemplateText);
  // Init data exists just for embedded controls. With a static and an edit control there is none,
  // and the pointer is null, not an empty list.
  EXPECT_EQ(builder.GetInitData(), nullptr);

  // A class given as an identifier in braces makes the control an embedded one. It then gets an
  // entry in the init data under its own id, 200, while the two ordinary controls get none.
  list.Add("", WS_VISIBLE | WS_TABSTOP, 0, 20, 100, 100, 200, "{CBB52793-39FA-4D3D-AD92-5AFA8C983468}");
  ASSERT_TRUE(builder.AddControls({"", "Page", 0, 300, 220}, list));
  // Without a group the page title stands alone, with no "::" in front. The template is asked for
  // again after the second build; the pointer from the first build is not used any more.
  EXPECT_STREQ(builder.GetTemplate()->caption, "Page");
  ASSERT_NE(builder.GetInitData(), nullptr);
  ASSERT_EQ(builder.GetInitData()->size(), 1u);
  EXPECT_EQ(builder.GetInitData()->front().id, 200);
  EXPECT_TRUE(builder.GetTemplate()->items[2].control_class.IsEmbedded());
  EXPECT_FALSE(builder.GetTemplate()->items[1].control_class.IsEmbedded());
  // A control class is either a name or an ordinal. The static control has the ordinal, so its
  // name is empty.
  EXPECT_STREQ(builder.GetTemplate()->items[0].control_class.GetName(), "");
  EXPECT_EQ(builder.GetTemplate()->items[0].control_class.GetOrdinal(), kClassStatic);
}

TEST(DialogTemplate, MetricsAndUnitConversions) {
  // The position in this array is the kind of metric. Sixteen kinds exist, 0 to 15, and a kind on
  // either side of that range gives -1, which a caller must not take for a size.
  const int metrics[] = {5, 300, 220, 290, 210, 14, 14, 8, 14, 55, 15, 10, 10, 10, 9, 20};
  for (int kind = 0; kind < 16; ++kind) EXPECT_EQ(CDynamicDialogTemplateExt::GetMetric(kind), metrics[kind]) << kind;
  EXPECT_EQ(CDynamicDialogTemplateExt::GetMetric(16), -1);
  EXPECT_EQ(CDynamicDialogTemplateExt::GetMetric(-1), -1);

  const BaseUnits units{7, 15};
  EXPECT_EQ(BaseUnits::FromPacked(units.Packed()).x, 7);
  EXPECT_EQ(BaseUnits::FromPacked(units.Packed()).y, 15);
  // A horizontal unit is a quarter of the base width, a vertical one an eighth of the base height:
  // 300*7/4=525 and 14*15/8=26.25. Back again it is 10*4/7=5.7, which rounds to 6, so small sizes
  // do not survive a round trip exactly.
  EXPECT_EQ(CDynamicDialogTemplateExt::UnitsToPixelsX(300, units), 525);
  EXPECT_EQ(CDynamicDialogTemplateExt::UnitsToPixelsY(14, units), 26);  // 26.25
  EXPECT_EQ(CDynamicDialogTemplateExt::PixelsToUnitsX(10, units), 6);   // 5.7
  EXPECT_EQ(CDynamicDialogTemplateExt::PixelsToUnitsY(-10, units), -5);  // -5.3
  EXPECT_EQ(MulDivRound(5, 3, 2), 8);                                    // 7.5 rounds away from zero
  EXPECT_EQ(MulDivRound(-5, 3, 2), -8);
  EXPECT_EQ(RoundUpToUnit(41, 5), 45);
  EXPECT_EQ(RoundUpToUnit(40, 5), 40);
  // The larger value is taken for width and height separately, so the result can be a size that
  // neither argument had: 20 from the second and 40 from the first.
  EXPECT_EQ(CDynamicDialogTemplateExt::Max({10, 40}, {20, 5}), (DialogSize{20, 40}));
}

TEST(ResizableLayout, AnchorsShareTheParentsChange) {
  const wxRect laid(10, 20, 100, 50);
  struct Case {
    Anchor top_left, bottom_right;
    wxRect expected;
  } cases[] = {
      {kTopLeft, kTopLeft, wxRect(10, 20, 100, 50)},
      {kTopLeft, kBottomRight, wxRect(10, 20, 140, 110)},
      {kTopLeft, kTopRight, wxRect(10, 20, 140, 50)},
      {kBottomRight, kNoAnchor, wxRect(50, 80, 100, 50)},
      {kBottomCenter, kNoAnchor, wxRect(30, 80, 100, 50)},
      {kMiddleLeft, kMiddleRight, wxRect(10, 50, 140, 50)},
      {kTopRight, kNoAnchor, wxRect(50, 20, 100, 50)},
  };
  // The parent grows by 40 and 60, and each corner moves by its anchor's share of that. Bottom
  // right as the second anchor gives 100+40 by 50+60; bottom centre moves x by half of 40, to 30,
  // and y by all of 60, to 80. With kNoAnchor as the second anchor the rectangle moves and keeps
  // its size.
  for (const Case& c : cases) {
    EXPECT_EQ(ArrangeRect(laid, c.top_left, c.bottom_right, 40, 60), c.expected)
        << c.top_left.x << "," << c.top_left.y << " " << c.bottom_right.x << "," << c.bottom_right.y;
  }
  // Shrinking below the laid-out size never makes a negative size.
  EXPECT_EQ(ArrangeRect(laid, kTopLeft, kBottomRight, -200, -200), wxRect(10, 20, 0, 0));
}

TEST(PageTexts, ModeTextsFallBackToTheBaseAndEmptyCountsAsAbsent) {
  CHeaderFooter texts;
  // The base id holds the text for all modes and the ids after it the text of one mode: +1 is the
  // sheet, +2 the wizard. The sheet has no title of its own here and gets the base text. The
  // footer has an empty sheet text and no base text, so it counts as absent.
  texts.SetText(kTextTitle, "Title");
  texts.SetText(kTextTitle + 2, "Wizard title");
  texts.SetText(kTextFooter + 1, "");
  EXPECT_STREQ(texts.GetText(kTextTitle, PageMode::kSheet), "Title");
  EXPECT_STREQ(texts.GetText(kTextTitle, PageMode::kWizard), "Wizard title");
  EXPECT_FALSE(texts.HasText(kTextFooter, PageMode::kSheet));
  EXPECT_FALSE(texts.HasText(kTextHeaderTitle, PageMode::kAny));

  // The constructor's argument is the answer for ids that were not set, so 6 is disabled while 5
  // has been switched on.
  CMapControlEnabled enabled(false);
  enabled.SetEnabled(5);
  EXPECT_TRUE(enabled.IsEnabled(5));
  EXPECT_FALSE(enabled.IsEnabled(6));
}

TEST(PageButtons, SeparatorsAreNoButtonsAndTheCursorWalksInOrder) {
  CCollectionButtons buttons;
  buttons.Add(300, 1);
  // The 5 passed with the separator is dropped: its text id reads 0 afterwards. The separator
  // keeps its place and is met on the walk as -1, but it is not counted and cannot be enabled.
  buttons.Add(CCollectionButtons::kSeparator, 5);
  buttons.Add(301, 2, false);
  EXPECT_EQ(buttons.GetButtonCount(), 2);
  EXPECT_TRUE(buttons.SetEnabled(301, true));
  EXPECT_FALSE(buttons.SetEnabled(CCollectionButtons::kSeparator, true));
  std::vector<int> ids;
  // GetFirst sets the cursor that GetNext moves on, and the cursor is part of the collection. A
  // second walk started inside this loop would disturb it.
  for (auto* button = buttons.GetFirst(); button; button = buttons.GetNext()) ids.push_back(button->id);
  EXPECT_EQ(ids, (std::vector<int>{300, -1, 301}));
  EXPECT_EQ(buttons.GetButtons()[1].text_id, 0u);
}

TEST(FooterMessage, OneLineWithAFullStop) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},
      {"Saved", "Saved."},
      {"Saved.", "Saved."},
      {"First line\r\nSecond line", "First line. Second line."},
      {"Stop.\r\nGo", "Stop. Go."},
      {"Too  many   blanks", "Too many blanks."},
  };
  // A line break becomes one blank, and a full stop is added to a line that lacks one: "First
  // line\r\nSecond line" gets two, "Stop.\r\nGo" just the last. Runs of blanks shrink to one, and
  // an empty message stays empty instead of becoming a lone full stop.
  for (const auto& [text, expected] : cases) EXPECT_STREQ(NormaliseFooterMessage(text), expected) << text;
}

TEST(WizardButtons, FlagsForPagesCompleteOrNotAndTheBackOptions) {
  struct Case {
    const char* what;
    WizardPageState page;
    UINT options;
    WizardButtons expected;
  } cases[] = {
      {"one page, default options", {}, kSheetDefaultOptions, {0, false}},
      {"one page that is the finish page", {.is_finish_page = true}, kSheetDefaultOptions, {PSWIZB_FINISH, false}},
      {"first of two", {.has_next = true}, kSheetDefaultOptions, {PSWIZB_NEXT, false}},
      {"last of two", {.has_previous = true}, kSheetDefaultOptions, {PSWIZB_BACK, true}},
      {"middle page", {.has_next = true, .has_previous = true}, kSheetDefaultOptions, {PSWIZB_BACK | PSWIZB_NEXT, true}},
      {"finish page after another", {.is_finish_page = true, .has_next = true, .has_previous = true},
       kSheetDefaultOptions, {PSWIZB_BACK | PSWIZB_FINISH, true}},
      {"without option 2 Back is always shown", {}, 0, {0, true}},
      {"incomplete finish page, option 4",
       {.is_finish_page = true, .has_previous = true, .must_be_complete = true, .is_complete = false},
       kSheetDefaultOptions | kSheetPagesMustBeComplete, {PSWIZB_DISABLEDFINISH, false}},
      {"incomplete middle page, option 4",
       {.has_next = true, .has_previous = true, .must_be_complete = true, .is_complete = false},
       kSheetDefaultOptions | kSheetPagesMustBeComplete, {0, false}},
      {"complete again",
       {.is_finish_page = true, .has_previous = true, .must_be_complete = true, .is_complete = true},
       kSheetDefaultOptions | kSheetPagesMustBeComplete, {PSWIZB_BACK | PSWIZB_FINISH, true}},
      {"incomplete but nothing asks for completeness",
       {.has_next = true, .has_previous = true, .is_complete = false}, kSheetDefaultOptions,
       {PSWIZB_BACK | PSWIZB_NEXT, true}},
  };
  for (const Case& c : cases) {
    // The flags say which buttons are active, show_back whether Back is seen at all; without
    // options they part, with flags 0 and Back shown. An incomplete page blocks the wizard just
    // where the page and the sheet both ask for completeness, and then Back goes as well as Next.
    const WizardButtons buttons = ComputeWizardButtons(c.page, c.options);
    EXPECT_EQ(buttons.flags, c.expected.flags) << c.what;
    EXPECT_EQ(buttons.show_back, c.expected.show_back) << c.what;
  }
}

TEST(WindowPlacement, SixNumbersOrNothing) {
  // The text holds edges, not sizes: left 10 and width 300 give right 310, top 20 and height 200
  // give bottom 220. Reading it subtracts them again.
  EXPECT_STREQ(FormatPlacement(wxRect(10, 20, 300, 200)), "10,20,310,220,1,0");
  ASSERT_TRUE(ParsePlacement("10,20,310,220,1,0"));
  EXPECT_EQ(*ParsePlacement("10,20,310,220,1,0"), wxRect(10, 20, 300, 200));
  // Too few numbers, too many and letters are refused, and so is a right edge left of the left
  // one, 5 against 10, which would give a negative width.
  for (const char* bad : {"", "10,20,310,220,1", "10,20,310,220,1,0,7", "a,b,c,d,e,f", "10,20,5,220,1,0"})
    EXPECT_FALSE(ParsePlacement(bad)) << bad;
}

TEST(WindowPlacement, APlaceBeyondTheScreenComesBackOnIt) {
  const wxRect screen(0, 0, 1280, 1024);
  const struct {
    wxRect saved;
    wxRect restored;
  } rows[] = {
      {{100, 50, 800, 600}, {100, 50, 800, 600}},     // on the screen: as it was
      {{900, 700, 800, 600}, {480, 424, 800, 600}},   // beyond the bottom right
      {{-300, -40, 800, 600}, {0, 0, 800, 600}},      // beyond the top left
      {{2000, 100, 800, 600}, {480, 100, 800, 600}},  // on a second screen no longer there
      {{10, 10, 1920, 1200}, {0, 0, 1280, 1024}},     // saved on a larger screen
  };
  // A window is moved before it is shrunk. At 900,700 with 800 by 600 it goes to 1280-800=480 and
  // 1024-600=424 and keeps its size; just the one of 1920 by 1200 is cut, to the whole screen.
  for (const auto& row : rows) EXPECT_EQ(FitIntoArea(row.saved, screen), row.restored) << row.saved.x;
  // A work area that does not start at the corner, beside a panel.
  EXPECT_EQ(FitIntoArea({0, 0, 800, 600}, {64, 32, 1216, 992}), wxRect(64, 32, 800, 600));
}

TEST(RegisteredMessages, EachNameHasOneNumberAndNewNamesTakeTheNext) {
  // The numbers are handed out for the whole process and other code may have taken some already,
  // so the first is compared with the lower bound and the second with the first. No name, empty or
  // null, gives 0.
  const UINT first = RegisteredMessage("test.first");
  EXPECT_GE(first, 0x8001u);
  EXPECT_EQ(RegisteredMessage("test.first"), first);
  EXPECT_EQ(RegisteredMessage("test.second"), first + 1);
  EXPECT_EQ(RegisteredMessage(""), 0u);
  EXPECT_EQ(RegisteredMessage(nullptr), 0u);
}

// The built-in texts only stand in without a bundle: the reference language
// and English carry every one of them, so no dialog falls back to the
// built-in English in the middle of another language.
TEST(DialogTexts, EveryBuiltInTextIsInTheLanguageBundles) {
  kelo::app::CResourceBundle reference;
  std::string error;
  // An ASSERT here, since without the bundle every id below would be reported as lacking and hide
  // the real reason, which is in the error text.
  ASSERT_TRUE(reference.Load(KELO_SOURCE_DIR "/resources/lang/deu", nullptr, &error)) << error;
  kelo::app::CResourceBundle english;
  ASSERT_TRUE(english.Load(KELO_SOURCE_DIR "/resources/lang/eng", &reference, &error)) << error;
  std::vector<UINT> ids = BuiltInDialogTextIds();
  for (const std::vector<UINT>& more :
       {FieldTextIds(), AuditTextIds(), ServiceNoteTextIds(), UserAdministrationTextIds()})
    ids.insert(ids.end(), more.begin(), more.end());
  // EXPECT and not ASSERT, so that one run lists every id either language lacks, whichever of the
  // five lists it comes from.
  for (UINT id : ids) {
    EXPECT_TRUE(reference.HasString(id)) << "deu lacks " << id;
    EXPECT_TRUE(english.HasString(id)) << "eng lacks " << id;
  }
}

}  // namespace
}  // namespace kelo::dialogs

TEST(TypeAhead, TheFirstEntryStartingWithWhatWasTypedWhateverItsCase) {
  // Three entries start with "Demo ", so the first of them wins until "demo g" tells them apart
  // and gives 2. Text longer than the entry, as in "demo generics", finds nothing, and nothing
  // typed gives -1, not the first entry.
  const std::vector<std::string> entries = {"Demo Profitronic+", "Demo PS", "Demo Generic", "Écoclave", "Melag"};
  const struct {
    const char* typed;
    int found;
  } cases[] = {
      {"d", 0}, {"Demo ", 0}, {"demo g", 2}, {"DEMO GENERIC", 2}, {"demo generics", -1},
      {"m", 4}, {"Écoc", 3}, {"x", -1}, {"", -1},
  };
  for (const auto& c : cases) EXPECT_EQ(kelo::dialogs::FindTypeAhead(entries, c.typed), c.found) << c.typed;
}
