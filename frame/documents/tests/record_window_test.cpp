// The record window over real record files, the build's storage, file
// system, user, security and view plug-ins on a temporary profile: a file
// opens in the record view and is left byte for byte as it was; a record
// that a device writes walks through its states; its release is signed by
// the releasing user and validates, and is refused without the right.
// Screenshots go into the build tree.
#include <gtest/gtest.h>
#include <wx/listbox.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/checkbox.h>
#include <wx/dcps.h>
#include <wx/print.h>
#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/scrolwin.h>
#include <wx/stattext.h>

#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/contracts/engine_ids.h"
#include "platform/contracts/storage_ids.h"
#include "platform/corelib/storage_client/kelo_stream.h"
#include "devices/quorvane_demo/road/demo_road.h"
#include "engines/security/testing/security_test_keys.h"
#include "export/printer/com_gui_export_printer.h"
#include "frame/app/kelo_app.h"
#include "frame/app_windows/outputs/printer_dialog.h"
#include "kits/companion/printing/printer_list.h"
#include "frame/app/kelo_xml.h"
#include "frame/app/outputs/export_pdf.h"
#include "frame/app/profile_settings.h"
#include "frame/app/resource_library.h"
#include "frame/app/testing/fake_engines.h"
#include "frame/app/testing/fake_window.h"
#include "frame/app_windows/testing/file_dialog_answer.h"
#include "frame/app_windows/testing/print_test_support.h"
#include "frame/app/testing/sensor_curve_colours.h"
#include "frame/app/testing/temporary_profile.h"
#include "frame/app/user_session.h"
#include "frame/dialogs/property_page_record.h"
#include "platform/contracts/view_interfaces.h"
#include "frame/dialogs/property_sheet_record.h"
#include "frame/dialogs/testing/release_fixture.h"
#include "kits/dialog_kit/dialog_ids.h"
#include "frame/dialogs/service_notes/dialog_service_note_advice.h"
#include "platform/ui/testing/modal_dialogs.h"
#include "frame/dialogs/user_list_entries.h"
#include "frame/app/workers/thread_import.h"
#include "frame/documents/doc_record.h"
#include "frame/documents/record_printout.h"
#include "frame/documents/view_process_data.h"
#include "frame/documents/view_record.h"
#include "frame/documents/window_record.h"
#include "platform/atl/ccomvariant.h"
#include "platform/text/code_page.h"
#include "platform/sys/testing/run_command.h"
#include "platform/ui/testing/gui_test_support.h"
#include "store/kelo_store_clearing.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_device_information.h"
#include "store/kelo_store_groups.h"
#include "store/kelo_store_object.h"
#include "store/kelo_store_output.h"
#include "store/kelo_store_process_data.h"
#include "store/kelo_store_record.h"
#include "store/kelo_store_user_defined.h"
#include "store/kelo_store_service_note_conditions.h"
#include "store/kelo_store_service_notes.h"
#include "store/kelo_store_users.h"

using kelo::store::CKeloStoreDevice;

using kelo::store::CKeloStoreClearing;
using kelo::store::CKeloStoreDeviceInformation;
using kelo::store::CKeloStoreOutput;
using kelo::store::CKeloStoreOutputOptions;
using kelo::store::CKeloStoreOutputOptionsHardcopy;
using kelo::store::CKeloStoreProcessData;
using kelo::store::CKeloStoreRecord;
using kelo::store::CKeloStoreServiceNote;
using kelo::store::CKeloStoreServiceNoteCondition;
using kelo::store::CKeloStoreUserFields;

namespace kelo::documents {

using kelo::records::KeloRecordsEvents_t;
using kelo::records::srreClearingRequest;
using kelo::records::srrePdfClearingAvailable;
using kelo::records::srrePdfClearingFailed;
using kelo::records::srreRecordEnd;
using kelo::records::srreRecordStart;
using kelo::records::srreRecordStateChanged;
using kelo::records::srreThumbnailAvailable;
using kelo::storage::STORE_CHANGE_TYPE_INSERT;
using kelo::storage::smfSingleWriter;
using kelo::storage::smfSingleWriterMultiReader;
using kelo::storage::sofNoCreate;
using kelo::storage::sofNone;
using kelo::views::IChartViewPicture;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStream;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

// What the process writes to its standard error while the object lives:
// the toolkit's complaints go there.
class StandardErrorCapture {
 public:
  StandardErrorCapture() : file_(tmpfile()), saved_(dup(STDERR_FILENO)) {
    if (file_ && saved_ >= 0) dup2(fileno(file_), STDERR_FILENO);
  }
  ~StandardErrorCapture() {
    Restore();
    if (file_) fclose(file_);
  }
  // Ends the capture; what was written, also to the real standard error.
  std::string Text() {
    Restore();
    std::string text;
    if (!file_) return text;
    rewind(file_);
    for (int c = fgetc(file_); c != EOF; c = fgetc(file_)) text += static_cast<char>(c);
    fputs(text.c_str(), stderr);
    return text;
  }

 private:
  void Restore() {
    if (saved_ < 0) return;
    fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
    saved_ = -1;
  }
  FILE* file_;
  int saved_;
};

// The toolkit's complaints of a widget or window that is not there, a line each.
std::string MissingWidgets(const std::string& output) {
  std::string missing;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);)
    if (line.find("'GTK_IS_WIDGET (widget)' failed") != std::string::npos ||
        line.find("'GDK_IS_WINDOW (window)' failed") != std::string::npos)
      missing += line + "\n";
  return missing;
}

namespace fs = std::filesystem;
using kelo::app::CKeloApp;
using kelo::app::CProfileSettings;
using kelo::app::CUserSession;
using kelo::ui::testing::Screenshot;
using kelo::ui::testing::Settle;
using kelo::ui::testing::WaitUntil;

constexpr char kReportSection[] = "{21092620-26D6-4FE9-BCBB-92D1959E5EB2}";
constexpr ULONG kStateConnected = 4;
constexpr ULONG kStageRecording = 3;
constexpr ULONG kStageCompleted = 1;
constexpr ULONG kStageCancelled = 2;
constexpr ULONG kStageUnknown = 0;
constexpr UINT kStrNoPrinter = 4516;

std::string FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Writes the record of a cycle: a device with its name, state and stage,
// a release section not released yet, and the cycle's report.
void BuildRecord(const CKeloStorage& root, ULONG state, ULONG stage, ULONG control_flags) {
  ASSERT_TRUE(root.SetClass(CKeloStoreRecord::GetClassId()));
  CKeloStorage device = root.CreateStorage(CKeloStoreDevice::GetStorageName());
  ASSERT_TRUE(device.SetClass(CKeloStoreDevice::GetClassId()));
  CKeloStoreDevice store(device);
  CManagedObjectPtr<CKeloStoreDeviceInformation> information = store.GetDeviceInformation(true, false);
  ASSERT_TRUE(information);
  const CKeloStorage info = information->GetStorage();
  ASSERT_TRUE(info.CreateProperty(CKeloStoreDeviceInformation::DEVICE_NAME).SetValueString("Autoclave B", false, true));
  ASSERT_TRUE(info.CreateProperty(CKeloStoreDeviceInformation::STATE).SetValueULong(state, false, true));
  if (control_flags != 0) {
    ASSERT_TRUE(info.CreateProperty(17).SetValueULong(control_flags, false, true));
  }
  CKeloStorage data = device.CreateStorage(CKeloStoreProcessData::GetStorageName());
  ASSERT_TRUE(data.SetClass(CKeloStoreProcessData::GetClassId()));
  ASSERT_TRUE(data.CreateProperty(7).SetValueULong(stage, false, true));
  ASSERT_TRUE(data.CreateProperty(8).SetValueString("", false, true));
  CManagedObjectPtr<CKeloStoreClearing> clearing = store.GetClearing(true, false);
  ASSERT_TRUE(clearing && clearing->SetDefaults(CKeloStoreClearing::TYPE_RECORD));
  for (ULONG id : {CKeloStoreClearing::RATING, CKeloStoreClearing::PASSED})
    ASSERT_TRUE(clearing->GetStorage().CreateProperty(id).SetValueULong(1, false, true));
  CKeloStorage report = device.CreateStorage("StreamData");
  ASSERT_TRUE(report.SetClass(kReportSection));
  CKeloStream text = report.CreateStream("StreamData");
  const std::string lines = "Cycle 17 started\nSterilisation 134 C\nCycle 17 completed\n";
  ASSERT_TRUE(text.Write(lines.data(), static_cast<ULONG>(lines.size())));
}

// The record window's view of the main window.
struct Services {
  std::vector<KeloRecordsEvents_t> events;
  std::vector<std::string> titles;
  int closes = 0;
  RecordWindowServices Make() {
    RecordWindowServices services;
    services.report_event = [this](const CKeloStorage&, KeloRecordsEvents_t event) { events.push_back(event); };
    services.title_changed = [this](const CString& title) { titles.emplace_back(title.GetString()); };
    services.close = [this] { ++closes; };
    return services;
  }
};

class RecordWindowTest : public kelo::dialogs::testing::ReleaseTest {
 protected:
  void SetUp() override {
    // The desktop's file dialog needs its icons, types of files and
    // settings, which the toolkit looks up once.
    profile_.Set("XDG_DATA_DIRS", profile_.system_data().string() + ":/usr/share");
    ASSERT_NO_FATAL_FAILURE(ReleaseTest::SetUp());
    // The file system and devices engines of the build, unbooted: opening a
    // file needs nothing more, and no device is connected.
    for (auto [clsid, name] : {std::pair{kelo::filesystem::CLSID_ComEngineFileSystem, kelo::engines::kProgIdEngineFileSystem},
                               std::pair{kelo::devices_engine::CLSID_ComEngineDevices, kelo::engines::kProgIdEngineDevices}}) {
      CComPtr<IDispatch> engine;
      ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IID_IDispatch, reinterpret_cast<void**>(&engine)), S_OK);
      engines_->Add(name, engine.Get());
    }
    // No output module runs in these tests: neither PDF nor printout.
    CProfileSettings::SetOutputPdf(false);
    CProfileSettings::SetOutputPrinter(false);
    frame_ = new wxFrame(nullptr, wxID_ANY, "Record", wxDefaultPosition, wxSize(1000, 620));
    frame_->Show();
  }
  void TearDown() override {
    if (frame_) frame_->Destroy();
    Settle();
    ReleaseTest::TearDown();
  }

  CWindowRecord* MakeWindow() {
    window_ = new CWindowRecord(frame_, RecordDocumentServicesOf(app_), services_.Make());
    frame_->Layout();
    frame_->SendSizeEvent();
    return window_;
  }
  // The window goes as its page would: the document with it.
  void CloseWindow() {
    window_->Destroy();
    window_ = nullptr;
    Settle();
  }
  fs::path WriteRecordFile(ULONG state, ULONG stage, const std::string& name = "cycle-17.vsf") {
    const fs::path path = profile_.root() / name;
    CKeloStorage root = CKeloStorage::CreateFile(path.c_str(), smfSingleWriter);
    EXPECT_TRUE(root.IsValid());
    BuildRecord(root, state, stage, 0);
    EXPECT_TRUE(root.Commit());
    return path;
  }

  // A new record a device is about to write, with the properties through
  // which it runs its cycle.
  struct LiveFile {
    CKeloStorage root;
    CManagedObjectPtr<CKeloStoreDevice> device;
    CKeloProperty state;
    CKeloProperty stage;
  };
  void MakeLiveFile(const std::string& name, LiveFile& live) {
    const fs::path path = profile_.root() / name;
    live.root = CKeloStorage::CreateFile(path.c_str(), smfSingleWriter);
    ASSERT_NO_FATAL_FAILURE(BuildRecord(live.root, 0, kStageUnknown, 0));
    live.device = CKeloStoreRecord(live.root).GetDevice();
    ASSERT_TRUE(live.device);
    live.state = live.device->GetDeviceInformation(false, false)->GetStorage().GetProperty(
        CKeloStoreDeviceInformation::STATE);
    live.stage = live.device->GetProcessData()->GetStorage().GetProperty(7);
    ASSERT_TRUE(live.state.IsValid() && live.stage.IsValid());
  }

  // The first record of the demonstration road, John Doe logged in and
  // allowed to release it.
  void MakeDemonstrationRecord(fs::path& path) {
    ASSERT_NO_FATAL_FAILURE(GrantRecordRights(true));
    ASSERT_NO_FATAL_FAILURE(LogInDoe());
    const kelo::demo_road::RoadResult road = kelo::demo_road::RunDemonstration(
        {.root = profile_.root() / "demo", .prepared = kelo::demo_road::DefaultPreparedFolder()});
    ASSERT_TRUE(road.ok) << road.error;
    ASSERT_FALSE(road.records.empty());
    path = road.records.front();
  }

  Services services_;
  wxFrame* frame_ = nullptr;
  CWindowRecord* window_ = nullptr;
};

TEST(ChargeNumber, TheProfilesFormatIsUsedOnlyWhenItIsOneUnsignedConversion) {
  const struct {
    const char* format;
    ULONG counter;
    const char* expected;
  } cases[] = {
      {"D%06lu", 42, "D000042"},     {"%u", 7, "7"},           {"C-%x", 255, "C-ff"},
      {"100%% %04u", 3, "100% 0003"}, {"%s", 1, "D000001"},    {"%n%u", 1, "D000001"},
      {"%u%u", 1, "D000001"},         {"plain", 1, "D000001"}, {"%", 1, "D000001"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatChargeNumber(c.format, c.counter), c.expected) << c.format;
}

TEST_F(RecordWindowTest, AFileOpensInTheRecordViewAndStaysByteForByteAsItWas) {
  ASSERT_NO_FATAL_FAILURE(GrantRecordRights(true));
  ASSERT_NO_FATAL_FAILURE(LogInDoe());
  ASSERT_TRUE(CProfileSettings::GetAutomaticChargenNumber());
  const fs::path path = WriteRecordFile(kStateConnected, kStageCompleted);
  const std::string bytes = FileBytes(path);
  ASSERT_FALSE(bytes.empty());

  CWindowRecord* window = MakeWindow();
  CDocRecord& document = window->GetDocument();
  ASSERT_TRUE(app_.GetEngineFileSystem());
  ASSERT_TRUE(document.OpenDocument(path.c_str()));
  ASSERT_TRUE(WaitUntil([&] { return window->GetRefreshCount() > 0; }));
  Settle();
  EXPECT_FALSE(document.IsLive());
  EXPECT_FALSE(document.IsReadOnly());
  EXPECT_EQ(document.GetPhase(), RecordPhase::kFinished);
  EXPECT_TRUE(document.CanFinish());
  ASSERT_FALSE(services_.titles.empty());
  EXPECT_EQ(services_.titles.back().rfind("Record: Autoclave B", 0), 0u) << services_.titles.back();
  // The first refresh sees the stored state: a change, but no start, no end.
  EXPECT_EQ(services_.events, std::vector<KeloRecordsEvents_t>{srreRecordStateChanged});
  kelo::dialogs::CPropertySheetRecord* sheet = window->GetRecordView()->GetSheet();
  ASSERT_NE(sheet, nullptr);
  EXPECT_NE(sheet->GetReportPage(), nullptr);
  EXPECT_EQ(sheet->GetLogPage(), nullptr);
  EXPECT_EQ(sheet->GetChartPage(), nullptr);
  ASSERT_TRUE(window->GetProcessDataView()->HasControl());
  EXPECT_EQ(window->GetProcessDataView()->GetBindCount(), 1);
  EXPECT_TRUE(Screenshot(frame_, "record-window"));

  // More refreshes bind nothing again.
  window->RunCommand(kelo::app::ID_CMD_RECORD_STORAGE_CHANGED);
  EXPECT_EQ(window->GetProcessDataView()->GetBindCount(), 1);
  // No charge number was taken, nothing was audited, and the record view's
  // commands do not save.
  EXPECT_TRUE(AuditedOperations().empty());
  EXPECT_FALSE(window->IsCommandEnabled(ID_FILE_SAVE));
  EXPECT_FALSE(window->IsCommandEnabled(ID_CMD_VALIDATE_RECORD));
  CloseWindow();
  EXPECT_TRUE(AuditedOperations().empty());
  EXPECT_EQ(FileBytes(path), bytes);
}

// A record that the demonstration device wrote, through the devices engine,
// the file transport and its parser: it shows its chart, report and
// properties, and opening, viewing and closing it writes nothing.
TEST_F(RecordWindowTest, ARecordOfTheDemonstrationShowsItsChartReportAndPropertiesAndIsLeftAsItWas) {
  fs::path path;
  ASSERT_NO_FATAL_FAILURE(MakeDemonstrationRecord(path));
  const std::string bytes = FileBytes(path);

  // The report page, behind the others, is filled as the record is read.
  StandardErrorCapture toolkit;
  CWindowRecord* window = MakeWindow();
  CDocRecord& document = window->GetDocument();
  ASSERT_TRUE(document.OpenDocument(path.c_str()));
  ASSERT_TRUE(WaitUntil([&] { return window->GetRefreshCount() > 0; }));
  Settle();
  EXPECT_EQ(MissingWidgets(toolkit.Text()), "");
  EXPECT_EQ(document.GetPhase(), RecordPhase::kFinished);
  ASSERT_FALSE(services_.titles.empty());
  EXPECT_EQ(services_.titles.back().rfind("Record: ", 0), 0u) << services_.titles.back();
  EXPECT_GT(services_.titles.back().size(), std::string("Record: ").size());
  kelo::dialogs::CPropertySheetRecord* sheet = window->GetRecordView()->GetSheet();
  ASSERT_NE(sheet, nullptr);
  EXPECT_NE(sheet->GetChartPage(), nullptr);
  EXPECT_NE(sheet->GetReportPage(), nullptr);
  EXPECT_EQ(window->GetRecordView()->GetSensorSinkCount(), 0u);
  EXPECT_EQ(window->GetProcessDataView()->GetBindCount(), 1);
  EXPECT_TRUE(window->GetProcessDataView()->StartTracking());
  Settle();
  if (sheet->GetChartPage()) {
    EXPECT_EQ(sheet->GetChartPage()->GetBindCount(), 1);
  }
  EXPECT_TRUE(Screenshot(frame_, "record-window-demonstration"));
  // Every sensor's curve is on the screen, in its colour.
  const std::vector<ULONG> colours = kelo::app::testing::SensorCurveColours(document.GetStorage());
  ASSERT_EQ(colours.size(), 2u);
  for (ULONG colour : colours) {
    EXPECT_GT(kelo::ui::testing::CountScreenPixels(sheet->GetChartPage(), colour), 100) << std::hex << colour;
  }
  // The page commands reach the sheet while the focus is in the view.
  window->GetRecordView()->SetFocus();
  Settle();
  EXPECT_EQ(sheet->GetCurrentPage(), sheet->GetChartPage());
  ASSERT_TRUE(window->RouteCommand(kelo::dialogs::ID_CMD_NEXT_PAGE));
  EXPECT_EQ(sheet->GetCurrentPage(), sheet->GetReportPage());
  Settle();
  EXPECT_TRUE(Screenshot(frame_, "record-window-demonstration-report"));

  // The thumbnail is the record's chart as the chart control draws it, and
  // within a minute it is only reported again.
  services_.events.clear();
  ASSERT_TRUE(window->ExecuteCommand(ID_CMD_CREATE_THUMBNAIL));
  CComPtr<IStream> thumbnail = document.GetThumbnail();
  ASSERT_TRUE(thumbnail);
  EXPECT_EQ(services_.events, std::vector<KeloRecordsEvents_t>{srreThumbnailAvailable});
  ASSERT_TRUE(window->ExecuteCommand(ID_CMD_CREATE_THUMBNAIL));
  EXPECT_EQ(document.GetThumbnail().Get(), thumbnail.Get());
  EXPECT_EQ(services_.events.size(), 2u);
  const std::string png = kelo::app::CKeloXml::StreamToText(thumbnail.Get());
  wxMemoryInputStream in(png.data(), png.size());
  wxImage image;
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  ASSERT_TRUE(image.LoadFile(in, wxBITMAP_TYPE_PNG));
  ASSERT_EQ(image.GetWidth(), kThumbnailWidth);
  ASSERT_EQ(image.GetHeight(), kThumbnailHeight);
  EXPECT_TRUE(image.SaveFile(kelo::ui::testing::ScreenshotFolder() + "/record-thumbnail.png", wxBITMAP_TYPE_PNG));
  CComPtr<IChartViewPicture> chart;
  ASSERT_EQ(sheet->GetChartControl()->QueryInterface(IChartViewPicture::kIid, reinterpret_cast<void**>(&chart)), S_OK);
  const CKeloStorage settings = CKeloStorage::CreateTemporary(smfSingleWriter);
  ASSERT_TRUE(sheet->SaveChartSettings(settings));
  CKeloStream layout = settings.GetStream(kelo::dialogs::kChartStream, sofNone);
  CComVariant pixels;
  ASSERT_EQ(chart->DrawPicture(document.GetStorage().GetDispatch(), static_cast<IDispatch*>(layout.GetInterface()),
                               kThumbnailWidth, kThumbnailHeight, 96, VARIANT_FALSE, &pixels),
            S_OK);
  ASSERT_EQ(pixels.vt, VT_ARRAY | VT_UI1);
  const std::size_t size = static_cast<std::size_t>(kThumbnailWidth) * kThumbnailHeight * 3;
  ASSERT_EQ(pixels.parray->rgsabound[0].cElements, size);
  const auto* drawn = static_cast<const unsigned char*>(pixels.parray->pvData);
  EXPECT_TRUE(std::equal(drawn, drawn + size, image.GetData()));
  // Something is drawn: not every pixel has the first one's colour.
  EXPECT_FALSE(std::all_of(drawn, drawn + size, [&](unsigned char byte) { return byte == drawn[0]; }));
  // At a page's size the picture of the page's chart shows every curve.
  constexpr LONG kPageWidth = 900, kPageHeight = 600;
  CComVariant page;
  ASSERT_EQ(chart->DrawPicture(document.GetStorage().GetDispatch(), static_cast<IDispatch*>(layout.GetInterface()),
                               kPageWidth, kPageHeight, 96, VARIANT_FALSE, &page),
            S_OK);
  ASSERT_EQ(page.vt, VT_ARRAY | VT_UI1);
  ASSERT_EQ(page.parray->rgsabound[0].cElements, static_cast<ULONG>(kPageWidth * kPageHeight * 3));
  const wxImage page_image(kPageWidth, kPageHeight, static_cast<unsigned char*>(page.parray->pvData), true);
  for (ULONG colour : colours) EXPECT_GT(kelo::ui::testing::CountPixels(page_image, colour), 100) << std::hex << colour;
  CloseWindow();
  EXPECT_TRUE(AuditedOperations().empty());
  EXPECT_EQ(FileBytes(path), bytes);
}

// The outputs of a finished demonstration record through the PDF module of
// the build: a release that is only asked of another station writes no
// PDF where the profile refuses unreleased ones; the release here writes
// one, a checked PDF of the device's record, into the device's PDF folder.
TEST_F(RecordWindowTest, TheReleaseOfADemonstrationRecordWritesItsCheckedPdf) {
  fs::path path;
  ASSERT_NO_FATAL_FAILURE(MakeDemonstrationRecord(path));
  auto pdfs = [&] {
    std::vector<fs::path> found;
    for (const auto& entry : fs::recursive_directory_iterator(profile_.root()))
      if (entry.path().extension() == ".pdf") found.push_back(entry.path());
    return found;
  };
  CProfileSettings::SetOutputPdf(true);
  CProfileSettings::WriteProfileInt("PramixLnk", "AllowNotReleasedPdf", 0);
  CWindowRecord* window = MakeWindow();
  CDocRecord& document = window->GetDocument();
  document.SetReleaseChooser([&](const CKeloStorage&, CDocRecord&) {
    host_->answers = {kelo::security::fixtures::kUserPassword};
    return user_;
  });
  ASSERT_TRUE(document.OpenDocument(path.c_str()));
  ASSERT_TRUE(WaitUntil([&] { return window->GetRefreshCount() > 0; }));

  CProfileSettings::WriteProfileInt("PramixLnk", "RemoteRelease", 1);
  EXPECT_TRUE(document.Finish(kFinishRelease));
  EXPECT_FALSE(document.IsReleased());
  EXPECT_TRUE(pdfs().empty());

  CProfileSettings::WriteProfileInt("PramixLnk", "RemoteRelease", 0);
  EXPECT_TRUE(document.Finish(kFinishRelease));
  EXPECT_TRUE(document.IsReleased());
  const std::vector<fs::path> written = pdfs();
  ASSERT_EQ(written.size(), 1u);
  EXPECT_EQ(written.front().parent_path().parent_path().filename(), "Pdf");
  const auto check = kelo::sys::testing::RunCommand("qpdf --check " + kelo::sys::testing::Quoted(written.front()));
  EXPECT_EQ(check.status, 0) << check.output;
  const auto text =
      kelo::sys::testing::RunCommand("pdftotext -enc UTF-8 -layout " + kelo::sys::testing::Quoted(written.front()) + " -");
  EXPECT_NE(text.output.find("Demo Generic"), std::string::npos) << text.output;
  // Signed by the user who released it.
  EXPECT_NE(PdfSigner(written.front()).find("Doe"), std::string::npos) << PdfSigner(written.front());
  CloseWindow();
}

// Prints the printout into a PostScript file, as a print job does; the
// number of pages printed.
int PrintToFile(CRecordPrintout& printout, const fs::path& path) {
  wxPrintData data;
  data.SetFilename(path.string());
  data.SetPrintMode(wxPRINT_MODE_FILE);
  data.SetPaperId(wxPAPER_A4);
  data.SetOrientation(wxLANDSCAPE);
  wxPostScriptDC dc(data);
  EXPECT_TRUE(dc.IsOk());
  printout.SetDC(&dc);
  printout.OnPreparePrinting();
  printout.OnBeginPrinting();
  int printed = 0;
  if (printout.OnBeginDocument(1, 1)) {
    for (int page = 1; printout.HasPage(page) && page < 100; ++page) {
      dc.StartPage();
      EXPECT_TRUE(printout.OnPrintPage(page));
      dc.EndPage();
      ++printed;
    }
    printout.OnEndDocument();
  }
  printout.OnEndPrinting();
  printout.SetDC(nullptr);
  return printed;
}

// The printout of a demonstration record through the printer module of the
// build: pages until the module says the last, with the record on them;
// without the module nothing is printed.
TEST_F(RecordWindowTest, TheRecordPrintsThroughThePrinterModuleAndWithoutItNothing) {
  fs::path path;
  ASSERT_NO_FATAL_FAILURE(MakeDemonstrationRecord(path));
  CWindowRecord* window = MakeWindow();
  ASSERT_TRUE(window->GetDocument().OpenDocument(path.c_str()));
  ASSERT_TRUE(WaitUntil([&] { return window->GetRefreshCount() > 0; }));
  CRecordPrintout printout(window->GetDocument().GetStorage(), window->GetRecordView()->GetSheet());
  const fs::path printed = profile_.root() / "record.ps";
  const int pages = PrintToFile(printout, printed);
  EXPECT_GE(pages, 1);
  EXPECT_EQ(printout.GetLastPage(), pages);
  const auto text = kelo::sys::testing::RunCommand("gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=txtwrite -sOutputFile=- " +
                                                   kelo::sys::testing::Quoted(printed));
  EXPECT_EQ(text.status, 0) << text.output;
  EXPECT_NE(text.output.find("Demo Generic"), std::string::npos) << text.output;

  // A print job asks for pages until the module says the last.
  CRecordPrintout job(window->GetDocument().GetStorage(), window->GetRecordView()->GetSheet());
  int min_page = 0, max_page = 0, from = 0, to = 0;
  job.GetPageInfo(&min_page, &max_page, &from, &to);
  EXPECT_GT(max_page, pages);

  // The preview shows the pages in a window of its own, also after the
  // record window went.
  ASSERT_TRUE(window->ExecuteCommand(ID_FILE_PRINT_PREVIEW));
  wxPreviewFrame* preview = nullptr;
  ASSERT_TRUE(WaitUntil([&] {
    for (wxWindow* top : wxTopLevelWindows)
      if (auto* found = dynamic_cast<wxPreviewFrame*>(top); found && found->IsShownOnScreen()) preview = found;
    return preview != nullptr;
  }));
  Settle();
  EXPECT_TRUE(Screenshot(preview, "record-print-preview"));
  // It knew the number of its pages before it showed the first.
  ASSERT_TRUE(preview->GetControlBar() && preview->GetControlBar()->GetPrintPreview());
  EXPECT_EQ(preview->GetControlBar()->GetPrintPreview()->GetMaxPage(), job.CountPages());
  EXPECT_GE(job.CountPages(), 1);
  // The whole landscape page is in view, with nothing to scroll to.
  wxPrintPreviewBase* shown = preview->GetControlBar()->GetPrintPreview();
  auto* canvas = dynamic_cast<wxScrolledWindow*>(shown->GetCanvas());
  ASSERT_NE(canvas, nullptr);
  EXPECT_LE(canvas->GetVirtualSize().x, canvas->GetClientSize().x);
  EXPECT_LE(canvas->GetVirtualSize().y, canvas->GetClientSize().y);
  EXPECT_GT(canvas->GetVirtualSize().x, canvas->GetVirtualSize().y);

  profile_.Unregister("{2121B50C-3357-4E5A-8D8A-6D65C31EE25D}");
  CRecordPrintout without(window->GetDocument().GetStorage(), window->GetRecordView()->GetSheet());
  EXPECT_EQ(PrintToFile(without, profile_.root() / "none.ps"), 0);
  EXPECT_FALSE(without.HasModule());
  CloseWindow();
  preview->Close(true);
  Settle();
}

// The record's hard-copy options choose what a print job prints; with none
// of its parts chosen nothing is printed.
TEST_F(RecordWindowTest, APrintJobPrintsOnlyWhatTheRecordsHardCopyOptionsChoose) {
  CKeloStorage root = CKeloStorage::CreateTemporary(smfSingleWriter);
  ASSERT_NO_FATAL_FAILURE(BuildRecord(root, kStateConnected, kStageCompleted, 0));
  EXPECT_TRUE(CRecordPrintout(root, nullptr).TakeHardcopyOptions()) << "a record without options prints";
  CManagedObjectPtr<CKeloStoreDevice> device = CKeloStoreRecord(root).GetDevice();
  CManagedObjectPtr<CKeloStoreOutput> output = device->GetOutput(true, false);
  ASSERT_TRUE(output);
  CManagedObjectPtr<CKeloStoreOutputOptionsHardcopy> options = output->GetHardcopy(true, false);
  ASSERT_TRUE(options && options->SetDefaults());
  for (ULONG part = CKeloStoreOutputOptions::CHART; part <= CKeloStoreOutputOptions::INFORMATION; ++part)
    options->SetOption(part, false);
  EXPECT_FALSE(CRecordPrintout(root, nullptr).TakeHardcopyOptions());
  options->SetOption(CKeloStoreOutputOptions::INFORMATION, true);
  CRecordPrintout printout(root, nullptr);
  ASSERT_TRUE(printout.TakeHardcopyOptions());
  const fs::path printed = profile_.root() / "information.ps";
  EXPECT_GE(PrintToFile(printout, printed), 1);
  const auto text = kelo::sys::testing::RunCommand("gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=txtwrite -sOutputFile=- " +
                                                   kelo::sys::testing::Quoted(printed));
  EXPECT_NE(text.output.find("Autoclave B"), std::string::npos) << text.output;
}

TEST_F(RecordWindowTest, AFileHeldByAWriterOpensArchivedAndAMissingOneNotAtAll) {
  const fs::path path = WriteRecordFile(kStateConnected, kStageCompleted);
  CKeloStorage writer = CKeloStorage::OpenFile(path.c_str(), smfSingleWriterMultiReader);
  ASSERT_TRUE(writer.IsValid());
  CWindowRecord* window = MakeWindow();
  CDocRecord& document = window->GetDocument();
  ASSERT_TRUE(document.OpenDocument(path.c_str()));
  EXPECT_TRUE(document.IsReadOnly());
  EXPECT_EQ(document.GetPhase(), RecordPhase::kArchived);
  EXPECT_FALSE(document.CanFinish());
  EXPECT_FALSE(document.Finish(kFinishRelease));
  CloseWindow();
  writer = CKeloStorage();
  CWindowRecord* missing = MakeWindow();
  EXPECT_FALSE(missing->GetDocument().OpenDocument((profile_.root() / "none.vsf").c_str()));
  EXPECT_EQ(missing->GetDocument().GetPhase(), RecordPhase::kEmpty);
  CloseWindow();
}

// A record that a device writes: each row changes its state and stage as
// the device would and says what the document then is and has told.
TEST_F(RecordWindowTest, ALiveRecordWalksThroughItsStatesAndIsReleasedAtTheEnd) {
  ASSERT_NO_FATAL_FAILURE(GrantRecordRights(true));
  ASSERT_NO_FATAL_FAILURE(LogInDoe());
  CProfileSettings::SetClearing(true);
  LiveFile live;
  ASSERT_NO_FATAL_FAILURE(MakeLiveFile("live.vsf", live));
  const CKeloStorage& root = live.root;
  CManagedObjectPtr<CKeloStoreDevice>& device = live.device;
  const CKeloProperty& state = live.state;
  const CKeloProperty& stage = live.stage;

  CWindowRecord* window = MakeWindow();
  CDocRecord& document = window->GetDocument();
  int chosen = 0;
  document.SetReleaseChooser([&](const CKeloStorage&, CDocRecord&) {
    ++chosen;
    host_->answers = {kelo::security::fixtures::kUserPassword};
    return user_;
  });
  document.AttachStorage(root, true);
  ASSERT_TRUE(WaitUntil([&] { return window->GetRefreshCount() > 0; }));
  EXPECT_TRUE(document.IsLive());
  EXPECT_EQ(document.GetPhase(), RecordPhase::kNew);
  EXPECT_EQ(services_.events, std::vector<KeloRecordsEvents_t>{srreRecordStart});

  const struct {
    ULONG state;
    ULONG stage;
    RecordPhase phase;
    std::vector<KeloRecordsEvents_t> events;  // told since the row before
  } rows[] = {
      {kStateRecording, kStageRecording, RecordPhase::kRunning, {srreRecordStateChanged}},
      // A pause of the link in the middle of the cycle is no end.
      {kStateConnected, kStageRecording, RecordPhase::kNew, {srreRecordStateChanged}},
      {kStateRecording, kStageRecording, RecordPhase::kRunning, {srreRecordStateChanged}},
      // The end: released at once, as the profile asks.
      {kStateConnected, kStageCompleted, RecordPhase::kReleased,
       {srreRecordStateChanged, srrePdfClearingAvailable, srreRecordEnd}},
  };
  auto change = [&](ULONG to_state, ULONG to_stage) {
    services_.events.clear();
    const int before = window->GetRefreshCount();
    ASSERT_TRUE(stage.SetValueULong(to_stage, true, true));
    ASSERT_TRUE(state.SetValueULong(to_state, true, true));
    ASSERT_TRUE(WaitUntil([&] { return window->GetRefreshCount() > before && document.GetState() == to_state; }));
    Settle();
  };
  for (const auto& row : rows) {
    ASSERT_NO_FATAL_FAILURE(change(row.state, row.stage));
    EXPECT_EQ(document.GetPhase(), row.phase) << "state " << row.state << " stage " << row.stage;
    EXPECT_EQ(services_.events, row.events) << "state " << row.state << " stage " << row.stage;
    if (row.phase == RecordPhase::kRunning) {
      EXPECT_NE(services_.titles.back().find(" - "), std::string::npos) << services_.titles.back();
      EXPECT_FALSE(document.CanFinish());
    }
  }
  EXPECT_EQ(chosen, 1);
  // The charge number was taken once, at the first change.
  EXPECT_EQ(device->GetProcessData()->GetChargeNumber(), "D000000");
  // The record was added at its end, then released by John Doe.
  EXPECT_EQ(AuditedOperations(), (std::vector<ULONG>{kAuditRecordAdded, kAuditRecordReleased}));
  ASSERT_EQ(RecordEntries().size(), 2u);
  EXPECT_EQ(RecordEntries().back().old_value.vt, VT_BOOL);
  EXPECT_EQ(RecordEntries().back().old_value.boolVal, VARIANT_TRUE);
  EXPECT_TRUE(document.IsReleased());
  EXPECT_FALSE(document.CanFinish());
  EXPECT_EQ(services_.closes, 1);
  EXPECT_TRUE(window->IsCommandEnabled(ID_CMD_VALIDATE_RECORD));
  EXPECT_TRUE(Screenshot(frame_, "record-window-released"));

  // The signature is John Doe's and the security engine finds it valid.
  CComVariant result, hint;
  EXPECT_EQ(engine_->Validate(root.GetDispatch(), CComVariant(company_.GetDispatch()), &result, &hint), S_OK);
  dialogs_.boxes.clear();
  EXPECT_TRUE(window->ExecuteCommand(ID_CMD_VALIDATE_RECORD));
  ASSERT_EQ(dialogs_.boxes.size(), 1u);
  EXPECT_EQ(dialogs_.boxes.front(), Text(kStrValidationPassed));

  // A later change ends nothing again (the cycle was finished once), and
  // the record that changed after its release no longer validates.
  ASSERT_NO_FATAL_FAILURE(change(kStateConnected + 2, kStageCancelled));
  EXPECT_EQ(services_.events, std::vector<KeloRecordsEvents_t>{srreRecordStateChanged});
  EXPECT_EQ(chosen, 1);
  dialogs_.boxes.clear();
  EXPECT_TRUE(window->ExecuteCommand(ID_CMD_VALIDATE_RECORD));
  ASSERT_EQ(dialogs_.boxes.size(), 1u);
  EXPECT_EQ(dialogs_.boxes.front(), Text(kStrValidationFailed));
  CloseWindow();
}

// A client's release taken while the cycle runs releases it at its end in
// the name of the session the client's answers opened, with no dialog and
// with releasing switched off in the profile; it is taken once, and never
// by a record opened from its file.
TEST_F(RecordWindowTest, AClientsReleaseSignsTheLiveRecordAtTheEndOfItsCycleWithoutADialog) {
  ASSERT_NO_FATAL_FAILURE(GrantRecordRights(true));
  ASSERT_NO_FATAL_FAILURE(LogInDoe());
  CProfileSettings::SetClearing(false);
  LiveFile live;
  ASSERT_NO_FATAL_FAILURE(MakeLiveFile("client.vsf", live));
  CWindowRecord* window = MakeWindow();
  CDocRecord& document = window->GetDocument();
  document.AttachStorage(live.root, true);
  ASSERT_TRUE(WaitUntil([&] { return window->GetRefreshCount() > 0; }));
  // The release dialog would answer nobody; it must not be asked at all.
  int chosen = 0;
  document.SetReleaseChooser([&](const CKeloStorage&, CDocRecord&) {
    ++chosen;
    return CKeloStorage();
  });
  auto change = [&](ULONG to_state, ULONG to_stage) {
    const int before = window->GetRefreshCount();
    ASSERT_TRUE(live.stage.SetValueULong(to_stage, true, true));
    ASSERT_TRUE(live.state.SetValueULong(to_state, true, true));
    ASSERT_TRUE(WaitUntil([&] { return window->GetRefreshCount() > before && document.GetState() == to_state; }));
    Settle();
  };
  ASSERT_NO_FATAL_FAILURE(change(kStateRecording, kStageRecording));

  std::vector<CKeloStorage> asked;
  const auto client = [&](const CKeloStorage& record) {
    asked.push_back(record);
    host_->answers = {kelo::security::fixtures::kUserPassword};
    CUserSession::Holder session = MakeManaged<CUserSession>(RecordDocumentServicesOf(app_).sessions);
    return session->Login(user_.GetDispatch()) ? session : CUserSession::Holder();
  };
  EXPECT_TRUE(document.TakeClientRelease(client));
  EXPECT_FALSE(document.TakeClientRelease(client));
  EXPECT_TRUE(document.HasClientRelease());
  dialogs_.boxes.clear();
  services_.events.clear();
  ASSERT_NO_FATAL_FAILURE(change(kStateConnected, kStageCompleted));
  EXPECT_EQ(asked.size(), 1u);
  EXPECT_EQ(chosen, 0);
  EXPECT_TRUE(dialogs_.boxes.empty());
  EXPECT_TRUE(document.IsReleased());
  EXPECT_FALSE(document.HasClientRelease());
  EXPECT_NE(std::find(services_.events.begin(), services_.events.end(), srrePdfClearingAvailable),
            services_.events.end());
  CComVariant result, hint;
  EXPECT_EQ(engine_->Validate(live.root.GetDispatch(), CComVariant(company_.GetDispatch()), &result, &hint), S_OK);
  EXPECT_FALSE(document.TakeClientRelease(client));
  CloseWindow();

  const fs::path stored = WriteRecordFile(kStateConnected, kStageCompleted, "stored.vsf");
  CWindowRecord* viewer = MakeWindow();
  ASSERT_TRUE(viewer->GetDocument().OpenDocument(stored.c_str()));
  EXPECT_FALSE(viewer->GetDocument().TakeClientRelease(client));
  CloseWindow();
}

// A sensor still without its samples keeps the chart away; its first
// samples are watched once, and the update after them shows the chart.
TEST_F(RecordWindowTest, TheChartComesOnceEverySensorHasItsSamples) {
  const fs::path path = profile_.root() / "sensors.vsf";
  CKeloStorage root = CKeloStorage::CreateFile(path.c_str(), smfSingleWriter);
  ASSERT_NO_FATAL_FAILURE(BuildRecord(root, kStateRecording, kStageRecording, 0));
  CKeloStorage device = root.GetStorage(CKeloStoreDevice::GetClassId(), sofNoCreate);
  CKeloStorage sensors = device.CreateStorage("0200.Sensors");
  ASSERT_TRUE(sensors.SetClass("{18A2CDCC-5A9B-4773-8471-A7F061DD8735}"));
  CKeloStorage sensor = sensors.CreateStorage("Sensor01");
  ASSERT_TRUE(sensor.IsValid());

  CWindowRecord* window = MakeWindow();
  window->GetDocument().AttachStorage(root, true);
  ASSERT_TRUE(WaitUntil([&] { return window->GetRefreshCount() > 0; }));
  CViewRecord* view = window->GetRecordView();
  ASSERT_NE(view->GetSheet(), nullptr);  // the report
  EXPECT_EQ(view->GetSheet()->GetChartPage(), nullptr);
  EXPECT_EQ(view->GetSensorSinkCount(), 1u);

  // The samples arrive: the sensor command updates, still without chart,
  // and watches no more.
  ASSERT_TRUE(sensor.CreateStream("Sensor01").IsValid());
  sensor.NotifyClients(STORE_CHANGE_TYPE_INSERT);
  ASSERT_TRUE(WaitUntil([&] { return view->GetSensorSinkCount() == 0; }));
  EXPECT_EQ(view->GetSheet()->GetChartPage(), nullptr);
  window->RunCommand(kelo::app::ID_CMD_RECORD_STORAGE_CHANGED);
  EXPECT_NE(view->GetSheet()->GetChartPage(), nullptr);
  CloseWindow();
}

// The print command asks with the print dialog, preset with the record's
// hard-copy options; the options left on its page are what is printed, and
// Cancel or a page with no part chosen prints nothing.
TEST_F(RecordWindowTest, ThePrintDialogStartsWithTheRecordsHardCopyOptionsAndPrintsWhatItsPageChooses) {
  const fs::path path = profile_.root() / "options.vsf";
  {
    CKeloStorage root = CKeloStorage::CreateFile(path.c_str(), smfSingleWriter);
    ASSERT_TRUE(root.IsValid());
    ASSERT_NO_FATAL_FAILURE(BuildRecord(root, kStateConnected, kStageCompleted, 0));
    CManagedObjectPtr<CKeloStoreOutput> output = CKeloStoreRecord(root).GetDevice()->GetOutput(true, false);
    ASSERT_TRUE(output);
    CManagedObjectPtr<CKeloStoreOutputOptionsHardcopy> options = output->GetHardcopy(true, false);
    ASSERT_TRUE(options && options->SetDefaults());
    for (ULONG part = CKeloStoreOutputOptions::CHART; part <= CKeloStoreOutputOptions::INFORMATION; ++part)
      options->SetOption(part, part != CKeloStoreOutputOptions::MEASURED_VALUES);
    ASSERT_TRUE(root.Commit());
  }
  CWindowRecord* window = MakeWindow();
  ASSERT_TRUE(window->GetDocument().OpenDocument(path.c_str()));
  ASSERT_TRUE(WaitUntil([&] { return window->GetRefreshCount() > 0; }));

  struct Case {
    const char* name;
    const char* file;            // chosen for the printout
    std::vector<int> boxes_off;  // switched off on the page
    int button;
    bool printed;
    bool with_report;
  };
  const Case cases[] = {
      {"as preset", "as preset.pdf", {}, wxID_OK, true, true},
      {"report off", "report off.ps", {kelo::printer::kBoxReport}, wxID_OK, true, false},
      {"cancelled", "cancelled.pdf", {}, wxID_CANCEL, false, false},
      {"no part chosen", "none.pdf",
       {kelo::printer::kBoxChart, kelo::printer::kBoxReport, kelo::printer::kBoxProtocols, kelo::printer::kBoxUserFields,
        kelo::printer::kBoxInformation},
       wxID_OK, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path printed = profile_.root() / c.file;
    kelo::app::testing::CFileDialogAnswer file([&](wxFileDialog&) { return wxString(printed.string()); });
    bool shown = false;
    wxTheApp->CallAfter([&] {
      kelo::app::CKeloPrintDialog* dialog = nullptr;
      ASSERT_TRUE(WaitUntil([&] {
        for (wxWindow* top : wxTopLevelWindows)
          if (auto* found = dynamic_cast<kelo::app::CKeloPrintDialog*>(top); found && found->IsShownOnScreen())
            dialog = found;
        return dialog != nullptr;
      }));
      Settle();
      shown = true;
      const kelo::app::COutputSettings& preset = dialog->GetOutputSettings();
      EXPECT_FALSE(preset.GetOption(CKeloStoreOutputOptions::MEASURED_VALUES));
      EXPECT_TRUE(preset.GetOption(CKeloStoreOutputOptions::REPORT));
      wxWindow* page = dialog->GetOptionsPage().IsCreated() ? dialog->GetOptionsPage().GetWindow() : nullptr;
      auto box = [&](int id) { return page ? wxDynamicCast(page->FindWindow(id), wxCheckBox) : nullptr; };
      EXPECT_TRUE(box(kelo::printer::kBoxValues) && !box(kelo::printer::kBoxValues)->GetValue());
      EXPECT_TRUE(box(kelo::printer::kBoxReport) && box(kelo::printer::kBoxReport)->GetValue());
      if (c.boxes_off.empty() && c.button == wxID_OK) {
        EXPECT_TRUE(Screenshot(dialog, "record-print-dialog"));
      }
      for (int id : c.boxes_off) {
        EXPECT_TRUE(box(id));
        if (box(id)) box(id)->SetValue(false);
      }
      // No printer needed: the record goes into a file.
      EXPECT_TRUE(kelo::app::testing::ChooseDestination(*dialog, std::string()));
      wxCommandEvent press(wxEVT_BUTTON, c.button);
      wxWindow* button = dialog->FindWindow(c.button);
      press.SetEventObject(button);
      button->GetEventHandler()->ProcessEvent(press);
    });
    EXPECT_EQ(window->PrintWithDialog(), c.printed);
    EXPECT_TRUE(shown);
    EXPECT_EQ(fs::exists(printed), c.printed);
    if (!c.printed) continue;
    const std::string text = kelo::app::testing::PrintedText(printed);
    EXPECT_NE(text.find("Autoclave B"), std::string::npos) << text;
    // The report's pages carry its name in their heading, in the language
    // the program speaks.
    EXPECT_EQ(text.find("Parameters - Report") != std::string::npos, c.with_report) << text;
  }
  CloseWindow();
}

// The record window may go while its print dialog is open (a finished
// cycle closes it, as does its tab): the dialog stands over the top-level
// window, and the job, which holds the record itself, still prints it.
TEST_F(RecordWindowTest, TheWindowMayCloseWhileItsPrintDialogIsOpenAndTheJobStillPrintsTheRecord) {
  fs::path path;
  ASSERT_NO_FATAL_FAILURE(MakeDemonstrationRecord(path));
  CWindowRecord* window = MakeWindow();
  ASSERT_TRUE(window->GetDocument().OpenDocument(path.c_str()));
  ASSERT_TRUE(WaitUntil([&] { return window->GetRefreshCount() > 0; }));
  const fs::path printed = profile_.root() / "record.pdf";
  kelo::app::testing::CFileDialogAnswer file([&](wxFileDialog&) { return wxString(printed.string()); });
  bool shown = false;
  wxTheApp->CallAfter([&] {
    kelo::app::CKeloPrintDialog* dialog = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (dialog = kelo::ui::testing::modal::FindShown<kelo::app::CKeloPrintDialog>()); }));
    shown = true;
    window_->Destroy();
    window_ = nullptr;
    Settle();
    EXPECT_TRUE(dialog->IsShownOnScreen());
    EXPECT_TRUE(kelo::app::testing::ChooseDestination(*dialog, std::string()));
    if (!kelo::ui::testing::modal::Press(dialog, wxID_OK)) dialog->EndModal(wxID_CANCEL);
  });
  EXPECT_TRUE(window->ExecuteCommand(ID_FILE_PRINT));
  EXPECT_TRUE(shown);
  EXPECT_EQ(window_, nullptr);
  const std::string text = kelo::app::testing::PrintedText(printed);
  EXPECT_NE(text.find("Demo Generic"), std::string::npos) << text;
}

// Printing without a dialog, as a finished cycle may, goes to the printer
// chosen last or the system's default; where there is none the user is
// told so and nothing is left behind.
TEST_F(RecordWindowTest, PrintingDirectlyWhereNoPrinterIsInstalledSaysSo) {
  kelo::app::CPrinterList printers;
  ASSERT_TRUE(WaitUntil([&] { return printers.IsComplete(); }));
  if (printers.HasRealPrinter()) GTEST_SKIP() << "a printer is installed";
  profile_.Set("TMPDIR", profile_.root().string());
  const fs::path path = WriteRecordFile(kStateConnected, kStageCompleted);
  CWindowRecord* window = MakeWindow();
  ASSERT_TRUE(window->GetDocument().OpenDocument(path.c_str()));
  ASSERT_TRUE(WaitUntil([&] { return window->GetRefreshCount() > 0; }));
  dialogs_.boxes.clear();
  EXPECT_TRUE(window->ExecuteCommand(ID_FILE_PRINT_DIRECT));
  ASSERT_TRUE(WaitUntil([&] { return !dialogs_.boxes.empty(); }));
  EXPECT_EQ(dialogs_.boxes, std::vector<std::string>{Text(kStrNoPrinter)});
  for (const auto& entry : fs::directory_iterator(profile_.root()))
    EXPECT_EQ(entry.path().filename().string().rfind("kelo-print-", 0), std::string::npos) << entry.path();
  CloseWindow();
}

// The window as far as the outputs go: it counts the PDFs asked for and
// what each would show.
class OutputsHost : public IRecordDocumentHost {
 public:
  explicit OutputsHost(const CDocRecord* document = nullptr) : document_(document) {}
  void Watch(const CDocRecord* document) { document_ = document; }
  kelo::app::ICommandBus* GetRefreshTarget() override { return nullptr; }
  void OnTitleChanged(const CString&) override {}
  // Asked once for each PDF the document writes.
  kelo::app::CExportPdfRecord::SettingsPreparer GetLiveChartSettings() override {
    pdfs_released.push_back(document_ && document_->IsReleased());
    return {};
  }
  int PrintDirect() override { return 0; }
  void CloseFrame() override {}
  void ActivateFrame() override {}
  void ReportRecordEvent(const CKeloStorage&, KeloRecordsEvents_t event) override { events.push_back(event); }
  bool IsShutdownAfterCycle() override { return false; }
  void RequestCommit(UINT) override {}
  void ListDocument(bool) override {}
  void RepaintList() override {}
  kelo::app::CManagerDocuments* GetDocumentManager() override { return nullptr; }

  std::vector<bool> pdfs_released;  // one entry per PDF: whether the record was released then
  std::vector<KeloRecordsEvents_t> events;

 private:
  const CDocRecord* document_;
};

// The release's PDF of one record with its window open and without one,
// each against its golden: the window's chart settings as its sheet shows
// them, else the record's own. The goldens are the PDF as masked_pdf.py
// prints it; KELO_UPDATE_GOLDEN writes them anew.
TEST_F(RecordWindowTest, TheReleasesPdfWithItsWindowAndWithoutIsItsGolden) {
  fs::path road_record;
  ASSERT_NO_FATAL_FAILURE(MakeDemonstrationRecord(road_record));
  // The road names its records by the time; the PDF shows the file's name.
  const fs::path path = profile_.root() / "windowed.vsf";
  const fs::path viewless = profile_.root() / "viewless.vsf";
  fs::copy_file(road_record, path);
  fs::copy_file(road_record, viewless);
  CProfileSettings::SetOutputPdf(true);
  const fs::path goldens = fs::path(KELO_SOURCE_DIR) / "frame/documents/tests/golden";
  auto expect_golden = [&](const std::string& name) {
    std::vector<fs::path> written;
    for (const auto& entry : fs::recursive_directory_iterator(profile_.root()))
      if (entry.path().extension() == ".pdf") written.push_back(entry.path());
    ASSERT_EQ(written.size(), 1u);
    const auto masked = kelo::sys::testing::RunCommand(
        "/usr/bin/python3 " + kelo::sys::testing::Quoted(goldens.parent_path() / "masked_pdf.py") + " " +
        kelo::sys::testing::Quoted(written.front()));
    ASSERT_EQ(masked.status, 0) << masked.output;
    fs::remove(written.front());
    const fs::path golden = goldens / (name + ".txt");
    if (std::getenv("KELO_UPDATE_GOLDEN") != nullptr) std::ofstream(golden, std::ios::binary) << masked.output;
    EXPECT_EQ(masked.output, FileBytes(golden)) << name;
  };
  auto release = [&](CDocRecord& document, const fs::path& file) {
    document.SetReleaseChooser([&](const CKeloStorage&, CDocRecord&) {
      host_->answers = {kelo::security::fixtures::kUserPassword};
      return user_;
    });
    ASSERT_TRUE(document.OpenDocument(file.c_str()));
    EXPECT_TRUE(document.Finish(kFinishRelease));
    EXPECT_TRUE(document.IsReleased());
  };

  CWindowRecord* window = MakeWindow();
  ASSERT_NO_FATAL_FAILURE(release(window->GetDocument(), path));
  ASSERT_NO_FATAL_FAILURE(expect_golden("release_with_window"));
  CloseWindow();

  OutputsHost host;
  CDocRecord document(host, RecordDocumentServicesOf(app_));
  host.Watch(&document);
  ASSERT_NO_FATAL_FAILURE(release(document, viewless));
  ASSERT_NO_FATAL_FAILURE(expect_golden("release_without_window"));
}

// A device whose note fell due is reminded of it when a record of it is
// finished, and the device database is committed so that the note stays
// postponed; a device without due notes is not.
TEST_F(RecordWindowTest, ADueServiceNoteIsAdvisedAndTheDatabaseCommitted) {
  class CommitsHost : public OutputsHost {
   public:
    void RequestCommit(UINT flags) override { commits.push_back(flags); }
    std::vector<UINT> commits;
  } host;
  CDocRecord document(host, RecordDocumentServicesOf(app_));
  CKeloStorage root = CKeloStorage::CreateTemporary(1);
  CKeloStorage storage = root.CreateStorage("Device");
  storage.SetClass(CKeloStoreDevice::GetClassId());
  CKeloStoreDevice device(storage);
  EXPECT_FALSE(document.AdviseServiceNotes(device)) << "no notes";

  CManagedObjectPtr<CKeloStoreServiceNote> note = device.GetServiceNotes(true, false)->AddServiceNote(false);
  note->SetName("Door seal", false);
  CManagedObjectPtr<CKeloStoreServiceNoteCondition> condition = note->GetConditions(true, false)->AddCondition(false);
  condition->SetInterval(CKeloStoreServiceNoteCondition::INTERVAL_DAYS, nullptr);
  condition->SetValue(CComVariant(1L), false);
  condition->SetStartValue(CComVariant(static_cast<double>(COleDateTime(2020, 1, 1, 0, 0, 0)), VT_DATE), false);
  condition->Commit();
  note->Commit();
  bool shown = false;
  kelo::ui::testing::modal::WhenShown<kelo::dialogs::CDialogServiceNoteAdvice>(
      [](kelo::dialogs::CDialogServiceNoteAdvice& advice) {
        EXPECT_EQ(advice.GetNoteList()->GetCount(), 1u);
        EXPECT_TRUE(kelo::ui::testing::modal::Press(&advice, kelo::dialogs::IDOK));
      },
      &shown);
  EXPECT_TRUE(document.AdviseServiceNotes(device));
  EXPECT_TRUE(shown);
  EXPECT_EQ(host.commits, std::vector<UINT>{kCommitDatabase});
  EXPECT_EQ(note->GetState(), ULONG{CKeloStoreServiceNote::STATE_POSTPONED});
  EXPECT_FALSE(document.AdviseServiceNotes(device)) << "postponed until tomorrow";
}

// A PDF shows the record as it is: a release that another station is only
// asked for is no release, and an unreleased PDF is written only when the
// profile allows it.
TEST_F(RecordWindowTest, APdfShowsTheRecordAsItIsAPendingReleaseIsNone) {
  ASSERT_NO_FATAL_FAILURE(GrantRecordRights(true));
  ASSERT_NO_FATAL_FAILURE(LogInDoe());
  CProfileSettings::SetOutputPdf(true);
  const struct {
    bool remote;
    bool allow_unreleased;
    std::vector<bool> pdfs_released;
    bool released;
  } rows[] = {
      {true, false, {}, false},
      {true, true, {false}, false},
      {false, false, {true}, true},
  };
  int files = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string("remote ") + (row.remote ? "on" : "off") + ", unreleased PDF " +
                 (row.allow_unreleased ? "allowed" : "refused"));
    CProfileSettings::WriteProfileInt("PramixLnk", "RemoteRelease", row.remote ? 1 : 0);
    CProfileSettings::WriteProfileInt("PramixLnk", "AllowNotReleasedPdf", row.allow_unreleased ? 1 : 0);
    const fs::path path = WriteRecordFile(kStateConnected, kStageCompleted, "cycle-" + std::to_string(++files) + ".vsf");
    OutputsHost host;
    CDocRecord document(host, RecordDocumentServicesOf(app_));
    host.Watch(&document);
    document.SetReleaseChooser([&](const CKeloStorage&, CDocRecord&) {
      host_->answers = {kelo::security::fixtures::kUserPassword};
      return user_;
    });
    ASSERT_TRUE(document.OpenDocument(path.c_str()));
    EXPECT_TRUE(document.Finish(kFinishRelease));
    EXPECT_EQ(host.pdfs_released, row.pdfs_released);
    EXPECT_EQ(document.IsReleased(), row.released);
    const bool asked = std::find(host.events.begin(), host.events.end(), srreClearingRequest) != host.events.end();
    EXPECT_EQ(asked, row.remote);
  }
}

TEST_F(RecordWindowTest, WithoutTheRightNeitherReleaseNorDeviceStopHappens) {
  ASSERT_NO_FATAL_FAILURE(GrantRecordRights(false));
  ASSERT_NO_FATAL_FAILURE(LogInDoe());
  const fs::path path = WriteRecordFile(kStateConnected, kStageCompleted);
  const std::string bytes = FileBytes(path);

  CWindowRecord* window = MakeWindow();
  CDocRecord& document = window->GetDocument();
  document.SetReleaseChooser([&](const CKeloStorage&, CDocRecord&) {
    host_->answers = {kelo::security::fixtures::kUserPassword};
    return user_;
  });
  ASSERT_TRUE(document.OpenDocument(path.c_str()));
  ASSERT_TRUE(window->IsCommandEnabled(ID_CMD_RECORD_FINISH));
  EXPECT_TRUE(window->ExecuteCommand(ID_CMD_RECORD_FINISH));
  EXPECT_FALSE(document.IsReleased());
  EXPECT_EQ(document.GetReleaseSession(), nullptr);
  ASSERT_FALSE(dialogs_.boxes.empty());
  EXPECT_EQ(dialogs_.boxes.back(), Text(kStrReleaseFailed));
  // The failed release is audited as failed; nothing was closed.
  EXPECT_EQ(AuditedOperations(), std::vector<ULONG>{kAuditRecordReleased});
  EXPECT_EQ(RecordEntries().back().old_value.boolVal, VARIANT_FALSE);
  EXPECT_EQ(services_.closes, 0);
  EXPECT_NE(std::find(services_.events.begin(), services_.events.end(), srrePdfClearingFailed), services_.events.end());
  CloseWindow();
  EXPECT_EQ(FileBytes(path), bytes);

  // A device that could be stopped is not stopped by this user.
  const fs::path live = profile_.root() / "running.vsf";
  CKeloStorage root = CKeloStorage::CreateFile(live.c_str(), smfSingleWriter);
  ASSERT_NO_FATAL_FAILURE(BuildRecord(root, kStateRecording, kStageRecording, 1));
  window = MakeWindow();
  window->GetDocument().AttachStorage(root, true);
  ASSERT_TRUE(WaitUntil([&] { return window->GetDocument().IsRecording(); }));
  ASSERT_TRUE(window->IsCommandEnabled(ID_CMD_DEVICE_CONTROL));
  dialogs_.boxes.clear();
  // The log-in of another user that is offered then is cancelled.
  dialogs_.login_ok = false;
  const int logins = dialogs_.logins;
  EXPECT_FALSE(window->GetDocument().ControlDevice());
  EXPECT_EQ(dialogs_.logins, logins + 1);
  ASSERT_EQ(dialogs_.boxes.size(), 1u);
  EXPECT_EQ(dialogs_.boxes.front(), Text(kStrNoControlRight));
  // Closing while it records asks; no keeps the window, yes lets it go and
  // the record is audited as stopped during recording.
  dialogs_.box_answers = {kelo::app::IDNO, kelo::app::IDYES};
  EXPECT_FALSE(window->GetDocument().SaveModified());
  EXPECT_TRUE(window->GetDocument().SaveModified());
  CloseWindow();
  EXPECT_EQ(AuditedOperations().back(), kAuditRecordStopped);
}

// A release exported elsewhere: its clearing section says passed with
// rating 2, its user fields a lot number.
CKeloStorage MakeExportedRelease() {
  CKeloStorage release = CKeloStorage::CreateTemporary(smfSingleWriter);
  EXPECT_TRUE(release.SetClass(kelo::app::kClassExportedRelease));
  CKeloStorage clearing = release.CreateStorage(CKeloStoreClearing::GetStorageName());
  EXPECT_TRUE(clearing.SetClass(CKeloStoreClearing::GetClassId()));
  EXPECT_TRUE(clearing.CreateProperty(CKeloStoreClearing::PASSED).SetValueULong(1, false, true));
  EXPECT_TRUE(clearing.CreateProperty(CKeloStoreClearing::RATING).SetValueULong(2, false, true));
  CKeloStorage fields = release.CreateStorage(CKeloStoreUserFields::GetStorageName());
  EXPECT_TRUE(fields.SetClass(CKeloStoreUserFields::GetClassId()));
  CKeloProperty lot = fields.CreateProperty(5);
  EXPECT_TRUE(lot.SetName("Lot"));
  EXPECT_TRUE(lot.SetValueString("A-17", false, true));
  return release;
}

// An imported release is taken over by the user who logs in for it, signed
// like a release made here; without the right nothing of it reaches the
// record.
TEST_F(RecordWindowTest, AnImportedReleaseIsSignedByAUserWithTheRightAndRefusedWithout) {
  for (bool right : {false, true}) {
    SCOPED_TRACE(right ? "with the right" : "without the right");
    protocol_->entries.clear();
    ASSERT_NO_FATAL_FAILURE(GrantRecordRights(right));
    const fs::path path = WriteRecordFile(kStateConnected, kStageCompleted, right ? "granted.vsf" : "refused.vsf");
    const std::string bytes = FileBytes(path);
    CWindowRecord* window = MakeWindow();
    CDocRecord& document = window->GetDocument();
    ASSERT_TRUE(document.OpenDocument(path.c_str()));
    // A cancelled log-in signs nothing.
    dialogs_.login_ok = false;
    EXPECT_EQ(document.ImportRelease(MakeExportedRelease()), ImportedRelease::kNotSigned);
    EXPECT_FALSE(document.IsReleased());
    dialogs_.login_ok = true;
    dialogs_.login_user = user_.GetDispatch();
    host_->answers = {kelo::security::fixtures::kUserPassword};
    const int logins = dialogs_.logins;

    EXPECT_EQ(document.ImportRelease(MakeExportedRelease()),
              right ? ImportedRelease::kReleased : ImportedRelease::kNotSigned);
    EXPECT_EQ(dialogs_.logins, logins + 1);
    EXPECT_EQ(document.IsReleased(), right);
    EXPECT_EQ(AuditedOperations(), std::vector<ULONG>{kAuditRecordReleased});
    ASSERT_FALSE(RecordEntries().empty());
    EXPECT_EQ(RecordEntries().back().old_value.boolVal, right ? VARIANT_TRUE : VARIANT_FALSE);
    CManagedObjectPtr<CKeloStoreDevice> device = CKeloStoreRecord(document.GetStorage()).GetDevice();
    ASSERT_TRUE(device);
    CManagedObjectPtr<CKeloStoreUserFields> fields = device->GetUserFields(false, false);
    if (right) {
      EXPECT_EQ(device->GetClearing(false, false)->GetRating(), 2u);
      ASSERT_TRUE(fields);
      EXPECT_STREQ(fields->FindFieldByName("Lot").Build(), "A-17");
      CComVariant result, hint;
      EXPECT_EQ(engine_->Validate(document.GetStorage().GetDispatch(), CComVariant(company_.GetDispatch()), &result,
                                  &hint),
                S_OK);
      // A record released once takes no second import.
      EXPECT_EQ(document.ImportRelease(MakeExportedRelease()), ImportedRelease::kFailed);
    } else {
      EXPECT_EQ(device->GetClearing(false, false)->GetRating(), 1u);
      EXPECT_FALSE(fields);
    }
    CloseWindow();
    if (!right) {
      EXPECT_EQ(FileBytes(path), bytes);
    }
  }
}

}  // namespace
}  // namespace kelo::documents
