// The data-stock engine: the clause language of its table, the SQLite
// store with its rebuild of missing and damaged files, and the engine as
// the registered module serves the calendar: records handed to it, a
// rebuild from the records folder its host names, rows of the calendar's
// shape and a change event for each.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/contracts/data_stock_interfaces.h"
#include "platform/contracts/engine_dispatch.h"
#include "platform/contracts/engine_ids.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "engines/data_stock/calendar_entry.h"
#include "engines/data_stock/calendar_store.h"
#include "engines/data_stock/testing/record_file.h"
#include "platform/atl/ccombstr.h"
#include "platform/atl/ccomvariant.h"
#include "platform/com/class_factory.h"
#include "platform/com/com_object.h"
#include "platform/com/connection_point.h"
#include "platform/oleaut/safearray.h"
#include "platform/text/code_page.h"
#include "store/kelo_store_record.h"

using kelo::store::CKeloStoreRecord;

namespace kelo::data_stock {

using kelo::storage::smfSingleReader;
using kelo::storage::smfSingleWriter;
using kelo::corelib::CKeloStorage;

namespace {

namespace fs = std::filesystem;

// 20 March 2013 and the hours of that day, as automation dates.
constexpr double kDay = 41353;
// Hours outside 0 to 24 reach the neighbouring days: Hour(25) is 41354.0417, one o'clock on the
// 21st, and Hour(-5) is 41352.7917, 19:00 on the 19th.
constexpr double Hour(double hour) { return kDay + hour / 24; }

// A folder that lives as long as the object. The process id in its name keeps test runs at the
// same time apart, the counter keeps apart the folders of one process.
class TempFolder {
 public:
  TempFolder() : path_(fs::temp_directory_path() / ("data_stock_" + std::to_string(::getpid()) + "_" + Next())) {
    fs::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ignored;
    // The overload with an error code is used because an exception leaving a destructor would end
    // the test program.
    fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

 private:
  static std::string Next() {
    static int count = 0;
    return std::to_string(++count);
  }
  fs::path path_;
};

// ---- the clause ---------------------------------------------------------

TEST(RangeClause, TheCalendarsClauseReadsAsItsConditionsAndOrder) {
  // The upper bound is the last second of the day, 23:59:59: one second is 1/86400 = 0.0000115741
  // days, and 41354 less that is 41353.9999884259.
  const std::optional<RangeQuery> query =
      ParseRangeClause(u"WHERE [Begin] <= 41353.9999884259 AND [End] >= 41353 ORDER BY [Begin] DESC");
  // ASSERT rather than EXPECT, here and for the size: the lines below read through the optional
  // and index the conditions, which must not happen when either is missing.
  ASSERT_TRUE(query);
  ASSERT_EQ(query->conditions.size(), 2u);
  EXPECT_EQ(query->conditions[0].column, CalendarColumn::kBegin);
  EXPECT_EQ(query->conditions[0].comparison, Comparison::kLessOrEqual);
  EXPECT_DOUBLE_EQ(query->conditions[0].value, 41353.9999884259);
  EXPECT_EQ(query->conditions[1].column, CalendarColumn::kEnd);
  EXPECT_EQ(query->conditions[1].comparison, Comparison::kGreaterOrEqual);
  EXPECT_EQ(query->order, CalendarColumn::kBegin);
  EXPECT_TRUE(query->descending);
}

// Accepted are the empty clause, lower case keywords and column names without brackets. Refused
// are a second statement, a column that is not a date, a quoted value, OR, an unclosed bracket, a
// second order column and a comparison sign outside ASCII. Refusal means no query at all, not one
// cut down to the part that could be read.
TEST(RangeClause, AnythingButDateComparisonsIsRefused) {
  const struct {
    const char16_t* clause;
    bool accepted;
  } cases[] = {
      {u"", true},
      {u"where begin > 1 and end < 2 order by end", true},
      {u"ORDER BY [End] ASC", true},
      {u"WHERE [Begin] = 41353; DROP TABLE Calendar", false},
      {u"WHERE [Path] = 1", false},
      {u"WHERE [Begin] <= '41353'", false},
      {u"WHERE [Begin] <= 41353 OR 1 = 1", false},
      {u"WHERE [Begin <= 41353", false},
      {u"WHERE [Begin] <= 41353 ORDER BY [Begin] DESC, Path", false},
      {u"WHERE [Begin] \u2264 41353", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ParseRangeClause(c.clause).has_value(), c.accepted) << text::Utf16ToUtf8(c.clause);
}

// ---- the store ----------------------------------------------------------

CalendarEntry Entry(const std::string& path, double begin, double end, RecordState state = RecordState::kRecorded) {
  // Device and program are the same for all entries, so that rows in the store tests differ by
  // path, times and state.
  return {path, "Steri 1", "134 Fast", begin, end, state};
}

// A failed query and one without rows both give an empty list here; a test that must tell them
// apart looks at the optional itself.
std::vector<std::string> PathsOf(const std::optional<std::vector<CalendarEntry>>& entries) {
  std::vector<std::string> paths;
  if (entries)
    for (const CalendarEntry& entry : *entries) paths.push_back(entry.path);
  return paths;
}

// A cycle overlaps the range when it begins no later than the range ends and ends no earlier than
// the range starts. std::to_string writes six decimals, so 1e-6 days, about 0.09 seconds, is the
// smallest step a bound can carry; callers subtract just that to leave out the next midnight.
RangeQuery Overlapping(double start, double end) {
  return *ParseRangeClause(u"WHERE [Begin] <= " + text::Utf8ToUtf16(std::to_string(end)) + u" AND [End] >= " +
                           text::Utf8ToUtf16(std::to_string(start)) + u" ORDER BY [Begin] DESC");
}

TEST(CalendarStore, KeepsOneRowPerRecordAndFindsTheOverlappingOnesNewestFirst) {
  TempFolder folder;
  const std::string file = (folder.path() / "Kelo.vds").string();
  {
    // This store ends with the block, so the one opened after it has to find the rows in the file
    // and not in memory.
    CCalendarStore store;
    ASSERT_EQ(store.Open(file), CCalendarStore::Opened::kNew);
    EXPECT_TRUE(store.Put(Entry("a.vsf", Hour(8), Hour(9))));
    EXPECT_TRUE(store.Put(Entry("over-midnight.vsf", Hour(23), Hour(25))));
    EXPECT_TRUE(store.Put(Entry("day-before.vsf", Hour(-5), Hour(-4))));
    // The same record again, now released: its row is replaced.
    EXPECT_TRUE(store.Put(Entry("a.vsf", Hour(8), Hour(9), RecordState::kReleased)));
  }
  CCalendarStore store;
  ASSERT_EQ(store.Open(file), CCalendarStore::Opened::kKept);
  // The range runs from 41353 to 41353.999999. The cycle over midnight begins at 41353.9583 and is
  // inside, though it ends the next day; the one of the day before ended at 41352.8333, below the
  // start, and is out.
  const auto today = store.Find(Overlapping(kDay, Hour(24) - 1e-6));
  EXPECT_EQ(PathsOf(today), (std::vector<std::string>{"over-midnight.vsf", "a.vsf"}));
  ASSERT_TRUE(today && today->size() == 2);
  EXPECT_EQ((*today)[1], Entry("a.vsf", Hour(8), Hour(9), RecordState::kReleased));
  // The same cycle belongs to the next day too, because its end, 41354.0417, is not before 41354;
  // a.vsf ended at 41353.375 and drops out.
  EXPECT_EQ(PathsOf(store.Find(Overlapping(Hour(24), Hour(48) - 1e-6))), std::vector<std::string>{"over-midnight.vsf"});
}

// A file the store cannot trust is made again, empty, and never read in part.
TEST(CalendarStore, AMissingOrDamagedFileIsMadeAgainEmpty) {
  const struct {
    const char* name;
    std::string sql;  // run on a fresh SQLite file; empty: the bytes below
    std::string bytes;
  } cases[] = {
      {"not a database", "", std::string(4096, 'x')},
      {"cut short", "", "SQLite format 3"},
      {"another table", "CREATE TABLE Other (x); PRAGMA user_version = 1;", ""},
      {"another version", "", ""},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    const std::string file = (folder.path() / "Kelo.vds").string();
    // Two of the cases are plain bytes: 4096 letters without any SQLite header, and the first 15
    // bytes of a header with nothing after them.
    if (!c.bytes.empty()) {
      std::ofstream(file, std::ios::binary) << c.bytes;
    } else {
      sqlite::Database raw;
      ASSERT_TRUE(raw.Open(file));
      // An empty sql marks the case of another version: a table with the right name but
      // user_version 7. The other case has user_version 1 but no Calendar table, so each case
      // differs from a usable file in a way of its own.
      ASSERT_TRUE(raw.Execute(c.sql.empty() ? "CREATE TABLE Calendar (Path, Device, Program, Begin, End, State)"
                                            : "CREATE TABLE Other (x)"));
      ASSERT_TRUE(raw.Execute(c.sql.empty() ? "PRAGMA user_version = 7" : "PRAGMA user_version = 1"));
      // A row goes in first, so that the empty result below shows that old content was dropped and
      // not merely that there was none.
      ASSERT_TRUE(raw.Execute("INSERT INTO " + std::string(c.sql.empty() ? "Calendar" : "Other") +
                              (c.sql.empty() ? " VALUES ('old.vsf', '', '', 1, 2, 1)" : " VALUES (1)")));
    }
    CCalendarStore store;
    // A file was there, yet the answer is kNew and not kKept: the caller learns that the rows are
    // gone and have to be gathered again.
    EXPECT_EQ(store.Open(file), CCalendarStore::Opened::kNew) << c.name;
    EXPECT_EQ(PathsOf(store.Find(RangeQuery{})), std::vector<std::string>{}) << c.name;
    // The file made again must also take rows, not just open.
    EXPECT_TRUE(store.Put(Entry("new.vsf", 1, 2))) << c.name;
  }
}

TEST(CalendarStore, ARowOfAnotherShapeFailsTheWholeQuery) {
  TempFolder folder;
  const std::string file = (folder.path() / "Kelo.vds").string();
  CCalendarStore store;
  ASSERT_EQ(store.Open(file), CCalendarStore::Opened::kNew);
  ASSERT_TRUE(store.Put(Entry("good.vsf", 1, 2)));
  {
    sqlite::Database raw;
    ASSERT_TRUE(raw.Open(file));
    // SQLite keeps a value's own type, so text can stand where other rows have a number. The
    // second connection puts in a row that Put, which takes doubles, could not write.
    ASSERT_TRUE(raw.Execute("INSERT INTO Calendar VALUES ('bad.vsf', '', '', 'noon', 2, 1)"));
  }
  // No result at all, instead of good.vsf alone: a list with a row silently missing could not be
  // told from a complete one.
  EXPECT_FALSE(store.Find(RangeQuery{}));
}

// ---- the engine ---------------------------------------------------------

bool WriteRecord(const fs::path& path, const char* device, const char* program, double begin, double end,
                 bool released) {
  return testing::WriteRecordFile(path, {device, program, begin, end, released});
}

// IDispatch without type information or names.
template <class I, class... More>
class CStub : public ComObject<I, More...> {
 public:
  // Invoke is left to the derived class; a sink is called by DISPID, so it needs neither names nor
  // type information.
  HRESULT GetTypeInfoCount(UINT* count) override { return count ? (*count = 0, S_OK) : E_POINTER; }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return DISP_E_UNKNOWNNAME; }
};

// The host: answers the engine's request for the records folder and counts
// the calendar's change events.
class CHostSink : public CStub<IDispatch> {
 public:
  // One object listens to both event interfaces, and the DISPID alone tells the events apart.
  // Events it does not know are answered with S_OK, as a host that does not care would do.
  HRESULT Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) override {
    if (id == DISPID_DATA_STOCK_EVENTS_ON_CHANGED) {
      ++changes;
      return S_OK;
    }
    if (id != engines::DISPID_ENGINE_EVENT_ON_REQUEST || !params || params->cArgs != 3) return S_OK;
    // Arguments lie in rgvarg in reverse order: index 2 is the first parameter, the place for the
    // answer, index 1 says what is asked for and index 0 how.
    const VARIANT& what = params->rgvarg[1];
    const VARIANT& how = params->rgvarg[0];
    // With records_folder empty the answer is left untouched, which is how a test plays a host
    // that does not know the folder.
    if (what.vt == VT_BSTR && text::Utf16ToUtf8(what.bstrVal) == "{DF39F389-FBDB-4E4D-ABF8-07FF6DDC2374}" &&
        how.vt == VT_I4 && how.lVal == 2 && !records_folder.empty()) {
      CComVariant answer(CComBSTR(text::Utf8ToUtf16(records_folder)));
      // The old value is freed before the new one goes in. Detach then hands the string over to
      // the asker, so that it is not freed a second time when answer goes out of scope.
      VariantClear(params->rgvarg[2].pvarVal);
      answer.Detach(params->rgvarg[2].pvarVal);
    }
    return S_OK;
  }

  std::string records_folder;
  int changes = 0;

 protected:
  // Advise asks a sink for the event interface itself. Event interfaces are called through Invoke
  // alone, so the IDispatch pointer serves for both.
  void* QueryInterfaceExtra(REFIID riid) override {
    return riid == engines::DIID__IEngineEvents || riid == DIID__IEngineDataStockEvents ? static_cast<IDispatch*>(this)
                                                                                        : nullptr;
  }
};

// Returns the cookie of the connection, or 0 when a step failed; the fixture tests for 0.
DWORD Connect(IUnknown* engine, const IID& events, IUnknown* sink) {
  CComPtr<IConnectionPointContainer> container;
  CComPtr<IConnectionPoint> point;
  DWORD cookie = 0;
  if (FAILED(engine->QueryInterface(IConnectionPointContainer::kIid, reinterpret_cast<void**>(&container))) ||
      FAILED(container->FindConnectionPoint(events, &point)) || FAILED(point->Advise(sink, &cookie)))
    return 0;
  return cookie;
}

// The fields stand in the order of the row's cells. Comparison is exact for the doubles as well,
// so begin and end must come back from the store bit for bit.
struct CalendarRow {
  std::string path;
  ULONG kind;
  double begin;
  double end;
  std::string caption;
  bool operator==(const CalendarRow&) const = default;
};

// The rows of "Calendar" for the clause, as the calendar reads them.
std::optional<std::vector<CalendarRow>> Query(IEngineDataStock& engine, const char16_t* clause) {
  // Nothing is returned when a call is refused or a row has another shape, while an empty vector
  // means that the clause was accepted and no row was found. The tests of refused clauses rest on
  // this difference.
  CComVariant table;
  if (FAILED(engine.GetTable(CComVariant(CComBSTR(u"Calendar")), CComVariant(), &table)) || table.vt != VT_DISPATCH)
    return std::nullopt;
  CComPtr<IDataStockTable> calendar;
  table.pdispVal->QueryInterface(IDataStockTable::kIid, reinterpret_cast<void**>(&calendar));
  CComVariant answer;
  if (!calendar || FAILED(calendar->Query(CComVariant(CComBSTR(clause)), &answer)) || answer.vt != VT_DISPATCH)
    return std::nullopt;
  CComPtr<IDataStockRows> rows;
  answer.pdispVal->QueryInterface(IDataStockRows::kIid, reinterpret_cast<void**>(&rows));
  if (!rows) return std::nullopt;
  std::vector<CalendarRow> found;
  CComVariant row;
  // The rows end with a failure code from GetFirst or GetNext; a success code means that row holds
  // the next one.
  for (HRESULT next = rows->GetFirst(&row); SUCCEEDED(next); next = rows->GetNext(&row)) {
    if (row.vt != (VT_ARRAY | VT_VARIANT)) return std::nullopt;
    CComVariant cells[5];
    // SafeArrayGetElement copies the element, so each cell owns its string and frees it with the
    // loop pass.
    for (LONG i = 0; i < 5; ++i)
      if (FAILED(SafeArrayGetElement(row.parray, &i, &cells[i]))) return std::nullopt;
    if (cells[0].vt != VT_BSTR || cells[1].vt != VT_UI4 || cells[2].vt != VT_R8 || cells[3].vt != VT_R8 ||
        cells[4].vt != VT_BSTR)
      return std::nullopt;
    // Only the file name is kept, because the temporary folder has another path in each run.
    found.push_back({fs::path(text::Utf16ToUtf8(cells[0].bstrVal)).filename().string(), cells[1].ulVal,
                     cells[2].dblVal, cells[3].dblVal, text::Utf16ToUtf8(cells[4].bstrVal)});
    // The array just read is freed before GetNext writes a new one into the same variable.
    row.Clear();
  }
  return found;
}

constexpr const char16_t* kWholeDay = u"WHERE [Begin] <= 41353.9999884259 AND [End] >= 41353 ORDER BY [Begin] DESC";

class DataStockEngine : public ::testing::Test {
 protected:
  // The engine is created by its class id, as a host does it. Both sinks are connected before any
  // test opens the file, because opening can already ask for the records folder and report a
  // change.
  void SetUp() override {
    CComPtr<IUnknown> object;
    ASSERT_TRUE(SUCCEEDED(com::CreateInstance(engines::CLSID_ComEngineDataStock, object)));
    ASSERT_TRUE(SUCCEEDED(object->QueryInterface(IEngineDataStock::kIid, reinterpret_cast<void**>(&engine_))));
    ASSERT_NE(Connect(engine_.Get(), engines::DIID__IEngineEvents, host_.Get()), 0u);
    ASSERT_NE(Connect(engine_.Get(), DIID__IEngineDataStockEvents, host_.Get()), 0u);
    fs::create_directories(records_);
  }

  HRESULT Open() { return engine_->Open(CComVariant(CComBSTR(text::Utf8ToUtf16(file_.string())))); }

  // folder_ has to be declared first: records_ and file_ are built from its path. It is also
  // destroyed last, so the engine is released before the folder is removed.
  TempFolder folder_;
  fs::path records_ = folder_.path() / "Records";
  fs::path file_ = folder_.path() / "Kelo.vds";
  CComPtr<CHostSink> host_ = MakeComObject<CHostSink>();
  CComPtr<IEngineDataStock> engine_;
};

TEST_F(DataStockEngine, AMissingFileIsRebuiltFromTheRecordsFolderTheHostNames) {
  // The records lie in a subfolder and in the folder itself, so the rebuild has to go down the
  // tree.
  ASSERT_TRUE(WriteRecord(records_ / "Steri 1" / "0001.vsf", "Steri 1", "134 Fast", Hour(8), Hour(9), true));
  ASSERT_TRUE(WriteRecord(records_ / "0002.vsf", "Washer", "", Hour(23), Hour(25), false));
  // This cycle ran from 18:00 to 19:00 on the 18th; it is a proper record but outside the day
  // asked for.
  ASSERT_TRUE(WriteRecord(records_ / "0003.vsf", "Washer", "", Hour(-30), Hour(-29), false));
  // A file with the right extension that is no storage must be passed over without failing the
  // rebuild.
  std::ofstream(records_ / "notes.vsf") << "no storage";
  host_->records_folder = records_.string();
  ASSERT_TRUE(SUCCEEDED(Open()));
  // Three records were found, but the rebuild is reported as one change.
  EXPECT_EQ(host_->changes, 1);
  // Newest first, so 23:00 stands before 08:00. The kind is 1 for a recorded and 2 for a released
  // cycle, and the caption leaves out the comma when there is no program.
  const std::vector<CalendarRow> expected = {
      {"0002.vsf", 1, Hour(23), Hour(25), "Washer: "},
      {"0001.vsf", 2, Hour(8), Hour(9), "Steri 1, 134 Fast: "},
  };
  EXPECT_EQ(Query(*engine_, kWholeDay), expected);
}

TEST_F(DataStockEngine, WithoutAnAnswerTheRebuildWaitsForTheMaintenance) {
  ASSERT_TRUE(WriteRecord(records_ / "0001.vsf", "Steri 1", "B", Hour(8), Hour(9), false));
  ASSERT_TRUE(SUCCEEDED(Open()));
  // Open succeeds although nobody named the folder; the table is there and empty.
  EXPECT_EQ(Query(*engine_, kWholeDay), std::vector<CalendarRow>{});
  host_->records_folder = records_.string();
  ASSERT_TRUE(SUCCEEDED(engine_->Maintenance()));
  EXPECT_EQ(Query(*engine_, kWholeDay)->size(), 1u);
  // A file that opened sound is not read again from the folder.
  ASSERT_TRUE(WriteRecord(records_ / "0002.vsf", "Steri 1", "B", Hour(10), Hour(11), false));
  // Shutting down and opening again makes the engine take up the file with its one row, so the
  // maintenance after it has nothing to rebuild and 0002.vsf stays unknown.
  ASSERT_TRUE(SUCCEEDED(engine_->ShutDown()));
  ASSERT_TRUE(SUCCEEDED(Open()));
  ASSERT_TRUE(SUCCEEDED(engine_->Maintenance()));
  EXPECT_EQ(Query(*engine_, kWholeDay)->size(), 1u);
}

TEST_F(DataStockEngine, ARecordHandedOnAtItsEndAndAgainAfterItsReleaseIsOneRow) {
  ASSERT_TRUE(SUCCEEDED(Open()));
  const fs::path path = records_ / "0001.vsf";
  ASSERT_TRUE(WriteRecord(path, "Steri 1", "B", Hour(8), Hour(9), false));
  // Counted from here, because opening a new file may have fired events of its own.
  const int before = host_->changes;
  {
    // The block lets go of the reader before the same file is written again below.
    const CKeloStorage record = CKeloStorage::OpenFile(path.string().c_str(), smfSingleReader);
    ASSERT_TRUE(SUCCEEDED(engine_->Record(CComVariant(record.GetDispatch()))));
  }
  EXPECT_EQ(Query(*engine_, kWholeDay), (std::vector<CalendarRow>{{"0001.vsf", 1, Hour(8), Hour(9), "Steri 1, B: "}}));
  ASSERT_TRUE(WriteRecord(path, "Steri 1", "B", Hour(8), Hour(9), true));
  {
    const CKeloStorage record = CKeloStorage::OpenFile(path.string().c_str(), smfSingleReader);
    ASSERT_TRUE(SUCCEEDED(engine_->Record(CComVariant(record.GetDispatch()))));
  }
  EXPECT_EQ(Query(*engine_, kWholeDay), (std::vector<CalendarRow>{{"0001.vsf", 2, Hour(8), Hour(9), "Steri 1, B: "}}));
  // Replacing a row counts as a change just as adding one does.
  EXPECT_EQ(host_->changes, before + 2);
}

TEST_F(DataStockEngine, RefusalsLeaveTheTableAsItWas) {
  // A number is not taken as a path, and the engine can still be opened afterwards.
  EXPECT_EQ(engine_->Open(CComVariant(7)), E_INVALIDARG);
  ASSERT_TRUE(SUCCEEDED(Open()));
  const int before = host_->changes;
  // Not a record, and a record of a cycle without an end.
  EXPECT_EQ(engine_->Record(CComVariant()), E_FAIL);
  // It has the class of a record but no device section, so the class alone does not make it a row.
  CKeloStorage unfinished = CKeloStorage::CreateTemporary(smfSingleWriter);
  unfinished.SetClass(CKeloStoreRecord::GetClassId());
  EXPECT_EQ(engine_->Record(CComVariant(unfinished.GetDispatch())), E_FAIL);
  // A refused record fires no change event.
  EXPECT_EQ(host_->changes, before);
  CComVariant table;
  EXPECT_EQ(engine_->GetTable(CComVariant(CComBSTR(u"Scripts")), CComVariant(), &table), E_INVALIDARG);
  // The semicolon makes the clause unreadable, so it is refused as a whole and the query gives
  // nothing.
  EXPECT_FALSE(Query(*engine_, u"WHERE [Begin] <= 1; DELETE FROM Calendar"));
}

}  // namespace
}  // namespace kelo::data_stock
