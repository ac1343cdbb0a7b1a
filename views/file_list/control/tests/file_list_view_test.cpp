// The record list control as the frame uses it: created by class id under a
// virtual display, bound to a folder of record files, sorted by its column
// numbers and headings, filtered, coloured, and asked for its rows.
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/listctrl.h>

#include <sqlite3.h>
#include <sys/time.h>

#include <ctime>
#include <fstream>
#include <map>
#include <memory>

#include "platform/contracts/view_ids.h"
#include "platform/atl/ccombstr.h"
#include "platform/atl/ccomvariant.h"
#include "platform/com/module_resources.h"
#include "platform/oleaut/date.h"
#include "platform/oleaut/safearray.h"
#include "platform/sys/testing/temp_folder.h"
#include "platform/stg/memory_stream.h"
#include "platform/ui/testing/gui_test_support.h"
#include "views/common/persist_stream.h"
#include "platform/ui/view_control.h"
#include "views/file_list/control/file_list_view.h"
#include "views/file_list/control/file_list_window.h"
#include "views/file_list/core/cache_location.h"
#include "views/file_list/core/record_columns.h"
#include "views/file_list/core/tests/cache_fixture.h"

namespace kelo::views::file_list {
namespace {

using kelo::sys::testing::TempFolder;
using kelo::ui::testing::Screenshot;
using kelo::ui::testing::Settle;
using kelo::ui::testing::WaitUntil;

// Runs the record list control on a temporary folder of small record files and checks it from two
// sides: through its COM interfaces and through the wx list window it shows. The fixture hosts the
// control on a frame, and Bind attaches the folder and waits, because SetFolder returns while the
// scan is still going on. Tests then compare rows, headings, colours, filter text, pointer and
// saved bytes. Cells are read either from the window by visible position or through GetValue by
// file path and record column number, and the two kinds of number must not be mixed.
double Date(int y, int mo, int d, int h = 0) {
  oleaut::DateParts parts;
  parts.year = y, parts.month = mo, parts.day = d, parts.hour = h;
  double date = 0;
  oleaut::DateFromParts(parts, &date);
  return date;
}

// Narrows each character to one char, which is enough for the ASCII texts compared here. A null or
// non-text variant gives "<not text>", so an expected "" also proves that a real, empty string
// came back.
std::string Text(const VARIANT& value) {
  if (value.vt != VT_BSTR || value.bstrVal == nullptr) return "<not text>";
  std::string out;
  for (unsigned i = 0; i < SysStringLen(value.bstrVal); ++i) out += static_cast<char>(value.bstrVal[i]);
  return out;
}

class FileListView : public ::testing::Test {
 protected:
  // The counters 9, 10 and 100 would sort as 10, 100, 9 if compared as text, so a wrong comparison
  // shows in the row order. Records a and b differ in their last argument, 1 and 0, and c leaves
  // the last two out, which gives the three rows different colours.
  void SetUp() override {
    ASSERT_TRUE(testing::WriteSimpleRecord(folder_ / "a.vsf", "Steri 1", "10", 9, Date(2023, 2, 1, 8), "anna", 1));
    ASSERT_TRUE(testing::WriteSimpleRecord(folder_ / "b.vsf", "Steri 2", "9", 10, Date(2023, 2, 2), "bob", 0));
    ASSERT_TRUE(testing::WriteSimpleRecord(folder_ / "c.vsf", "Washer", "100", 100, Date(2023, 3, 1)));
    frame_ = new wxFrame(nullptr, wxID_ANY, "record list", wxDefaultPosition, wxSize(720, 320));
    ASSERT_EQ(host_.Create(kelo::views::CLSID_ComGuiFileListView, frame_, 4711), S_OK);
    view_ = host_.Query<IGuiFileListView>();
    ASSERT_TRUE(view_);
    frame_->Show();
    ASSERT_TRUE(WaitUntil([&] { return host_.GetWindow()->IsShownOnScreen(); }));
  }

  // The interface pointer is let go before the host destroys its control, and the host goes before
  // the frame that is the parent of its window. wxFrame::Destroy only schedules the deletion, so
  // Settle lets the event loop carry it out before the next test.
  void TearDown() override {
    view_ = nullptr;
    host_.Destroy();
    frame_->Destroy();
    Settle();
  }

  CFileListWindow* List() const { return dynamic_cast<CFileListWindow*>(host_.GetWindow()); }
  // The cast is unchecked: it holds because SetUp created the control by the class id of this very
  // class. It reaches state that the interface does not offer, such as IsScanning and the reader.
  CComGuiFileListView* Control() const { return static_cast<CComGuiFileListView*>(view_.Get()); }

  // Waits for the end of the scan and for the row count together. With a filter exactly one row is
  // expected, without one all three, so a filter passed here must match a single record of SetUp.
  // A failed ASSERT leaves only this helper, and the calling test goes on.
  void Bind(const char* filter = nullptr) {
    CComVariant none;
    CComVariant text(filter);
    ASSERT_EQ(view_->SetFolder(CComBSTR(folder_.path().c_str()), 0, filter ? text : none), S_OK);
    ASSERT_TRUE(WaitUntil([&] { return !Control()->IsScanning() && List()->GetItemCount() == (filter ? 1 : 3); }));
  }

  // Takes the position among the visible columns, not the record column number, and returns the
  // texts in the order the rows are shown, so it also checks sorting.
  std::vector<std::string> Column(int column) {
    std::vector<std::string> texts;
    for (int row = 0; row < List()->GetItemCount(); ++row) texts.push_back(List()->GetItemText(row, column).ToStdString());
    return texts;
  }

  // Names the record by its full path and the column by its record number, so the answer does not
  // depend on sorting or on the place of the column.
  std::string Value(const std::string& file, ULONG column) {
    CComVariant item(CComBSTR((folder_.path() / file).c_str()));
    CComVariant value;
    EXPECT_EQ(view_->GetValue(item, column, &value), S_OK);
    return Text(value);
  }

  // Declared first and so destroyed last, after the view pointer and the host whose control works
  // on its files.
  TempFolder folder_{"file_list_view"};
  wxFrame* frame_ = nullptr;
  kelo::ui::CViewControlHost host_;
  CComPtr<IGuiFileListView> view_;
};

TEST_F(FileListView, BindingListsTheRecordsColouredByRelease) {
  CComVariant none;
  // A second argument of 2 is refused, while Bind passes 0 for the same folder and succeeds.
  EXPECT_EQ(view_->SetFolder(CComBSTR(folder_.path().c_str()), 2, none), E_FAIL);
  Bind();
  ASSERT_EQ(view_->Sort(10), S_OK);  // the cycle counter sorts as numbers
  Settle();
  // Translates record column 10 by its key into the position the window uses. The position is
  // needed for the header, the cell texts and the images below.
  const int cycle = Control()->reader()->GetColumns()->GetVisibleIndex(GetColumnKey(10));
  ASSERT_GE(cycle, 0);
  EXPECT_EQ(Column(cycle), (std::vector<std::string>{"9", "10", "100"}));
  EXPECT_EQ(List()->header()[cycle].image, 0);
  // The heading shows the image of its state from the header images.
  const auto column_image = [&](int column) {
    wxListItem item;
    item.SetMask(wxLIST_MASK_IMAGE);
    List()->GetColumn(column, item);
    return item.GetImage();
  };
  ASSERT_NE(List()->GetImageList(wxIMAGE_LIST_SMALL), nullptr);
  EXPECT_EQ(List()->GetImageList(wxIMAGE_LIST_SMALL)->GetImageCount(), 3);
  EXPECT_EQ(column_image(cycle), 0);
  // Any column other than the sorted one will do as the unsorted example: the first, or the second
  // if the counter itself is first. Image 0 stands for ascending, 1 for unsorted and 2 for
  // descending.
  EXPECT_EQ(column_image(cycle == 0 ? 1 : 0), 1);
  // The rows are in ascending order here, so 0, 1 and 2 are the records a, b and c with the
  // counters 9, 10 and 100.
  EXPECT_EQ(Control()->reader()->GetList()->GetColorAt(0), 1);  // released and passed
  EXPECT_EQ(Control()->reader()->GetList()->GetColorAt(1), 2);  // released, not passed
  EXPECT_EQ(Control()->reader()->GetList()->GetColorAt(2), 0);
  ASSERT_TRUE(Screenshot(frame_, "file-list-view-coloured"));
  // Sorting by the same column again steps on: the first call gave ascending, this one gives
  // descending, and the third takes the sorting away, which brings back heading image 1.
  ASSERT_EQ(view_->Sort(10), S_OK);
  EXPECT_EQ(Column(cycle), (std::vector<std::string>{"100", "10", "9"}));
  EXPECT_EQ(column_image(cycle), 2);
  ASSERT_EQ(view_->Sort(10), S_OK);
  EXPECT_EQ(List()->header()[cycle].image, 1);
  // Column 12 is refused for sorting, although GetValue below still answers for it.
  EXPECT_EQ(view_->Sort(12), E_FAIL);
  // The scan has ended: the pointer is the list's own.
  wxSetCursorEvent pointer(10, 10);
  // The event has a cursor only if a handler set one, so an untouched event means the control left
  // the pointer alone.
  List()->GetEventHandler()->ProcessEvent(pointer);
  EXPECT_FALSE(pointer.HasCursor());

  EXPECT_EQ(Value("a.vsf", 3), "Steri 1");
  EXPECT_EQ(Value("c.vsf", 12), "");
  CComVariant flag;
  // Column 14 is asked for directly because it comes back as a VARIANT_BOOL, which Text would turn
  // into "<not text>".
  ASSERT_EQ(view_->GetValue(CComVariant(CComBSTR((folder_.path() / "a.vsf").c_str())), 14, &flag), S_OK);
  EXPECT_EQ(flag.vt, VT_BOOL);
  EXPECT_EQ(flag.boolVal, VARIANT_TRUE);
  CComVariant label;
  // An empty item in place of a path asks for the heading of the column.
  ASSERT_EQ(view_->GetValue(CComVariant(), 3, &label), S_OK);
  EXPECT_EQ(Text(label), "Device");
}

// Records filed while the list shows its folder become rows without
// binding it again, also in a folder made later, and a removed one goes.
TEST_F(FileListView, RecordsFiledOrRemovedLaterChangeTheRowsWithoutARefresh) {
  Bind();
  ASSERT_TRUE(testing::WriteSimpleRecord(folder_ / "d.vsf", "Steri 3", "11", 11, Date(2023, 3, 2)));
  EXPECT_TRUE(WaitUntil([&] { return List()->GetItemCount() == 4; })) << List()->GetItemCount();
  // This folder did not exist when the control was bound, so its record can only appear if new
  // subfolders are taken in as well.
  std::filesystem::create_directories(folder_ / "20230303");
  ASSERT_TRUE(testing::WriteSimpleRecord(folder_ / "20230303" / "e.vsf", "Steri 4", "12", 12, Date(2023, 3, 3)));
  EXPECT_TRUE(WaitUntil([&] { return List()->GetItemCount() == 5; })) << List()->GetItemCount();
  std::filesystem::remove(folder_ / "d.vsf");
  EXPECT_TRUE(WaitUntil([&] { return List()->GetItemCount() == 4; })) << List()->GetItemCount();
}

// Record files that do not read are rows of their own, in the failed
// colour and worded in the interface language, and a damaged one written
// again as a record becomes its row.
TEST_F(FileListView, DamagedFilesAreListedAsDamagedUntilTheyRead) {
  // One minute back. Both damaged files get this as access and modification time, so they do not
  // look as if they had just been written.
  const std::time_t settled = std::time(nullptr) - 60;
  ASSERT_TRUE(testing::WriteSimpleRecord(folder_ / "truncated.vsf", "Steri 5", "5", 5, Date(2023, 3, 5)));
  // Half a record still begins like a real one, whereas the second file has nothing of a record in
  // it, so two different ways of failing are covered.
  std::filesystem::resize_file(folder_ / "truncated.vsf", std::filesystem::file_size(folder_ / "truncated.vsf") / 2);
  // The temporary stream closes at the end of this statement. The bytes are therefore on file
  // before utimes sets the time, and no late write renews it.
  std::ofstream(folder_ / "garbage.vsf") << std::string(2048, '\x17');
  for (const char* name : {"truncated.vsf", "garbage.vsf"}) {
    struct timeval times[2] = {{settled, 0}, {settled, 0}};
    ASSERT_EQ(::utimes((folder_ / name).c_str(), times), 0);
  }
  // German, set before binding so that the wording of the damaged rows can be checked below.
  kelo::com::SetInterfaceLanguage(0x0407);
  CComVariant none;
  ASSERT_EQ(view_->SetFolder(CComBSTR(folder_.path().c_str()), 0, none), S_OK);
  // The three good records of SetUp and the two damaged files make five rows.
  ASSERT_TRUE(WaitUntil([&] { return !Control()->IsScanning() && List()->GetItemCount() == 5; }))
      << List()->GetItemCount();
  std::map<std::string, std::string> damaged;  // the texts of each damaged row, by the file they name
  for (int row = 0; row < List()->GetItemCount(); ++row) {
    // Damaged rows are found by their colour class, since their place in the list is not fixed by
    // this test.
    if (Control()->reader()->GetList()->GetColorAt(row) != color_class::kDamaged) continue;
    std::string texts;
    // Joins the cells of the row, so the checks need not know which column holds the file name and
    // which the message.
    for (int column = 0; column < List()->GetColumnCount(); ++column)
      texts += std::string(List()->GetItemText(row, column).ToUTF8()) + "|";
    for (const char* name : {"truncated.vsf", "garbage.vsf"})
      if (texts.find(name) != std::string::npos) damaged[name] = texts;
  }
  ASSERT_EQ(damaged.size(), 2u);
  for (const char* name : {"truncated.vsf", "garbage.vsf"}) {
    ASSERT_EQ(damaged.count(name), 1u) << name;
    // The literal is split because a hex escape takes in as many hex digits as follow: without the
    // break, the d of "digte" would become part of \xA4. The two escaped bytes are the UTF-8 form
    // of the umlaut.
    EXPECT_NE(damaged[name].find("Besch\xC3\xA4" "digte Datei"), std::string::npos) << damaged[name];
  }
  ASSERT_TRUE(Screenshot(frame_, "file-list-view-damaged"));
  // The language is set by a free function, not on the control, so it is put back for what runs
  // later.
  kelo::com::SetInterfaceLanguage(0);

  ASSERT_TRUE(testing::WriteSimpleRecord(folder_ / "truncated.vsf", "Steri 5", "5", 5, Date(2023, 3, 5)));
  // Value expects S_OK at each poll, so GetValue has to answer for this file while it is still
  // listed as damaged too.
  EXPECT_TRUE(WaitUntil([&] { return Value("truncated.vsf", 3) == "Steri 5"; }));
  int still_damaged = 0;
  for (int row = 0; row < List()->GetItemCount(); ++row)
    still_damaged += Control()->reader()->GetList()->GetColorAt(row) == color_class::kDamaged ? 1 : 0;
  // Two damaged rows less the one written again leaves the garbage file.
  EXPECT_EQ(still_damaged, 1);
}

TEST_F(FileListView, FiltersSelectionsAndColours) {
  // The pattern matches a and b, and the date drops a, which is from 1 February. Only b is left,
  // the one row that Bind waits for.
  Bind("devicename = 'Steri%' and STARTDATETIME >= '02.02.2023'");
  CComVariant stored;
  ASSERT_EQ(view_->GetFilter(&stored), S_OK);
  // The stored filter is rewritten: names in any case become bracketed column keys, and the date
  // 02.02.2023 becomes the text 'a20230202000000', year first, so that comparing texts also
  // compares times.
  EXPECT_EQ(Text(stored), "[" + GetColumnKey(3) + "] LIKE 'Steri%' and [" + GetColumnKey(5) + "] >= 'a20230202000000'");
  // A refused filter must leave the former one in force, hence still one row afterwards.
  EXPECT_EQ(view_->SetFilter(CComVariant("x = 'a'; DROP TABLE List")), E_FAIL);
  EXPECT_EQ(List()->GetItemCount(), 1);
  // An empty variant clears the filter. The rows are back when the call returns, so no wait is
  // needed as it is after SetFolder.
  ASSERT_EQ(view_->SetFilter(CComVariant()), S_OK);
  EXPECT_EQ(List()->GetItemCount(), 3);

  CComVariant items;
  // With nothing selected the call fails instead of giving an empty array.
  EXPECT_EQ(view_->GetSelectedItems(&items), E_FAIL);
  ASSERT_EQ(view_->SelectAll(), S_OK);
  ULONG count = 0;
  ASSERT_EQ(view_->GetSelectedCount(&count), S_OK);
  EXPECT_EQ(count, 3u);
  ASSERT_EQ(view_->GetSelectedItems(&items), S_OK);
  ASSERT_EQ(items.vt, VT_ARRAY | VT_VARIANT);
  LONG upper = -1;
  SafeArrayGetUBound(items.parray, 1, &upper);
  // The upper bound is inclusive: 2 stands for the three items 0, 1 and 2.
  EXPECT_EQ(upper, 2);

  SAFEARRAY* one = SafeArrayCreateVector(VT_UI4, 0, 1);
  LONG index = 0;
  // Blue is the high byte here, as in a COLORREF, and not the low one as in web notation.
  ULONG blue = 0xFF0000;
  SafeArrayPutElement(one, &index, &blue);
  CComVariant colours;
  colours.vt = VT_ARRAY | VT_UI4;
  // From here the variant owns the array and frees it with itself, so it must not be destroyed
  // separately.
  colours.parray = one;
  ASSERT_EQ(view_->SetColors(colours), S_OK);
  EXPECT_EQ(Control()->colour(0), 0xFF0000u);
  // Class 1 lies past the single colour given and falls back to the default.
  EXPECT_EQ(Control()->colour(1), CComGuiFileListView::kOtherColour);
  CComVariant wrong;
  // Signed elements are refused, although they are as wide as the unsigned ones.
  wrong.vt = VT_ARRAY | VT_I4;
  wrong.parray = SafeArrayCreateVector(VT_I4, 0, 1);
  EXPECT_EQ(view_->SetColors(wrong), E_FAIL);
}

TEST_F(FileListView, ThePointerIsBusyWhileTheFolderIsScanned) {
  Bind();
  // Another connection holds the cache's write lock, so the scan of a new
  // record waits for it.
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(JoinCachePath(folder_.path().string(), kRecordCacheName).c_str(), &holder), SQLITE_OK);
  // Closes the connection, and with it the lock, even when a failed ASSERT leaves the test early.
  std::unique_ptr<sqlite3, int (*)(sqlite3*)> closer(holder, sqlite3_close);
  // IMMEDIATE takes the write lock at once. A plain BEGIN would put it off until the first write,
  // and the scan could slip through.
  ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  ASSERT_TRUE(testing::WriteSimpleRecord(folder_ / "d.vsf", "Steri 3", "11", 11, Date(2023, 4, 1)));
  CComVariant none;
  ASSERT_EQ(view_->SetFolder(CComBSTR(folder_.path().c_str()), 0, none), S_OK);
  ASSERT_TRUE(Control()->IsScanning());
  wxSetCursorEvent busy(10, 10);
  List()->GetEventHandler()->ProcessEvent(busy);
  EXPECT_TRUE(busy.HasCursor());
  // Checked again after the event: had the scan ended in between, the busy pointer would have
  // proved nothing.
  EXPECT_TRUE(Control()->IsScanning()) << "the lock still holds the scan";
  // Letting go needs no lock of the others, which still read.
  ASSERT_EQ(sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
  ASSERT_TRUE(WaitUntil([&] { return !Control()->IsScanning() && List()->GetItemCount() == 4; }));
  wxSetCursorEvent idle(10, 10);
  List()->GetEventHandler()->ProcessEvent(idle);
  EXPECT_FALSE(idle.HasCursor());
}

TEST_F(FileListView, AnotherFolderReadsItsOwnCache) {
  Bind();
  TempFolder other("file_list_view_other");
  ASSERT_TRUE(testing::WriteSimpleRecord(other / "z.vsf", "Other", "1", 1, Date(2023, 1, 1)));
  CComVariant none;
  ASSERT_EQ(view_->SetFolder(CComBSTR(other.path().c_str()), 0, none), S_OK);
  // The count has to fall from three to one, so rows left over from the first folder would keep
  // this waiting.
  ASSERT_TRUE(WaitUntil([&] { return !Control()->IsScanning() && List()->GetItemCount() == 1; }));
  EXPECT_EQ(Control()->reader()->GetList()->GetFile(0), (other / "z.vsf").string());
  // The window goes while nothing waits for the scan.
  host_.Destroy();
  // Gives events still pending for the destroyed window their turn inside this test. TearDown then
  // calls Destroy on the host a second time.
  Settle();
}

}  // namespace
}  // namespace kelo::views::file_list

namespace kelo::views::file_list {
namespace {

// A stream in memory, read from its start again.
CComPtr<IStream> MemoryStream() {
  CComPtr<IStream> stream;
  // With no memory handed in, the stream allocates its own, and TRUE makes it free that memory on
  // the last release.
  EXPECT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &stream), S_OK);
  return stream;
}
// Writing leaves the position at the end, so a Load or Read without this step would find no data.
void Rewind(IStream* stream) {
  LARGE_INTEGER start{};
  ASSERT_EQ(stream->Seek(start, STREAM_SEEK_SET, nullptr), S_OK);
}

TEST_F(FileListView, TheExtentAndTheStockPropertiesAreKeptInAStream) {
  CComPtr<IPersistStreamInit> persist = host_.Query<IPersistStreamInit>();
  ASSERT_TRUE(persist);
  CLSID clsid{};
  ASSERT_EQ(persist->GetClassID(&clsid), S_OK);
  EXPECT_EQ(clsid, kelo::views::CLSID_ComGuiFileListView);
  // S_FALSE means unchanged, and it is a success code as well, so the result is compared by value
  // and not with SUCCEEDED.
  EXPECT_EQ(persist->IsDirty(), S_FALSE);
  ASSERT_EQ(view_->put_Mode(7), S_OK);
  ASSERT_EQ(view_->put_TabStop(VARIANT_FALSE), S_OK);
  ASSERT_EQ(view_->put_BorderVisible(VARIANT_FALSE), S_OK);
  EXPECT_EQ(persist->IsDirty(), S_OK);
  CComPtr<IStream> stream = MemoryStream();
  // TRUE clears the changed mark along with saving, which the next line checks.
  ASSERT_EQ(persist->Save(stream, TRUE), S_OK);
  EXPECT_EQ(persist->IsDirty(), S_FALSE);
  ULARGE_INTEGER size_max{};
  ASSERT_EQ(persist->GetSizeMax(&size_max), S_OK);
  STATSTG stat{};
  ASSERT_EQ(stream->Stat(&stat, STATFLAG_NONAME), S_OK);
  // The announced size must be exact and not just an upper limit, because the buffers at the end
  // are sized by it.
  EXPECT_EQ(stat.cbSize.QuadPart, size_max.QuadPart);

  kelo::ui::CViewControlHost second;
  ASSERT_EQ(second.Create(kelo::views::CLSID_ComGuiFileListView, frame_, 4712), S_OK);
  CComPtr<IPersistStreamInit> loaded = second.Query<IPersistStreamInit>();
  CComPtr<IGuiFileListView> other = second.Query<IGuiFileListView>();
  ASSERT_TRUE(loaded && other);
  const wxSize saved = host_.GetWindow()->GetSize();
  const wxSize small(100, 50);
  // If both windows had the same size, the check after loading could not tell whether the extent
  // was applied.
  ASSERT_NE(saved, small);
  second.GetWindow()->SetSize(small);
  // A stream cut short changes nothing.
  CComPtr<IStream> short_stream = MemoryStream();
  // Five bytes end before the data is complete. The size and the mode checked next show that Load
  // applies nothing until it has read everything it needs.
  ASSERT_EQ(short_stream->Write("\x01\x00\x00\x00\x10", 5, nullptr), S_OK);
  Rewind(short_stream);
  EXPECT_EQ(loaded->Load(short_stream), E_FAIL);
  EXPECT_EQ(second.GetWindow()->GetSize(), small);
  // Starts from a value neither control holds, so a getter that writes nothing would be noticed.
  ULONG mode = 9;
  ASSERT_EQ(other->get_Mode(&mode), S_OK);
  EXPECT_EQ(mode, 0u);

  Rewind(stream);
  ASSERT_EQ(loaded->Load(stream), S_OK);
  // The window takes the extent the stream brought.
  EXPECT_EQ(second.GetWindow()->GetSize(), saved);
  ASSERT_EQ(other->get_Mode(&mode), S_OK);
  EXPECT_EQ(mode, 7u);
  VARIANT_BOOL flag = VARIANT_TRUE;
  ASSERT_EQ(other->get_TabStop(&flag), S_OK);
  EXPECT_EQ(flag, VARIANT_FALSE);
  ASSERT_EQ(other->get_BorderVisible(&flag), S_OK);
  EXPECT_EQ(flag, VARIANT_FALSE);
  // Enabled was never changed, so it comes back true, while the flag still holds false from the
  // call before.
  ASSERT_EQ(other->get_Enabled(&flag), S_OK);
  EXPECT_EQ(flag, VARIANT_TRUE);
  // The extent read back is the first control's: both write the same stream
  // once the second has no window to measure.
  second.Destroy();
  CComPtr<IStream> again = MemoryStream();
  ASSERT_EQ(loaded->Save(again, FALSE), S_OK);
  Rewind(stream);
  Rewind(again);
  // Both buffers take the size announced by the first control, so the comparison covers its whole
  // stream.
  std::vector<char> first_bytes(size_max.QuadPart), second_bytes(size_max.QuadPart);
  ASSERT_EQ(stream->Read(first_bytes.data(), first_bytes.size(), nullptr), S_OK);
  ASSERT_EQ(again->Read(second_bytes.data(), second_bytes.size(), nullptr), S_OK);
  EXPECT_EQ(first_bytes, second_bytes);
  EXPECT_EQ(persist->Load(nullptr), E_POINTER);
}

}  // namespace
}  // namespace kelo::views::file_list
