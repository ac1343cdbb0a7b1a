// The selection's buttons and filters over a small instrument table, on a
// list of the tests' own that runs the queries it is handed.
#include "programs/orlan/selection/selection_logic.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "programs/orlan/selection/testing/running_list.h"

namespace kelo::orlan::selection {
namespace {

using Names = std::vector<std::string>;

using testing::RunningList;

// Results are compared as whole vectors, so order counts as much as content: these names are in
// the order the list must show them, and '%' sorts before 'x' in the two O'Brien entries. A row
// added to the table has to be added here and in each narrower list it belongs to.
const Names kAll = {"Bohrer", "Box", "Container A", "Inhalt", "Kollektiv", "O'Brien 50%_x", "O'Brien 50x"};
const Names kSingles = {"Bohrer", "Inhalt", "Kollektiv", "O'Brien 50%_x", "O'Brien 50x"};
const Names kContainers = {"Box", "Container A"};
// The singles without "Inhalt": a single instrument is not necessarily a free one, and this name
// tells the two filters apart.
const Names kFree = {"Bohrer", "Kollektiv", "O'Brien 50%_x", "O'Brien 50x"};
const Names kCollective = {"Kollektiv"};

class SelectionLogicTest : public ::testing::Test {
 protected:
  // A failed ASSERT leaves SetUp and skips the test body, so no query runs against a database that
  // did not open or has no table.
  void SetUp() override {
    ASSERT_TRUE(db_.Open(":memory:"));
    ASSERT_TRUE(db_.Run(testing::kInstrumentsSql).ok());
    // As the main window starts the panel.
    logic_.UpdateControls(210);
    logic_.UpdateControls(128);
  }

  // The order of these members matters: the list holds on to the database and the logic to the
  // list, so each is built after what it uses and destroyed before it.
  kelo::sqlite::Database db_;
  RunningList list_{db_};
  SelectionLogic logic_{list_};
};

TEST_F(SelectionLogicTest, AfterStartUpEveryInstrumentNotDeletedIsShownByName) {
  EXPECT_EQ(list_.shown(), kAll);
  EXPECT_EQ(logic_.controls().choice, Choice::kAll);
  EXPECT_TRUE(logic_.controls().instruments);
  EXPECT_FALSE(logic_.controls().view_switches_shown);
}

TEST_F(SelectionLogicTest, ForwardShowsSinglesAndBackAllWithTheirChoices) {
  logic_.HandleCommand(Command::kForward);
  EXPECT_EQ(list_.shown(), kSingles);
  EXPECT_EQ(logic_.controls().choice, Choice::kSingle);
  EXPECT_TRUE(logic_.controls().back_enabled);
  EXPECT_FALSE(logic_.controls().forward_enabled);
  logic_.HandleCommand(Command::kBack);
  EXPECT_EQ(list_.shown(), kAll);
  EXPECT_EQ(logic_.controls().choice, Choice::kAll);
  EXPECT_TRUE(logic_.controls().forward_enabled);
}

TEST_F(SelectionLogicTest, ContainerThenSearchPressedAndReleasedShowsAllUnderTheChoiceContainer) {
  logic_.ChooseFilter(Choice::kContainer);
  EXPECT_EQ(list_.shown(), kContainers);
  // The test sets the toggle itself, as a click would, because press and release send the same
  // command and differ only in this state.
  logic_.controls().search = true;
  logic_.HandleCommand(Command::kSearch);
  EXPECT_TRUE(logic_.controls().search_shown);
  EXPECT_EQ(list_.shown(), kContainers);
  logic_.controls().search = false;
  logic_.HandleCommand(Command::kSearch);
  EXPECT_FALSE(logic_.controls().search_shown);
  // After the release the list and the choice differ: all seven names are shown while the choice
  // still says container.
  EXPECT_EQ(list_.shown(), kAll);
  EXPECT_EQ(logic_.controls().choice, Choice::kContainer);
}

TEST_F(SelectionLogicTest, ATypedPrefixNarrowsTheChosenFilterAndAnEmptiedFieldShowsItsBaseQuery) {
  struct Case {
    Choice choice;
    Names base;
  };
  const Case cases[] = {{Choice::kAll, kAll},
                        {Choice::kSingle, kSingles},
                        {Choice::kContainer, kContainers},
                        {Choice::kFreeInstruments, kFree},
                        {Choice::kCollective, kCollective}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.choice));
    logic_.ChooseFilter(c.choice);
    logic_.SearchTextChanged("o");
    // The expected names are worked out from the base list, keeping its order. For kAll the typed
    // "o" leaves the two O'Brien names, so a small letter finds a capital one; for kContainers
    // nothing is left and the list must be empty.
    Names expected;
    for (const std::string& name : c.base) {
      if (name[0] == 'O' || name[0] == 'o') expected.push_back(name);
    }
    EXPECT_EQ(list_.shown(), expected);
    logic_.SearchTextChanged("");
    EXPECT_EQ(list_.shown(), c.base);
  }
}

TEST_F(SelectionLogicTest, QuotePercentAndUnderscoreAreMatchedAsTyped) {
  const struct {
    const char* text;
    // Each text would give another result if its signs acted as LIKE wildcards: "O'Brien 50%"
    // would also find "O'Brien 50x", and "%" alone would find every row.
    Names shown;
  } cases[] = {{"O'Brien", {"O'Brien 50%_x", "O'Brien 50x"}},
               {"O'Brien 50%", {"O'Brien 50%_x"}},
               {"O'Brien 50_", {}},
               {"O'Brien 50%_", {"O'Brien 50%_x"}},
               {"%", {}},
               {"\\", {}},
               {"'; DROP TABLE tblInstruments; --", {}}};
  for (const auto& c : cases) {
    logic_.SearchTextChanged(c.text);
    EXPECT_EQ(list_.shown(), c.shown) << c.text;
  }
  // All seven rows coming back also shows that the table survived the last text above.
  logic_.SearchTextChanged("");
  EXPECT_EQ(list_.shown(), kAll);
}

TEST_F(SelectionLogicTest, ReleasingAPressedInstrumentsOrTemplatesToggleLeavesItPressed) {
  logic_.controls().instruments = false;  // the user's click on the pressed toggle
  logic_.SwitchView(View::kInstruments);
  EXPECT_TRUE(logic_.controls().instruments);
  logic_.controls().templates = true;
  // Set beforehand so that the templates command has something to clear: pressing one of the two
  // toggles releases the other.
  logic_.controls().free = true;
  logic_.HandleCommand(Command::kTemplates);
  EXPECT_FALSE(logic_.controls().free);
  logic_.controls().templates = false;
  logic_.HandleCommand(Command::kTemplates);
  EXPECT_TRUE(logic_.controls().templates);
  logic_.controls().free = false;
  logic_.HandleCommand(Command::kFree);
  EXPECT_TRUE(logic_.controls().free);
}

TEST_F(SelectionLogicTest, TheWindowsNarrowingShowsTheFreeInstrumentsOrAll) {
  logic_.ApplyFilter(3);
  EXPECT_EQ(list_.shown(), kFree);
  EXPECT_EQ(logic_.controls().choice, Choice::kFreeInstruments);
  logic_.ApplyFilter(2);
  EXPECT_EQ(list_.shown(), kAll);
  EXPECT_EQ(logic_.controls().choice, Choice::kAll);
  // This follows a call that already shows everything, so what is checked is that the list stays
  // complete.
  logic_.ApplyFilter(7);
  EXPECT_EQ(list_.shown(), kAll);
}

}  // namespace
}  // namespace kelo::orlan::selection
