// What the stage tests share: a print process with the string table and the
// fonts of a record export, a record file in a folder of the test's own,
// and the page loop run on the recording target.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "export/layout/print_process.h"
#include "export/layout/testing/render_target_recording.h"
#include "export/stages/print_resources.h"
#include "export/stages/testing/record_file.h"

namespace kelo::layout::test {

// The texts of a record export's string table that the tests print.
inline void FillStrings(CPrintResources& resources) {
  static const std::pair<LONG, LPCSTR> kStrings[] = {
      {1000, "%d.%m.%Y %H:%M:%S"}, {1002, "%d.%m.%Y"}, {1003, "%H:%M:%S"}, {1004, "Created on: "},
      {1005, "Created at: "}, {1006, "Parameters "}, {1007, "Chart"}, {1009, "Page %lu"}, {1010, "Date/Time"},
      {1011, "Measured values"}, {1012, "Information"}, {1013, "Protocols"}, {1014, "Report"},
      {1015, "%H:%M:%S"}, {2001, "I am appointed to validate the reprocessing."},
      {2002, "Signing needs a password known only to me."}, {2050, "Certificate information for"},
      {2400, "Routine test"}, {2401, "Records"}, {2410, "Appointment and instruction"},
      {2411, "for persons who validate the sterilisation"}, {2500, "Service note"},
      {5000, "Date, Signature"}, {5001, "Date, Signature (Operator)"},
  };
  for (const auto& [id, text] : kStrings) resources.SetString(id, text);
}

class CStageTestProcess : public CPrintProcess {
 public:
  CStageTestProcess() {
    resources_ = kelo::corelib::MakeManaged<CPrintResources>();
    FillStrings(*resources_);
    SetNamedObject(kPrintResourcesName, resources_);
  }

  CString GetCaption(PrintCaption kind) override {
    switch (kind) {
      case PrintCaption::kStageColumn: return "Stage";
      case PrintCaption::kStatisticsTitle: return "Statistics";
      case PrintCaption::kIndicatorsTitle: return "Indicators";
      case PrintCaption::kLegendTitle: return "Legend";
      case PrintCaption::kIndexColumn: return "Index";
      case PrintCaption::kNameColumn: return "Name";
      case PrintCaption::kDateTimeColumn: return "Date/Time";
      case PrintCaption::kDurationColumn: return "Duration";
      case PrintCaption::kMinimum: return "min";
      case PrintCaption::kMaximum: return "max";
      case PrintCaption::kDateTimeFormat: return "%d.%m.%Y %H:%M:%S";
      case PrintCaption::kDurationFormat: return "%H:%M:%S";
    }
    return CString();
  }
  // Fonts of the recording target: lines of Content are 10 high, a letter
  // 4 wide.
  bool PreparePage(ULONG page, CRenderTarget* target, const CRenderRectangle& rectangle) override {
    SetNamedValue(kValueEm, 10);
    SetNamedValue(kValuePadding, 2);
    target->SetNamedObject(kFontTitle, kelo::corelib::MakeManaged<CRenderStyleFont>("Helvetica", 10, 0));
    target->SetNamedObject(kFontTitleBold, kelo::corelib::MakeManaged<CRenderStyleFont>("Helvetica", 10, kFontBold));
    target->SetNamedObject(kFontContent, kelo::corelib::MakeManaged<CRenderStyleFont>("Helvetica", 8, 0));
    target->SetNamedObject(kFontContentBold, kelo::corelib::MakeManaged<CRenderStyleFont>("Helvetica", 8, kFontBold));
    target->SetNamedObject(kFontFixedContent, kelo::corelib::MakeManaged<CRenderStyleFont>("Courier", 8, 0));
    return true;
  }

  CPrintResources& Resources() { return *resources_; }
  bool IsMonochrome() override { return monochrome_; }
  void SetMonochrome(bool monochrome) { monochrome_ = monochrome; }

 private:
  kelo::corelib::CManagedObjectPtr<CPrintResources> resources_;
  bool monochrome_ = true;
};

// The draw lists of the pages laid out, one string per page.
struct PrintedPages {
  CPrintRun run;
  std::vector<std::string> pages;
  std::vector<LONG> results;

  // Every page's draw list run together.
  std::string All() const {
    std::string all;
    for (const std::string& page : pages) all += page;
    return all;
  }
};

class CCollectingSink : public CPrintPageSink {
 public:
  explicit CCollectingSink(testing::CRenderTargetRecording* target, PrintedPages* pages)
      : target_(target), pages_(pages) {}
  bool BeginPage(ULONG page) override {
    target_->Clear();
    return true;
  }
  void EndPage(ULONG page, LONG result) override {
    pages_->results.push_back(result);
    if (result >= 0) pages_->pages.push_back(target_->GetText());
  }

 private:
  testing::CRenderTargetRecording* target_;
  PrintedPages* pages_;
};

// A landscape page of 600 by 400 layout units.
inline const CRenderRectangle kPage{0, 0, 600, 400};

inline PrintedPages PrintAll(CPrintProcess& process, const CRenderRectangle& page = kPage) {
  testing::CRenderTargetRecording target;
  PrintedPages pages;
  CCollectingSink sink(&target, &pages);
  pages.run = process.PrintPages(&target, page, &sink);
  return pages;
}

// How often the text occurs in the draw list.
inline int CountText(const std::string& list, const std::string& text) {
  const std::string quoted = "\"" + text + "\"";
  int count = 0;
  for (size_t at = list.find(quoted); at != std::string::npos; at = list.find(quoted, at + 1)) ++count;
  return count;
}

// The texts of the draw list in drawing order.
inline std::vector<std::string> TextsOf(const std::string& list) {
  std::vector<std::string> texts;
  size_t at = 0;
  while ((at = list.find("text ", at)) != std::string::npos) {
    const size_t open = list.find('"', at);
    const size_t close = list.find("\"\n", open + 1);
    if (open == std::string::npos || close == std::string::npos) break;
    texts.push_back(list.substr(open + 1, close - open - 1));
    at = close;
  }
  return texts;
}

}  // namespace kelo::layout::test
