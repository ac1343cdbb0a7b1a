/*
 * Drives a whole print process with scripted stages and checks page results, page ranges and the
 * reason why the loop ended. Stages are added first, then PrintPages asks them page by page and
 * hands the results to a sink, which may end the loop; PrintPage lays out a single page. Further
 * tests cover what the process holds for its stages: named values and objects, orientation, logo,
 * bound storages and body styles. Several of these use reference counts or a flag set on
 * destruction to check ownership.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/corelib/storage_client/kelo_storage.h"
#include "export/layout/print_process.h"
#include "export/layout/tests/test_print_process.h"
#include "platform/com/com_object.h"

using kelo::exports::IPictureDisp;

namespace kelo::layout {

using kelo::storage::smfSingleWriter;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

using test::CRecordingSink;
using test::CScriptedStage;
using test::CTestProcess;
using testing::CRenderTargetRecording;

const CRenderRectangle kPage(0, 0, 400, 300);

// The answers a scripted stage gives, in the order in which it is asked to print.
struct Script {
  const char* name;
  std::vector<LONG> results;
};

// The stages of one run and what is expected of it. page_results has an entry for each page result
// the sink receives, so its last one must also be the last_result of the run. In ranges, a first
// page of 0 belongs to a stage that was never reached.
struct LoopCase {
  const char* name;
  std::vector<Script> stages;
  std::vector<ULONG> page_results;
  CPrintRun::End end;
  ULONG pages_drawn;
  // First and last page of each stage afterwards.
  std::vector<std::pair<ULONG, ULONG>> ranges;
};

// Answer 1 is a full page with more to come, 3 a full page that finishes the stage. In the second
// case A fills pages 1 to 3 and B page 4, where 0x00010000 is added because no stage is left; page
// 3 lacks that bit although A is finished. When a stage is skipped without filling its page, the
// next one starts on the same page. When the page is reported full as well, it counts as drawn,
// and B starts on page 2. A failure ends the loop before B is asked.
TEST(PrintProcess, ThePageLoopFollowsTheStageResults) {
  const LONG kSkip = kPrintSkipStage;
  const LoopCase cases[] = {
      {"every stage has nothing to print", {{"A", {kSkip}}, {"B", {kSkip}}}, {0x80010000}, CPrintRun::End::kLastPage,
       0, {{kStageSkipped, 0}, {kStageSkipped, 0}}},
      {"a stage of three pages, then one of one", {{"A", {1, 1, 3}}, {"B", {3}}}, {0x1, 0x1, 0x3, 0x00010003},
       CPrintRun::End::kLastPage, 4, {{1, 3}, {4, 4}}},
      {"a skipped stage gives its page to the next", {{"A", {kSkip}}, {"B", {1, 3}}}, {0x1, 0x00010003},
       CPrintRun::End::kLastPage, 2, {{kStageSkipped, 0}, {1, 2}}},
      {"a stage skipped with a full page leaves it empty",
       {{"A", {static_cast<LONG>(0x80000005)}}, {"B", {3}}}, {0x1, 0x00010003}, CPrintRun::End::kLastPage, 2,
       {{kStageSkipped, 0}, {2, 2}}},
      {"a stage that fails", {{"A", {kPrintNothingPlaced}}, {"B", {3}}}, {0x80000000}, CPrintRun::End::kFailed, 0,
       {{kStageSkipped, 0}, {0, 0}}},
  };
  for (const LoopCase& c : cases) {
    CTestProcess process;
    std::vector<CManagedObjectPtr<CScriptedStage>> stages;
    for (const Script& script : c.stages) {
      stages.push_back(MakeManaged<CScriptedStage>(script.name, script.results));
      ASSERT_TRUE(process.AddStage(stages.back()));
    }
    CRenderTargetRecording target;
    CRecordingSink sink(&target);
    const CPrintRun run = process.PrintPages(&target, kPage, &sink);
    EXPECT_EQ(sink.results_, c.page_results) << c.name;
    EXPECT_EQ(run.end, c.end) << c.name;
    EXPECT_EQ(run.pages_drawn, c.pages_drawn) << c.name;
    // The results are compared as unsigned numbers because some of them have the top bit set.
    EXPECT_EQ(static_cast<ULONG>(run.last_result), c.page_results.back()) << c.name;
    for (size_t i = 0; i < stages.size(); ++i) {
      EXPECT_EQ(stages[i]->GetFirstPage(), c.ranges[i].first) << c.name << " " << i;
      EXPECT_EQ(stages[i]->GetLastPage(), c.ranges[i].second) << c.name << " " << i;
    }
    if (c.end == CPrintRun::End::kLastPage) {
      // A page after the last: no stage is due and nothing is drawn.
      const size_t drawn = target.GetEntries().size();
      EXPECT_EQ(static_cast<ULONG>(process.PrintPage(static_cast<ULONG>(c.page_results.size()) + 1, &target, kPage)),
                0x80010000u)
          << c.name;
      EXPECT_EQ(target.GetEntries().size(), drawn) << c.name;
    }
  }
}

// Neither answer finishes the stage, so without a limit the loop would have no end. The limit also
// holds for single pages: page 6 is answered as if no stage were due. The run is given no sink,
// which is allowed.
TEST(PrintProcess, ALayoutThatNeverEndsStopsAtThePageLimit) {
  struct Case {
    const char* name;
    LONG result;
  } cases[] = {{"a stage that is never finished", kPrintPageFull}, {"a stage that answers no bit", 0}};
  for (const Case& c : cases) {
    CTestProcess process;
    process.SetPageLimit(5);
    ASSERT_TRUE(process.AddStage(MakeManaged<CScriptedStage>("endless", std::vector<LONG>{c.result})));
    CRenderTargetRecording target;
    const CPrintRun run = process.PrintPages(&target, kPage, nullptr);
    EXPECT_EQ(run.end, CPrintRun::End::kPageLimit) << c.name;
    EXPECT_EQ(run.pages_drawn, 5u) << c.name;
    EXPECT_TRUE(process.IsPageLimitReached()) << c.name;
    EXPECT_EQ(static_cast<ULONG>(process.PrintPage(6, &target, kPage)), 0x80010000u) << c.name;
  }
}

// The stage has three pages, but the sink ends the loop at page 2. That page does not count as
// drawn, so the count stays at 1.
TEST(PrintProcess, TheSinkCanEndTheLoop) {
  CTestProcess process;
  ASSERT_TRUE(process.AddStage(MakeManaged<CScriptedStage>("A", std::vector<LONG>{1, 1, 3})));
  CRenderTargetRecording target;
  CRecordingSink sink(&target, 2);
  const CPrintRun run = process.PrintPages(&target, kPage, &sink);
  EXPECT_EQ(run.end, CPrintRun::End::kStopped);
  EXPECT_EQ(run.pages_drawn, 1u);
  EXPECT_EQ(target.GetEntries().front(), "page 1");
}

TEST(PrintProcess, NamedValuesAndObjects) {
  CTestProcess process;
  process.SetNamedValue(nullptr, 5);
  // Setting a value under a null name has no effect, and reading an unknown or null name gives 0.
  EXPECT_EQ(process.GetNamedValue(nullptr), 0);
  EXPECT_EQ(process.GetNamedValue("unknown"), 0);
  process.SetNamedValue(kValuePadding, 4);
  EXPECT_EQ(process.GetNamedValue(kValuePadding), 4);
  EXPECT_EQ(process.GetNamedValue("padding"), 0);

  auto first = MakeManaged<CRenderStyleBorder>();
  auto second = MakeManaged<CRenderStyleBorder>();
  process.SetNamedObject("line", first);
  process.SetNamedObject("line", nullptr);
  process.SetNamedObject(nullptr, second);
  // A null object does not clear the entry, and a null name stores nothing, so the first border is
  // still there.
  EXPECT_EQ(process.GetNamedObject("line"), first.Get());
  process.SetNamedObject("line", second);
  EXPECT_EQ(process.GetNamedObject("line"), second.Get());
  // Replacing the entry released the first border: just the test's own reference is left.
  EXPECT_EQ(test::CountOf(first), 1u);
  EXPECT_EQ(process.GetNamedObject("other"), nullptr);
}

// A page is portrait only if it is higher than wide, so a square counts as landscape.
// SetPageRectangle returns the new orientation, and before the first call the process says
// portrait.
TEST(PrintProcess, TheOrientationFollowsThePageRectangle) {
  CTestProcess process;
  EXPECT_TRUE(process.IsPortrait());
  struct Case {
    CRenderRectangle page;
    bool portrait;
  } cases[] = {{{0, 0, 827, 1169}, true}, {{0, 0, 1169, 827}, false}, {{0, 0, 500, 500}, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(process.SetPageRectangle(c.page), c.portrait);
    EXPECT_EQ(process.IsPortrait(), c.portrait);
  }
}

// A logo picture that tells when it is gone.
class CPicture : public ComObject<IPictureDisp> {
 public:
  explicit CPicture(bool* gone) : gone_(gone) {}
  // Writes through the caller's pointer, so the flag must outlive the picture.
  ~CPicture() override { *gone_ = true; }
  // The dispatch methods do nothing because the tests need the picture only for its identity and
  // its lifetime.
  HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override { return E_NOTIMPL; }

 private:
  bool* gone_;
};

TEST(PrintProcess, TheLogoIsHeldAcrossBeingSetAgain) {
  bool gone = false;
  CTestProcess process;
  IPictureDisp* picture = new CPicture(&gone);
  process.SetLogo(picture);
  // The process holds the one reference that keeps the picture alive. Letting go of the old logo
  // before taking hold of the new one would destroy the picture here, as both are the same object.
  process.SetLogo(picture);
  EXPECT_FALSE(gone);
  EXPECT_EQ(process.GetLogo(), picture);
  process.SetLogo(nullptr);
  EXPECT_TRUE(gone);
}

TEST(PrintProcess, OnlyStoragesAreBound) {
  // Declared before the picture so that it is still there when the picture is destroyed at the end
  // of the test.
  bool gone = false;
  CComPtr<IPictureDisp> picture(new CPicture(&gone));
  CKeloStorage storage = CKeloStorage::CreateTemporary(smfSingleWriter);
  ASSERT_TRUE(storage.IsValid());

  CTestProcess process;
  EXPECT_TRUE(process.SetRecord(storage.GetUnknown()));
  EXPECT_TRUE(process.GetRecord().IsValid());
  EXPECT_FALSE(process.SetRecord(picture));
  // A refused object does not leave the earlier storage bound: the record is empty afterwards.
  EXPECT_FALSE(process.GetRecord().IsValid());
  EXPECT_TRUE(process.SetSettings(storage.GetUnknown()));
  // Null is a valid argument that unbinds the settings, so the answer is true, unlike for an
  // object that is no storage.
  EXPECT_TRUE(process.SetSettings(nullptr));
  EXPECT_FALSE(process.GetSettings().IsValid());
}

// A stage that has nothing to print and says so when it is attached.
class CRefusingStage : public CScriptedStage {
 public:
  CRefusingStage() : CScriptedStage("refusing", {kPrintSkipStage}) {}
  bool Attach(CPrintProcess*) override { return false; }
};

TEST(PrintProcess, OnlyStagesThatAttachJoinTheLayout) {
  CTestProcess process;
  EXPECT_FALSE(process.AddStage(nullptr));
  EXPECT_FALSE(process.AddStage(MakeManaged<CRefusingStage>()));
  auto first = MakeManaged<CScriptedStage>("A", std::vector<LONG>{3});
  auto second = MakeManaged<CScriptedStage>("B", std::vector<LONG>{3});
  EXPECT_TRUE(process.AddStage(first));
  EXPECT_TRUE(process.AddStage(second));
  EXPECT_EQ(process.GetStageCount(), 2u);
  EXPECT_EQ(process.GetNextStage(first), second.Get());
  EXPECT_EQ(process.GetNextStage(second), nullptr);
  // A stage that is not part of the layout has no next stage, the same answer as for the last one.
  EXPECT_EQ(process.GetNextStage(MakeManaged<CRefusingStage>()), nullptr);
  process.ClearStages();
  // Clearing the stages gives back the references that AddStage took.
  EXPECT_EQ(test::CountOf(first), 1u);
}

// With an em of 10 the top margin is 10; with 0 no margin object is made at all, so GetMargin
// gives null and must not be read.
TEST(PrintProcess, TheBodyHasAMarginOfEmAndOneSharedBorder) {
  struct Case {
    LONG em;
    bool margin;
  } cases[] = {{10, true}, {0, false}};
  for (const Case& c : cases) {
    CTestProcess process;
    process.SetNamedValue(kValueEm, c.em);
    auto styles = process.CreateBodyStyles();
    ASSERT_EQ(styles->GetMargin() != nullptr, c.margin);
    if (c.margin) {
      EXPECT_EQ(styles->GetMargin()->GetTop(), 10);
    }
    CRenderStyleBorders* borders = styles->GetBorders();
    ASSERT_NE(borders, nullptr);
    CRenderStyleBorder* inner = borders->GetInner(false);
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->GetWidth(), 1);
    // Compares addresses, not widths: the sides and the inner border are one and the same object.
    EXPECT_EQ(borders->GetLeft(false), inner);
    EXPECT_EQ(borders->GetBottom(false), inner);
    EXPECT_EQ(styles->GetSize()->GetHeightUnit(), kUnitPercent);
    EXPECT_EQ(styles->GetSize()->GetHeight(), 100.0);
  }
}

}  // namespace
}  // namespace kelo::layout
