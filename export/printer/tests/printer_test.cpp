// The printer export through its plug-in: the five kinds of record file
// printed page by page on a PostScript file's device context, as a print
// job of the caller's drives it, and read back by ghostscript's text
// extraction; the page unit and fonts per page size; the printer options,
// their page and the stages they choose.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/cmndata.h>
#include <wx/dcps.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/contracts/storage_interfaces.h"
#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "export/layout/render_style.h"
#include "export/layout/render_style_font.h"
#include "export/layout/render_styles.h"
#include "export/printer/com_export_printer.h"
#include "export/printer/com_gui_export_printer.h"
#include "export/printer/printer_export_ids.h"
#include "export/printer/render_target_dc.h"
#include "export/stages/record_layouts.h"
#include "export/stages/record_sections.h"
#include "export/stages/testing/edge_record.h"
#include "export/stages/testing/record_file.h"
#include "platform/com/class_factory.h"
#include "platform/oleaut/bstr.h"
#include "platform/sys/testing/run_command.h"
#include "platform/sys/testing/temp_folder.h"
#include "platform/ui/testing/gui_test_support.h"
#include "record_format/section_table.h"
#include "store/kelo_store_file_routine_test.h"
#include "store/kelo_store_file_service_notes.h"
#include "store/kelo_store_output.h"
#include "store/kelo_store_protocols.h"
#include "store/kelo_store_user_defined.h"
#include "store/kelo_store_users.h"

using kelo::store::CKeloStoreFileRoutineTest;
using kelo::store::CKeloStoreFileServiceNote;
using kelo::store::CKeloStoreOutputOptionsHardcopy;
using kelo::store::CKeloStoreRoutineTest;

using kelo::store::CKeloStoreFileProtocol;
using kelo::store::CKeloStoreOutputOptions;
using kelo::store::CKeloStoreOutputOptionsPdf;
using kelo::store::CKeloStoreProtocol;
using kelo::store::CKeloStoreProtocols;
using kelo::store::CKeloStoreUser;

using kelo::exports::IExport;

namespace kelo::printer {

using kelo::storage::sofNoCreate;
using kelo::storage::spdPrint;
using kelo::storage::spdTitle;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStream;
using kelo::corelib::CManagedObjectPtr;

namespace {

namespace fs = std::filesystem;
using kelo::sys::testing::Quoted;
using kelo::sys::testing::RunCommand;
using kelo::sys::testing::TempFolder;

constexpr ULONG kTemporaryMode = 1;
// Ends the print loop should the export never report its last page; the tests demand fewer pages
// than this.
constexpr LONG kPageLimit = 50;

// The class is what the export recognises a section by, so a child whose class was not set would
// be missing from the printout. EXPECT is used because ASSERT cannot leave a function that returns
// a value.
CKeloStorage AddChild(const CKeloStorage& parent, LPCSTR class_id, LPCSTR name) {
  CKeloStorage child = parent.CreateStorage(name);
  EXPECT_TRUE(child.SetClass(class_id)) << name;
  return child;
}

// The display bits go in last, on a property that already has its name and value. Callers pass
// spdPrint for a line of the printout, with spdTitle added for a heading; the audit trail entry
// passes 0 and is still expected in print.
void AddText(const CKeloStorage& node, ULONG id, LPCSTR name, LPCSTR value, ULONG display) {
  CKeloProperty property = node.CreateProperty(id);
  EXPECT_TRUE(property.SetName(name));
  EXPECT_TRUE(property.SetValueString(value, false, true));
  EXPECT_TRUE(property.SetDisplay(display));
}

// The seven option properties, each on (the store's own defaults need the
// program's texts for their names).
bool AllOptionsOn(const CKeloStorage& options) {
  // Creating the properties matters as much as their value: SetOption changes only a property that
  // exists, so the tests could not switch off an option that was not made here first.
  for (ULONG id : {4, 5, 6, 7, 8, 9, 102}) {
    if (!options.CreateProperty(id).SetValueULong(1, false, true)) return false;
  }
  return true;
}

// A device with its report and its process information, as a process
// record (or a service note taken from a device) carries it.
void AddDevice(const CKeloStorage& root) {
  using record_format::Section;
  using record_format::SectionClass;
  CKeloStorage device = AddChild(root, layout::kSectionDevice, "Device");
  AddText(device, 3, "Steriliser", "", spdPrint | spdTitle);
  AddText(device, 4, "Serial number", "SN 4711", spdPrint);
  CKeloStorage report = AddChild(device, SectionClass(Section::StreamData), "StreamData");
  CKeloStream text = report.CreateStream("StreamData");
  // The two lines become the report section; the service note expects the first of them in its
  // printout under the caption "Rapport".
  EXPECT_TRUE(text.WriteString("Cycle 12 passed\nEnd of cycle\n"));
}

// One kind of record with what its printout must contain. The kind also names the PostScript file
// and appears in the failure messages.
struct Fixture {
  const char* kind;
  // Fills the file (written, then opened for reading only) and answers
  // its root.
  std::function<CKeloStorage(layout::test::CRecordFile&)> build;
  // Each is looked for anywhere in the text of the whole printout; neither their order nor the
  // page they stand on is checked.
  std::vector<const char*> captions;
};

// The process record has to stay first, because two other tests take element 0 as their record.
// The list is built anew on each call, and a record file is written only when build is called.
std::vector<Fixture> Fixtures() {
  using layout::test::CRecordFile;
  return {
      {"process record", [](CRecordFile& file) { return layout::test::BuildEdgeRecord(file); },
       {"Graphique", "Rapport", "Protocoles", "Informations", "Ser. Num: 5200117", "Page 1", "Page 4"}},
      {"routine test",
       [](CRecordFile& file) {
         // The class given to the root decides which kind of record the export sees, and the
         // lambda adds the sections below it.
         return file.Build(CKeloStoreFileRoutineTest::GetClassId(), [](const CKeloStorage& root) {
           CKeloStorage test = AddChild(root, CKeloStoreRoutineTest::GetClassId(), CKeloStoreRoutineTest::GetStorageName());
           AddText(test, 10, "Vacuum test", "passed", spdPrint);
         });
       },
       {"Vacuum test", "passed", "Page 1"}},
      {"service note",
       [](CRecordFile& file) {
         return file.Build(CKeloStoreFileServiceNote::GetClassId(), [](const CKeloStorage& root) {
           AddDevice(root);
           CKeloStorage note = AddChild(root, "{DB1D56DD-77EE-4A5D-907E-427D2E165B29}", "ServiceNote");
           AddText(note, 4, "Task", "Change the filter", spdPrint);
         });
       },
       {"Rapport", "Cycle 12 passed", "Informations", "Page 1"}},
      {"audit trail",
       [](CRecordFile& file) {
         return file.Build(CKeloStoreFileProtocol::GetClassId(), [](const CKeloStorage& root) {
           CManagedObjectPtr<CKeloStoreProtocols> entries = CKeloStoreFileProtocol(root).GetProtocols(true, false);
           // ASSERT is possible here because the lambda returns nothing, but it leaves only the
           // lambda: the test goes on with a half-filled record and fails later on the missing
           // captions.
           ASSERT_TRUE(entries);
           CManagedObjectPtr<CKeloStoreProtocol> entry = entries->AddEntry(false);
           ASSERT_TRUE(entry);
           AddText(entry->GetStorage(), CKeloStoreProtocol::ACTION, "Action", "Record released", 0);
         });
       },
       {"Protocoles", "Record released", "Page 1"}},
      {"evidence of training",
       [](CRecordFile& file) {
         return file.Build(layout::kEvidenceOfTrainingClass, [](const CKeloStorage& root) {
           CKeloStorage user = AddChild(root, layout::kSectionUser, "User");
           EXPECT_TRUE(user.CreateProperty(CKeloStoreUser::FIRST_NAME).SetValueString("Anna", false, true));
           EXPECT_TRUE(user.CreateProperty(CKeloStoreUser::LAST_NAME).SetValueString("Berg", false, true));
         });
       },
       {"Nomination et initiation", "Date, Signature"}},
  };
}

// Takes the way of a real caller, from the ProgID through the class registration to the object. If
// either step fails the failure is recorded and the pointer stays null, so callers assert on it
// before use.
CComPtr<IExport> NewModule() {
  CLSID clsid{};
  EXPECT_EQ(CLSIDFromProgID(kelo::exports::kProgIdExportPrinter, &clsid), S_OK);
  CComPtr<IExport> module;
  EXPECT_EQ(kelo::com::CreateInstance(clsid, module), S_OK);
  return module;
}

// Page drawing is a second interface of the same export object, so pages drawn through it come
// from the record bound by Export. The answer is null for a null module or one without the
// interface.
CComPtr<IExportPrinterPages> PagesOf(const CComPtr<IExport>& module) {
  CComPtr<IExportPrinterPages> pages;
  if (module) module->QueryInterface(IID_IExportPrinterPages, reinterpret_cast<void**>(&pages));
  return pages;
}

// The caller's print job: a PostScript file, a page per DrawPage until the
// last. Answers the number of pages printed.
int PrintToFile(const CComPtr<IExport>& module, const fs::path& path) {
  CComPtr<IExportPrinterPages> pages = PagesOf(module);
  EXPECT_TRUE(pages);
  if (!pages) return 0;
  wxPrintData data;
  data.SetFilename(path.string());
  // Printing to a file needs no printer on the machine that runs the tests.
  data.SetPrintMode(wxPRINT_MODE_FILE);
  data.SetPaperId(wxPAPER_A4);
  wxPostScriptDC dc(data);
  EXPECT_TRUE(dc.IsOk());
  EXPECT_TRUE(dc.StartDoc("Record"));
  // The whole sheet in the context's device units serves as the page rectangle, and the page unit
  // and the fonts follow from it.
  const wxSize size = dc.GetSize();
  const PrintPageBounds bounds{0, 0, size.x, size.y};
  int printed = 0;
  for (LONG page = 1; page <= kPageLimit; ++page) {
    dc.StartPage();
    const HRESULT hr = pages->DrawPage(kAspectDocPrint, page, &dc, &bounds);
    dc.EndPage();
    // The page that answers E_FAIL counts as well, since it may carry content. A record of one
    // page therefore gives 1, and so does one with nothing to print.
    ++printed;
    if (hr != S_OK) {
      // Any failure ends the loop, but only E_FAIL is the regular end of the printout.
      EXPECT_EQ(hr, E_FAIL);
      break;
    }
  }
  dc.EndDoc();
  return printed;
}

std::string TextOf(const fs::path& path) {
  // The txtwrite device turns the pages back into plain text on standard output, and -q keeps
  // ghostscript's own messages out of it. The path is quoted because the fixture names contain
  // spaces.
  const auto text = RunCommand("gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=txtwrite -sOutputFile=- " + Quoted(path));
  EXPECT_EQ(text.status, 0) << text.output;
  return text.output;
}

TEST(PrinterExport, EachKindOfRecordPrintsItsCaptionsOnTheCallersPages) {
  TempFolder folder{"kelo_printer"};
  // The PostScript context of the tests writes texts in the locale's
  // encoding (here "C"), so only the captions in ASCII are looked for.
  for (const Fixture& fixture : Fixtures()) {
    // Declared before the record and the module, so it is destroyed after both and the file
    // outlives whatever reads from it.
    layout::test::CRecordFile file;
    CKeloStorage record = fixture.build(file);
    CComPtr<IExport> module = NewModule();
    ASSERT_TRUE(module);
    // The frame's job storage: the output options, here none.
    CKeloStorage job = CKeloStorage::CreateTemporary(kTemporaryMode);
    ASSERT_EQ(module->Export(job.GetDispatch(), nullptr, record.GetDispatch()), S_OK) << fixture.kind;
    const fs::path path = folder / (std::string(fixture.kind) + ".ps");
    const int pages = PrintToFile(module, path);
    EXPECT_GE(pages, 1) << fixture.kind;
    // Reaching the limit would mean that the loop was cut off rather than ended by the export.
    EXPECT_LT(pages, kPageLimit) << fixture.kind;
    const std::string text = TextOf(path);
    for (const char* caption : fixture.captions) {
      EXPECT_NE(text.find(caption), std::string::npos) << fixture.kind << ": " << caption << "\n" << text;
    }
  }
}

TEST(PrinterExport, AnswersTheExportContractAndRefusesWhatItCannotDraw) {
  CComPtr<IExport> module = NewModule();
  ASSERT_TRUE(module);
  LONG value = 0;
  EXPECT_EQ(module->get_Value(&value), S_OK);
  EXPECT_EQ(value, 1024);
  BSTR page = nullptr;
  ASSERT_EQ(module->GetGuiClassId(&page), S_OK);
  // The same identity as CLSID_ComGuiExportPrinter, written out as text; a change to one needs the
  // other changed too.
  EXPECT_EQ(std::u16string(page), u"{57A91A79-25CC-48BC-9732-D3C95E806274}");
  // The string belongs to the caller once GetGuiClassId has succeeded.
  SysFreeString(page);
  // Starts at -1 so that the 0 expected below can only come from the call.
  LONG capability = -1;
  EXPECT_EQ(module->GetCapability(&capability), S_OK);
  EXPECT_EQ(capability, 0);
  EXPECT_EQ(module->SetLogo(nullptr), E_INVALIDARG);

  TempFolder folder{"kelo_printer"};
  wxPrintData data;
  data.SetFilename((folder / "refused.ps").string());
  data.SetPrintMode(wxPRINT_MODE_FILE);
  wxPostScriptDC dc(data);
  ASSERT_TRUE(dc.StartDoc("Record"));
  dc.StartPage();
  CComPtr<IExportPrinterPages> pages = PagesOf(module);
  ASSERT_TRUE(pages);
  const PrintPageBounds bounds{0, 0, 4000, 6000};
  // Each of these three calls has a single wrong argument, so the result can be traced to it. The
  // document and the page are already open, which rules out the state of the context as a cause.
  EXPECT_EQ(pages->DrawPage(kAspectDocPrint, 1, &dc, nullptr), E_INVALIDARG);
  EXPECT_EQ(pages->DrawPage(kAspectDocPrint, 1, nullptr, &bounds), E_INVALIDARG);
  EXPECT_EQ(pages->DrawPage(1, 1, &dc, &bounds), DV_E_DVASPECT);
  // Nothing bound yet: the first page is the end.
  EXPECT_EQ(pages->DrawPage(kAspectDocPrint, 1, &dc, &bounds), E_FAIL);
  // A record of no known kind without a device: bound, and nothing to print.
  CKeloStorage other = CKeloStorage::CreateTemporary(kTemporaryMode);
  // A null job is accepted and leaves the printer options at their defaults.
  EXPECT_EQ(module->Export(nullptr, nullptr, other.GetDispatch()), S_OK);
  EXPECT_EQ(pages->DrawPage(kAspectDocPrint, 1, &dc, &bounds), E_FAIL);
  // A job that is no storage does not bind.
  EXPECT_EQ(module->Export(module.Get(), nullptr, other.GetDispatch()), E_FAIL);
  dc.EndPage();
  dc.EndDoc();
}

// Needs no record and no device: the sizes follow from the page rectangle alone, and PreparePage
// only registers values and fonts.
TEST(PrinterPage, TheUnitAndTheFontsFollowThePageSize) {
  struct Case {
    LONG width;
    LONG height;
    LONG em;
    LONG padding;
    LONG title;
  };
  // In the upright pages em is the height divided by 80, rounded down: 6000 gives 75, 6800 gives
  // 85 and 79 gives 0. The page lying on its side gives 60, not the 50 that its height of 4000
  // would. Padding is a quarter of em (85 gives 21) and the title six fifths of it (85 gives 102).
  // The last row shows the lower limits, 2 for the padding and 1 for the title.
  const Case cases[] = {
      {4000, 6000, 75, 18, 90},
      {6000, 4000, 60, 15, 72},
      {4800, 6800, 85, 21, 102},
      {60, 79, 0, 2, 1},
  };
  for (const Case& c : cases) {
    CPrintProcessDc process;
    // A target without a context can still hold named fonts, as these are style objects and not
    // yet fonts of the device.
    CManagedObjectPtr<CRenderTargetDc> target(new CRenderTargetDc(nullptr));
    const layout::CRenderRectangle page(0, 0, c.width, c.height);
    process.SetPageRectangle(page);
    ASSERT_TRUE(process.PreparePage(1, target, page));
    // The named values are kept by the process, the named fonts by the target, so both have to be
    // asked.
    EXPECT_EQ(process.GetNamedValue(layout::kValueEm), c.em) << c.width << "x" << c.height;
    EXPECT_EQ(process.GetNamedValue(layout::kValuePadding), c.padding) << c.width << "x" << c.height;
    layout::CRenderStyleFont* title = target->GetNamedFont(layout::kFontTitleBold);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetSize(), c.title);
    EXPECT_EQ(title->GetFlags(), layout::kFontBold);
    layout::CRenderStyleFont* fixed = target->GetNamedFont(layout::kFontFixedContent);
    // At em 0 the title above still has size 1 and is found, while the fixed font is left out.
    if (c.em == 0) {
      EXPECT_EQ(fixed, nullptr) << "a font of size 0 is not registered";
    } else {
      ASSERT_NE(fixed, nullptr);
      EXPECT_EQ(fixed->GetFaceName(), "Courier New");
    }
  }
}

TEST(PrinterPage, CaptionsComeFromTheModulesTexts) {
  CPrintProcessDc process;
  // The accented letters are single bytes of the Windows code page, C9 and E9. Kinds 1 and 12 are
  // the ends of the caption table, 0 and 13 lie just outside it and must give an empty text
  // instead of reading past it. Kind 4, for example, is the fourth id, 2500, the legend.
  const std::pair<int, const char*> cases[] = {
      {1, "\xC9tape"}, {4, "L\xE9gende"}, {7, "Date/Heure"}, {11, "%d.%m.%Y %H:%M:%S"}, {12, "%O:%M:%S"}, {13, ""},
      {0, ""},
  };
  for (const auto& [kind, text] : cases) {
    EXPECT_EQ(process.GetCaption(static_cast<layout::PrintCaption>(kind)), text) << kind;
  }
}

// A job storage as the frame makes it for a printout: its output options
// as a child named by their class.
CKeloStorage JobWithOptions(const std::function<void(const CKeloStorage&)>& change) {
  CKeloStorage job = CKeloStorage::CreateTemporary(kTemporaryMode);
  CKeloStorage options = AddChild(job, CKeloStoreOutputOptions::GetClassId(), "Output options");
  EXPECT_TRUE(AllOptionsOn(options));
  // Runs after the options were switched on, so a test can turn one off or remove it and the rest
  // stay on.
  change(options);
  return job;
}

TEST(PrinterOptions, TheOptionsChooseTheStagesOfAProcessRecord) {
  layout::test::CRecordFile file;
  CKeloStorage record = Fixtures()[0].build(file);
  struct Case {
    const char* name;
    std::function<void(const CKeloStorage&)> change;
    // The number of stages expected for the edge record, one for each section that is both
    // switched on and present.
    size_t stages;
    bool monochrome;
  };
  // The record has no user-defined fields: that stage never takes part.
  const Case cases[] = {
      {"all on", [](const CKeloStorage&) {}, 5, false},
      {"information only",
       [](const CKeloStorage& options) {
         // Leaves only id 9, the information section, so a single stage remains. Switching off
         // 102, the colour option, is what makes this case monochrome as well.
         for (ULONG id : {4, 5, 6, 7, 8, 102}) CKeloStoreOutputOptions(options).SetOption(id, false);
       },
       1, true},
      {"chart missing", [](const CKeloStorage& options) { options.RemoveProperty(4); }, 4, false},
  };
  for (const Case& c : cases) {
    CPrintProcessDc process;
    // Comes before SetSettings, which builds the stages for the kind of the record already bound.
    ASSERT_TRUE(process.SetRecord(record.GetUnknown()));
    ASSERT_TRUE(process.SetSettings(JobWithOptions(c.change).GetUnknown())) << c.name;
    EXPECT_EQ(process.GetStageCount(), c.stages) << c.name;
    EXPECT_EQ(process.IsMonochrome(), c.monochrome) << c.name;
  }
  CPrintProcessDc defaults;
  ASSERT_TRUE(defaults.SetRecord(record.GetUnknown()));
  // With no storage to load from, the options keep their initial value, which is on.
  ASSERT_TRUE(defaults.SetSettings(nullptr));
  EXPECT_EQ(defaults.GetStageCount(), 5u) << "without options everything is printed";
}

TEST(PrinterOptions, OnlyTheTwoOutputOptionClassesAreRead) {
  // The PDF options carry the same properties in this test and are still refused, which shows that
  // the class decides and not the content.
  const std::pair<std::string, bool> classes[] = {
      {CKeloStoreOutputOptions::GetClassId(), true},
      {CKeloStoreOutputOptionsHardcopy::GetClassId(), true},
      {CKeloStoreOutputOptionsPdf::GetClassId(), false},
      {"{00000000-0000-0000-0000-000000000000}", false},
  };
  for (const auto& [class_id, read] : classes) {
    CKeloStorage options = CKeloStorage::CreateTemporary(kTemporaryMode);
    ASSERT_TRUE(options.SetClass(class_id.c_str()));
    ASSERT_TRUE(AllOptionsOn(options));
    // The chart is switched off in each storage, whatever its class. It ends up off in the
    // settings only if they were really loaded; a refused storage leaves the default, on. That is
    // why print_chart must be the opposite of read.
    CKeloStoreOutputOptions(options).SetOption(CKeloStoreOutputOptions::CHART, false);
    CSettings settings;
    EXPECT_EQ(settings.LoadFromStorage(options), read) << class_id;
    EXPECT_EQ(settings.print_chart, !read) << class_id;
  }
}

// Gives each test a new options page and an empty frame to hold its window.
class PrinterOptionsPage : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(kelo::com::CreateInstance(CLSID_ComGuiExportPrinter, page_), S_OK);
    frame_ = new wxFrame(nullptr, wxID_ANY, "Print");
  }
  void TearDown() override {
    // A frame is destroyed with Destroy, which may put off the deletion until the event loop is
    // idle; Settle lets that happen before the next test. The pointer is null if creating the page
    // failed, because TearDown runs even then.
    if (frame_ != nullptr) frame_->Destroy();
    kelo::ui::testing::Settle();
  }
  // Null when the frame has no window of that id or the window is no check box, so the tests
  // assert on it before reading the value.
  wxCheckBox* Box(int id) { return wxDynamicCast(frame_->FindWindow(id), wxCheckBox); }
  CComPtr<IViewControlWindow> Window() {
    CComPtr<IViewControlWindow> window;
    page_->QueryInterface(IID_IViewControlWindow, reinterpret_cast<void**>(&window));
    return window;
  }

  CComPtr<IGuiExportPrinter> page_;
  wxFrame* frame_ = nullptr;
};

TEST_F(PrinterOptionsPage, ANewPageShowsEveryOptionOn) {
  wxWindow* window = nullptr;
  ASSERT_EQ(Window()->CreateControlWindow(frame_, wxID_ANY, &window), S_OK);
  // The refused call gets the same variable, and the size checks below rely on it still pointing
  // to the first window.
  EXPECT_EQ(Window()->CreateControlWindow(frame_, wxID_ANY, &window), E_UNEXPECTED) << "one window only";
  // The loop relies on the box ids being consecutive from colour to information.
  for (int id = kBoxColour; id <= kBoxInformation; ++id) {
    ASSERT_NE(Box(id), nullptr) << id;
    EXPECT_TRUE(Box(id)->GetValue()) << id;
  }
  // Dialog units scale with the font, so the least size is converted to pixels on the window
  // itself instead of being fixed.
  const wxSize least = window->ConvertDialogToPixels(wxSize(206, 56));
  EXPECT_GE(window->GetSize().x, least.x);
  EXPECT_GE(window->GetSize().y, least.y);
}

TEST_F(PrinterOptionsPage, ShowsLoadsAndSavesTheOptionsInItsBoxes) {
  CKeloStorage options = CKeloStorage::CreateTemporary(kTemporaryMode);
  ASSERT_TRUE(options.SetClass(CKeloStoreOutputOptions::GetClassId()));
  ASSERT_TRUE(AllOptionsOn(options));
  // Makes one option differ from the page's defaults, so the boxes show whether the storage was
  // really read.
  ASSERT_TRUE(options.RemoveProperty(CKeloStoreOutputOptions::PROTOCOLS));
  // Without its window the page loads, but cannot show: E_FAIL.
  EXPECT_EQ(page_->LoadSettings(options.GetDispatch()), E_FAIL);
  EXPECT_EQ(page_->SaveSettings(options.GetDispatch()), E_FAIL);

  wxWindow* window = nullptr;
  ASSERT_EQ(Window()->CreateControlWindow(frame_, wxID_ANY, &window), S_OK);
  frame_->SetClientSize(window->GetSize());
  frame_->Show();
  kelo::ui::testing::Settle();
  for (int id = kBoxColour; id <= kBoxInformation; ++id) {
    ASSERT_NE(Box(id), nullptr) << id;
  }
  // The load before the window existed answered E_FAIL but kept the options: a page that had
  // dropped them would show this box ticked, as a new page does.
  EXPECT_FALSE(Box(kBoxProtocols)->GetValue()) << "the loaded settings are shown";

  ASSERT_EQ(page_->LoadSettings(options.GetDispatch()), S_OK);
  for (int id = kBoxColour; id <= kBoxInformation; ++id) EXPECT_EQ(Box(id)->GetValue(), id != kBoxProtocols) << id;
  kelo::ui::testing::Screenshot(frame_, "printer_options_page");

  // SetValue sends no event, so the save below can only pass if the page reads the state of its
  // boxes when it saves.
  Box(kBoxChart)->SetValue(false);
  ASSERT_EQ(page_->SaveSettings(options.GetDispatch()), S_OK);
  CKeloStoreOutputOptions saved(options);
  EXPECT_FALSE(saved.GetOption(CKeloStoreOutputOptions::CHART));
  // An option whose box was not touched has to keep its value through the save.
  EXPECT_TRUE(saved.GetOption(CKeloStoreOutputOptions::REPORT));
  // Looked up with sofNoCreate, so that the check itself does not make the property it wants to
  // find missing.
  EXPECT_FALSE(options.GetProperty(CKeloStoreOutputOptions::PROTOCOLS, sofNoCreate).IsValid())
      << "a missing option is not created";

  CKeloStorage pdf = CKeloStorage::CreateTemporary(kTemporaryMode);
  ASSERT_TRUE(pdf.SetClass(CKeloStoreOutputOptionsPdf::GetClassId()));
  EXPECT_EQ(page_->LoadSettings(pdf.GetDispatch()), E_FAIL);
  // The box still has the state set by hand above; a page that fell back to its defaults after the
  // refusal would tick it again.
  EXPECT_FALSE(Box(kBoxChart)->GetValue()) << "nothing changes";
}

}  // namespace
}  // namespace kelo::printer

namespace kelo::printer {

using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

// Draws into a bitmap in memory, so the target is tested without a printer or a file. The bitmap
// is declared before the context and so outlives it, as the context has it selected.
class RenderTargetDc : public ::testing::Test {
 protected:
  RenderTargetDc() : bitmap_(400, 200), dc_(bitmap_) {}

  // Each call makes new style objects, so two calls with equal arguments are equal in key but not
  // in identity.
  CManagedObjectPtr<layout::CRenderStyles> StylesWithFont(LPCSTR face, LONG size, ULONG flags) {
    auto styles = MakeManaged<layout::CRenderStyles>();
    styles->SetFont(MakeManaged<layout::CRenderStyleFont>(face, size, flags));
    return styles;
  }

  wxBitmap bitmap_;
  wxMemoryDC dc_;
};

TEST_F(RenderTargetDc, FontsAreSharedByKeyAndTheContextIsLeftAsItWas) {
  CManagedObjectPtr<CRenderTargetDc> target(new CRenderTargetDc(&dc_));
  auto bold = StylesWithFont("Helvetica", 40, layout::kFontBold);
  auto same = StylesWithFont("Helvetica", 40, layout::kFontBold);
  auto plain = StylesWithFont("Helvetica", 40, 0);
  const wxFont before = dc_.GetFont();
  const int mode = dc_.GetBackgroundMode();
  EXPECT_TRUE(target->DrawText("Kelo", layout::CRenderRectangle(0, 0, 200, 50), bold));
  // Uses another style object than the drawing above; a cache keyed by object would now hold two
  // fonts.
  EXPECT_GT(target->GetTextWidth("Kelo", same), 0);
  EXPECT_EQ(target->GetFontCount(), 1u) << "equal keys share one font";
  // Same face and size but other flags, which are part of the key, so a second font is made.
  EXPECT_GT(target->GetTextHeight("Kelo", plain), 0);
  EXPECT_EQ(target->GetFontCount(), 2u);
  // By now one draw and two measurements have each swapped the font and put the former one back.
  EXPECT_TRUE(dc_.GetFont() == before);
  EXPECT_EQ(dc_.GetBackgroundMode(), mode);
  EXPECT_EQ(target->GetFont(bold->GetFont())->GetNumericWeight(), 800);
  EXPECT_EQ(target->GetFont(plain->GetFont())->GetNumericWeight(), 400);

  // A face of 40 characters makes no font; the text stays measurable.
  auto long_face = StylesWithFont("A face name of forty characters in all..", 40, 0);
  EXPECT_EQ(target->GetFont(long_face->GetFont()), nullptr);
  // The guard keeps the context's own font when the style makes none, so the width is not 0.
  EXPECT_GT(target->GetTextWidth("Kelo", long_face), 0);
}

TEST_F(RenderTargetDc, WhatCannotBeDrawnIsRefused) {
  CManagedObjectPtr<CRenderTargetDc> target(new CRenderTargetDc(&dc_));
  auto styles = MakeManaged<layout::CRenderStyles>();
  const layout::CRenderRectangle rectangle(0, 0, 10, 10);
  // The style set is there but has no background part; GetBackground(true) further down creates
  // it, and the same call then succeeds.
  EXPECT_FALSE(target->FillBackground(rectangle, styles)) << "no background style";
  // A real object is passed so that the refusal cannot be put down to a null pointer.
  CKeloStorage object = CKeloStorage::CreateTemporary(kTemporaryMode);
  EXPECT_FALSE(target->DrawObject(object.GetUnknown(), rectangle, styles)) << "no drawing interface here";
  EXPECT_FALSE(target->DrawText(nullptr, rectangle, styles));
  EXPECT_EQ(target->GetTextWidth("x", nullptr), 0);
  EXPECT_FALSE(target->IsMonochrome()) << "a true-colour bitmap";
  styles->GetBackground(true)->SetColor(0x0000FF);
  EXPECT_TRUE(target->FillBackground(rectangle, styles));

  CManagedObjectPtr<CRenderTargetDc> none(new CRenderTargetDc(nullptr));
  EXPECT_FALSE(none->DrawLine(layout::CRenderPoint(0, 0), layout::CRenderPoint(5, 5), nullptr));
  // The styles are valid here, so the 0 comes from the missing context alone.
  EXPECT_EQ(none->GetTextHeight("x", styles), 0);
  EXPECT_TRUE(none->IsMonochrome());
}

TEST(PrinterExport, APageDrawnAgainIsTheSamePage) {
  TempFolder folder{"kelo_printer"};
  layout::test::CRecordFile file;
  CKeloStorage record = Fixtures()[0].build(file);
  CComPtr<IExport> module = NewModule();
  ASSERT_TRUE(module);
  CKeloStorage job = CKeloStorage::CreateTemporary(kTemporaryMode);
  // Called once for both passes, so the second pass draws from whatever the first has left in the
  // export.
  ASSERT_EQ(module->Export(job.GetDispatch(), nullptr, record.GetDispatch()), S_OK);
  CComPtr<IExportPrinterPages> pages = PagesOf(module);
  ASSERT_TRUE(pages);
  std::vector<std::string> texts;
  for (int pass = 0; pass < 2; ++pass) {
    const fs::path path = folder / ("page" + std::to_string(pass) + ".ps");
    wxPrintData data;
    data.SetFilename(path.string());
    data.SetPrintMode(wxPRINT_MODE_FILE);
    {
      // The context lives in a scope of its own, so it is gone and the file is complete when
      // ghostscript reads it.
      wxPostScriptDC dc(data);
      ASSERT_TRUE(dc.StartDoc("Record"));
      dc.StartPage();
      const wxSize size = dc.GetSize();
      const PrintPageBounds bounds{0, 0, size.x, size.y};
      // S_OK and not E_FAIL, because the edge record runs over several pages and the first is not
      // the last.
      EXPECT_EQ(pages->DrawPage(kAspectDocPrint, 1, &dc, &bounds), S_OK);
      dc.EndPage();
      dc.EndDoc();
    }
    texts.push_back(TextOf(path));
  }
  EXPECT_NE(texts[0].find("Graphique"), std::string::npos) << texts[0];
  // The extracted texts are compared and not the files, whose PostScript header can hold the time
  // of creation.
  EXPECT_EQ(texts[0], texts[1]);
}

}  // namespace
}  // namespace kelo::printer
