// The Matachana section dispatch with stub readers behind the section
// reader interface: which header opens which reader, which lines each gets,
// what is finished (once) at the end of the file, the event reader handed
// to the records reader, the records reader's end of the cycle, the fields
// by column, and the input filters with the value texts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "parsers/framework/parse_data.h"
#include "parsers/framework/token.h"
#include "parsers/framework/token_value_kind.h"
#include "parsers/matachana_eh/matachana_input.h"
#include "parsers/matachana_eh/token_assembly_matachana_eh.h"

namespace kelo::parsers::matachana {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;
using kelo::corelib::MakeManagedAs;

namespace {

using Journal = std::vector<std::string>;

// Writes what it is told into the journal, as "<name> <what>".
class CStubReader : public CSectionReader {
 public:
  // `journal` is kept by reference and has to outlive the reader. `events` defaults to null, so of
  // the factories below only MakeRecords passes one.
  CStubReader(CTokenAssemblyData& data, const char* header, unsigned length, std::string name, Journal& journal,
              CSectionReaderPtr events = {})
      : CSectionReader(data, header, length), name_(std::move(name)), journal_(journal), events_(std::move(events)) {
    // Tests the member, because the parameter has already been moved from here.
    journal_.push_back(name_ + " made" + (events_ ? " with events" : ""));
  }
  void ReadLine(const char* text, unsigned length) override {
    // The line has to be split before GetField can look a column up by its header name. With the
    // header "TIME;TEMP", the line "1;1215" gives "[1215]"; a header without TEMP gives "[]".
    Tokenize(text, length);
    journal_.push_back(name_ + " line " + std::string(text, length) + " [" + GetField("TEMP") + "]");
  }

 protected:
  // Every call leaves an entry, so a reader finished twice would show as an extra line in the
  // journal.
  void OnFinish() override {
    journal_.push_back(name_ + " finished");
    // Only the records stub emits the token that ends the cycle. Where a case has a program
    // section and no records, the expected end therefore comes from outside the stubs.
    if (name_ == "records") Data().EmitBool(tvkRunning, false);
  }

 private:
  std::string name_;
  // Shared by all stubs of a run, which keeps the order of calls across different readers visible.
  Journal& journal_;
  CSectionReaderPtr events_;
};

// Gives each section's stub a fixed name, so the journal shows which Make function the dispatcher
// chose.
class CStubReaders : public CSectionReaders {
 public:
  explicit CStubReaders(Journal& journal) : journal_(journal) {}
  CSectionReaderPtr MakeProgramInformation(CTokenAssemblyData& data, const char* header, unsigned length) override {
    return MakeManagedAs<CSectionReader, CStubReader>(data, header, length, "program", journal_);
  }
  CSectionReaderPtr MakeEvents(CTokenAssemblyData& data, const char* header, unsigned length) override {
    return MakeManagedAs<CSectionReader, CStubReader>(data, header, length, "events", journal_);
  }
  CSectionReaderPtr MakeLoadCodes(CTokenAssemblyData& data, const char* header, unsigned length) override {
    return MakeManagedAs<CSectionReader, CStubReader>(data, header, length, "loads", journal_);
  }
  // `events` is passed on as received: null gives "records made", an event reader gives "records
  // made with events".
  CSectionReaderPtr MakeRecords(CTokenAssemblyData& data, const char* header, unsigned length,
                                CSectionReaderPtr events) override {
    return MakeManagedAs<CSectionReader, CStubReader>(data, header, length, "records", journal_, std::move(events));
  }

 private:
  Journal& journal_;
};

struct Dispatched {
  Journal journal;
  int running_false = 0;  // tokens that end the cycle
};

// The file through the filters and the dispatcher, as the parse data feeds it.
Dispatched Dispatch(const std::string& file) {
  // Declared before `data` so that it is destroyed after it: the stubs made during the run refer
  // to its journal.
  Dispatched run;
  CManagedObjectPtr<CParseDataExt> data = MakeManaged<CParseDataExt>(
      MakeManaged<CTokenAssemblyMatachanaEh>(std::make_unique<CStubReaders>(run.journal)).Get(),
      MakeInputFilters().Get());
  data->Append(reinterpret_cast<const BYTE*>(file.data()), static_cast<unsigned>(file.size()));
  // Drains the queue down to the null token, so that tokens queued at the end of the file are
  // counted too.
  while (CTokenPtr token = data->NextToken(nullptr)) {
    CTokenGeneric* generic = AsGeneric(token);
    const VARIANT* running = generic != nullptr ? generic->ByKind().Find(tvkRunning) : nullptr;
    // The type is checked before `boolVal`, which is a union member. Counting instead of setting a
    // flag lets a cycle ended twice fail the test.
    if (running != nullptr && running->vt == VT_BOOL && running->boolVal == VARIANT_FALSE) ++run.running_false;
  }
  return run;
}

// Each case compares the whole journal, so an entry too many, missing or out of order fails it.
// Where records took over the event reader, no "events finished" is expected. Where the events
// come after the records, the records finish last, since their finish ends the cycle. In the case
// with two program sections the second stays open without END_FILE, so one end is counted.
TEST(MatachanaDispatch, EachHeaderOpensItsReaderAndTheEndOfTheFileFinishesThem) {
  struct Case {
    const char* name;
    std::string file;
    Journal journal;
    int running_false;
  } cases[] = {
      {"before any header, and a header word inside a line",
       "x;1\nfoo EVENT;\n", {}, 0},
      {"program information, lines, end: the end of the file ends the cycle it started",
       "PRGNUM;NAME\np1\nEND_FILE;\nafter\n",
       {"program made", "program line p1 []", "program finished"}, 1},
      {"events handed to the records, whose end ends the cycle",
       "event;TIME\ne1\nTIME;TEMP\n1;1215\nEND_FILE;\n",
       {"events made", "events line e1 []", "records made with events", "records line 1;1215 [1215]",
        "records finished"},
       1},
      {"load codes finished once",
       "LOAD CODES;X\nl1\nEND_FILE;\nEND_FILE;\n", {"loads made", "loads line l1 []", "loads finished"}, 0},
      {"a section after the records leaves them the cycle's end, at the end of the file",
       "TIME;TEMP\n1;1215\nEVENT;TIME\ne1\nEND_FILE;\n",
       {"records made", "records line 1;1215 [1215]", "events made", "events line e1 []", "events finished",
        "records finished"},
       1},
      {"the transport's head of the next file ends a file cut off",
       "TIME;TEMP\n1;1215\nKeloFile:/in/next.csv\n2;1216\n",
       {"records made", "records line 1;1215 [1215]", "records finished"}, 1},
      {"only at the start of a line", "TIME;TEMP\n1;KeloFile:\n",
       {"records made", "records line 1;KeloFile: [KeloFile:]"}, 0},
      {"a second program section ends the file before it",
       "PRGNUM;A\np1\nTIME;TEMP\n1;1\nPRGNUM;A\np2\n",
       {"program made", "program line p1 []", "records made", "records line 1;1 [1]", "program finished",
        "records finished", "program made", "program line p2 []"},
       1},
      {"a second event section leaves the load codes to the end of the file",
       "EVENT;A\nLOAD CODES;B\nEVENT;C\nEMPTY;\nignored\nEND_FILE;\n",
       {"events made", "loads made", "events made", "loads finished", "events finished"}, 0},
  };
  for (const Case& c : cases) {
    const Dispatched run = Dispatch(c.file);
    EXPECT_EQ(run.journal, c.journal) << c.name;
    EXPECT_EQ(run.running_false, c.running_false) << c.name;
  }
}

TEST(MatachanaDispatch, TheFiltersEndLinesAtEtxAndEotDropTabsAndReadTheOemPage) {
  // The page is a setting of the machine; under another one the byte F8 below could convert to a
  // different character.
  EXPECT_EQ(GetOEMCP(), kOemPage) << "the OEM filter converts from the files' page";
  // ETX ends the header and EOT the value line; the tab inside "121\t5" is dropped, giving 1215,
  // and F8 becomes the degree sign B0. The literals are split because a hex escape would otherwise
  // take the following "1" or "C" as another digit.
  const Dispatched run = Dispatch(std::string("TIME;TEMP;UNIT\x03" "1;121\t5;\xF8" "C\x04"));
  EXPECT_EQ(run.journal, (Journal{"records made", "records line 1;1215;\xB0" "C [1215]"}));
  EXPECT_EQ(FormatValue("1215", 2, 0), "121.5 \xB0" "C");
}

// Types 2 to 5 show tenths: "1215" becomes 121.5 and "35" becomes 3.5. A zero is blank only with
// kZeroIsEmpty. A code that type 7 has no text for, such as "2", is shown as it stands, as is the
// text of type 9.
TEST(MatachanaDispatch, ValuesReadByTheirType) {
  struct Case {
    const char* text;
    int type;
    unsigned flags;
    const char* shown;
  } cases[] = {
      {"1215", 2, 0, "121.5 \xB0" "C"}, {"0", 2, kZeroIsEmpty, ""},  {"0", 2, 0, "0.0 \xB0" "C"},
      {"2050", 3, 0, "205.0 kPa"},      {"35", 4, 0, "3.5 min"},     {"995", 5, 0, "99.5%"},
      {"1", 6, 0, "Yes"},               {"0", 6, 0, "No"},           {"0", 7, 0, "TEST NOT OK"},
      {"1", 7, 0, "TEST OK"},           {"3", 7, 0, "TEST NOT RELEVANT"}, {"2", 7, 0, "2"},
      {"abc", 9, 0, "abc"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatValue(c.text, c.type, c.flags), c.shown) << c.text << "/" << c.type;
}

}  // namespace
}  // namespace kelo::parsers::matachana
