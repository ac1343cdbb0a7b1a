// A print process and stages for the tests of the page loop: the process
// registers a margin of "em", a padding of 2 and the "Content" font on each
// page; a scripted stage answers a given result on each of its pages and
// writes one text row on every page it places something on.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "export/layout/print_process.h"
#include "export/layout/print_result.h"
#include "export/layout/print_stage_frame.h"
#include "export/layout/testing/render_target_recording.h"
#include "export/layout/tests/layout_test_support.h"

namespace kelo::layout::test {

class CTestProcess : public CPrintProcess {
 public:
  explicit CTestProcess(LONG em = 0) : em_(em) {}

  CString GetCaption(PrintCaption kind) override {
    return CString(("caption " + std::to_string(static_cast<int>(kind))).c_str());
  }
  bool PreparePage(ULONG page, CRenderTarget* target, const CRenderRectangle& rectangle) override {
    SetNamedValue(kValueEm, em_);
    SetNamedValue(kValuePadding, 2);
    target->SetNamedObject(kFontContent, kelo::corelib::MakeManaged<CRenderStyleFont>("Helvetica", 8, 0));
    return true;
  }

 private:
  LONG em_;
};

// Answers results[i] on the stage's (i + 1)-th page, the last one on every
// page after.
class CScriptedStage : public CPrintStageFrame {
 public:
  CScriptedStage(std::string name, std::vector<LONG> results, CPrintSegment* header = nullptr,
                 CPrintSegment* footer = nullptr)
      : CPrintStageFrame(header, nullptr, footer), name_(std::move(name)), results_(std::move(results)) {}

  LONG PrintBody(CRenderDivWithTable* stage_table, CRenderTarget* target, ULONG page) override {
    last_table_ = stage_table;
    const size_t index = page - GetFirstPage();
    const LONG result = results_[std::min(index, results_.size() - 1)];
    if (result >= 0) {
      const std::string text = name_ + " page " + std::to_string(page);
      stage_table->SetLine(stage_table->GetLineCount(), 0, TextBox(text.c_str()), nullptr);
      stage_table->Layout(target);
    }
    return result;
  }

  // The stage table of the last page, to look at its place.
  kelo::corelib::CManagedObjectPtr<CRenderDivWithTable> last_table_;

 private:
  std::string name_;
  std::vector<LONG> results_;
};

// Tells the recording target where each page begins and keeps each page's result.
class CRecordingSink : public CPrintPageSink {
 public:
  explicit CRecordingSink(testing::CRenderTargetRecording* target, ULONG stop_at = 0)
      : target_(target), stop_at_(stop_at) {}

  bool BeginPage(ULONG page) override {
    if (page == stop_at_) return false;
    target_->BeginPage(page);
    return true;
  }
  void EndPage(ULONG page, LONG result) override { results_.push_back(static_cast<ULONG>(result)); }

  std::vector<ULONG> results_;

 private:
  testing::CRenderTargetRecording* target_;
  ULONG stop_at_;
};

}  // namespace kelo::layout::test
