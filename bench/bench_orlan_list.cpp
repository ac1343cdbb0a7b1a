// The assignment program's instrument list over 100,000 instruments of a
// MastData.db (the controller's schema), beside the `sqlite3` command line
// running the same query on the same file in the same run. Ours runs from
// the query to the first screen painted and then through a full scroll:
// every row's text and icon asked for, as the control asks while it is
// scrolled from the top to the bottom, and the last screen painted. The
// command line's time includes its start; our connection is opened once.
// Wall-clock times, since the command line works in a process of its own;
// each iteration times both in turn, so that both see the same load.
// Goal: "cli/ours" at least 0.5 (within twice the command line's time).
#include <benchmark/benchmark.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/imaglist.h>
#include <wx/sizer.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "bench/ratio_line.h"
#include "programs/orlan/lists/instrument_list.h"
#include "programs/orlan/lists/list_rules.h"
#include "kits/companion/data/schema.h"
#include "platform/corelib/sqlite/database.h"
#include "platform/sys/testing/run_command.h"
#include "platform/sys/testing/temp_folder.h"
#include "platform/ui/child_window.h"
#include "platform/ui/testing/wx_session.h"
#include "platform/ui/top_level_window.h"

namespace kelo::orlan::lists {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kInstrumentRows = 100000;
constexpr char kQuery[] = "SELECT * FROM tblInstruments ORDER BY InstrName";

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "bench_orlan_list: %s failed\n", what);
    std::exit(1);
  }
}

struct Master {
  kelo::sys::testing::TempFolder folder{"bench_orlan_list"};
  std::filesystem::path file() const { return folder.path() / "MastData.db"; }
};

// Containers, sets, deleted and externally held instruments mixed, so that
// every kind of label and icon is drawn.
void Fill(const Master& made) {
  kelo::sqlite::Database db;
  Check(db.Open(made.file().string()), "open");
  Check(kelo::controller::data::ApplySchema(db, "MastData.db").ok(), "schema");
  Check(db.Run("BEGIN; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                 std::to_string(kInstrumentRows) +
                 ") INSERT INTO tblInstruments (InstrID, InstrName, InstrSerial, InstrScanID, InstrIsDeleted,"
                 " fkInstrExtStatID, InstrHasParent, InstrHasChildren, InstrIsContainer, fkInstrStatID,"
                 " fkInstrCritID, InstrCount, InstrExpiryDate)"
                 " SELECT i, 'Scissors ' || i, 'SN' || i, CASE WHEN i % 11 = 0 THEN 'TRAY ' || i ELSE 'K' || i END,"
                 " i % 50 = 0, i % 9 = 0, i % 7 = 0, i % 11 = 0, i % 11 = 0, i % 5, i % 7, 1 + i % 4,"
                 " '2027-01-01 12:00:00' FROM n; COMMIT;")
              .ok(),
        "rows");
}

const Master& TheMaster() {
  static const Master master;
  static const bool filled = (Fill(master), true);
  benchmark::DoNotOptimize(filled);
  return master;
}

// The process's one wx session, with a loop of its own that the benchmark
// pumps; started by main, so that repetitions share it.
class ListSession {
 public:
  bool Start() {
    if (!session_.Start()) return false;
    loop_ = std::make_unique<wxGUIEventLoop>();
    active_ = std::make_unique<wxEventLoopActivator>(loop_.get());
    return true;
  }
  void End() {
    if (active_) Pump();
    active_.reset();
    loop_.reset();
    session_.End();
  }
  bool started() const { return active_ != nullptr; }
  void Pump() {
    while (loop_->Pending()) loop_->Dispatch();
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
  }
  bool PumpUntil(const std::function<bool()>& done) {
    const auto end = Clock::now() + std::chrono::minutes(2);
    while (!done()) {
      if (Clock::now() > end) return false;
      Pump();
      loop_->DispatchTimeout(1);
    }
    return true;
  }

 private:
  kelo::ui::testing::CWxSession session_;
  std::unique_ptr<wxGUIEventLoop> loop_;
  std::unique_ptr<wxEventLoopActivator> active_;
};

ListSession& TheSession() {
  static ListSession session;
  return session;
}

// The list in a frame, as the main window docks it.
struct ListWindow {
  std::unique_ptr<wxImageList> icons;
  kelo::ui::TopLevelWindowPtr<wxFrame> frame;
  InstrListCtrl* list = nullptr;
};

std::unique_ptr<ListWindow> OpenList(const kelo::sqlite::Database& db, ListSession& session) {
  auto window = std::make_unique<ListWindow>();
  window->icons = std::make_unique<wxImageList>(16, 16, true, kStatusIconCount);
  const wxBitmap bitmap(16, 16);
  for (int i = 0; i < kStatusIconCount; ++i) window->icons->Add(bitmap);
  window->frame =
      kelo::ui::MakeTopLevelWindow<wxFrame>(nullptr, wxID_ANY, "list", wxDefaultPosition, wxSize(400, 700));
  ListServices services;
  services.db = &db;
  services.icons = window->icons.get();
  window->list = kelo::ui::MakeChildWindow<InstrListCtrl>(window->frame.get(), services, 1);
  window->list->AppendColumn("Instrument", wxLIST_FORMAT_LEFT, 360);
  auto sizer = std::make_unique<wxBoxSizer>(wxVERTICAL);
  sizer->Add(window->list, 1, wxEXPAND);
  window->frame->SetSizer(sizer.release());  // the frame owns its sizer
  window->frame->Show();
  window->frame->Layout();
  InstrListCtrl* list = window->list;
  Check(session.PumpUntil([list] { return list->IsShownOnScreen(); }), "showing the list");
  window->list->EnableQueries();
  return window;
}

// Everything the control asks for while it is scrolled over every row.
std::size_t AskEveryRow(const InstrListCtrl& list) {
  std::size_t characters = 0;
  const long count = list.GetItemCount();
  for (long row = 0; row < count; ++row) {
    characters += list.OnGetItemText(row, 0).length();
    characters += static_cast<std::size_t>(list.OnGetItemImage(row) + 1);
  }
  return characters;
}

bool ListAndScroll(InstrListCtrl& list, ListSession& session) {
  list.RunQuery(kQuery, "");
  if (list.GetItemCount() != kInstrumentRows) return false;
  list.Update();
  session.Pump();
  benchmark::DoNotOptimize(AskEveryRow(list));
  list.EnsureVisible(kInstrumentRows - 1);
  const bool scrolled =
      session.PumpUntil([&list] { return list.GetTopItem() + list.GetCountPerPage() >= kInstrumentRows; });
  list.Update();
  return scrolled && list.OnGetItemText(kInstrumentRows - 1, 0).length() > 0;
}

bool CommandLine(const std::string& command) { return kelo::sys::testing::RunCommand(command).status == 0; }

void BM_InstrumentListBesideCommandLine(benchmark::State& state) {
  kelo::sqlite::Database db;
  Check(db.Open(TheMaster().file().string()), "open");
  ListSession& session = TheSession();
  if (!session.started()) {
    state.SkipWithError("no display for wx");
    return;
  }
  std::unique_ptr<ListWindow> window = OpenList(db, session);
  const std::string command = "sqlite3 -batch " + kelo::sys::testing::Quoted(TheMaster().file().string()) + " " +
                              kelo::sys::testing::Quoted(kQuery) + " > /dev/null";
  using Seconds = std::chrono::duration<double>;
  double ours = 0;
  double cli = 0;
  std::vector<double> ratios;
  for (auto _ : state) {
    const auto start = Clock::now();
    if (!ListAndScroll(*window->list, session)) {
      state.SkipWithError("the list did not show and scroll every row");
      break;
    }
    const auto middle = Clock::now();
    if (!CommandLine(command)) {
      state.SkipWithError("sqlite3 failed");
      break;
    }
    ours += Seconds(middle - start).count();
    const double cli_run = Seconds(Clock::now() - middle).count();
    cli += cli_run;
    if (middle > start) ratios.push_back(cli_run / Seconds(middle - start).count());
    state.SetIterationTime(Seconds(middle - start).count());
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["ours_ms"] = 1e3 * ours / runs;
  state.counters["cli_ms"] = 1e3 * cli / runs;
  state.counters["cli/ours"] = ours > 0 ? cli / ours : 0;
  kelo::bench::SetRatioSpread(state, ratios);
  kelo::bench::LabelPair(state, "sqlite3 command line",
                         "wall clock; ours on an open connection, the command line through a shell, its start"
                         " included");
  state.counters["rows"] = kInstrumentRows;
  // The frame goes at the next idle time; the icons it draws with after it.
  window->frame.reset();
  session.Pump();
}
BENCHMARK(BM_InstrumentListBesideCommandLine)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelo::orlan::lists

int main(int argc, char** argv) {
  const kelo::bench::RatioReport report = kelo::bench::RatioReportOf(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  kelo::orlan::lists::TheSession().Start();
  kelo::bench::RunWithRatioLines(report);
  kelo::orlan::lists::TheSession().End();
  benchmark::Shutdown();
  return 0;
}
