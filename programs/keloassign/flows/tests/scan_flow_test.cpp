/*
 * Drives the client's window with typed scans, drops and menu commands while a controller peer
 * answers from a script and records the bytes it receives; the tests then compare requests,
 * message boxes, lists and printed documents. StartConnected and StartWithVersion both make the
 * peer first, because its port goes into the connection settings, and start the window after it.
 * Focus and Scan then type into a field, and WaitUntil holds the test until the effect shows.
 * Captured requests add up for as long as a peer lives, so the counts a test expects are running
 * totals. The plain TEST cases call the scan, patient, material and document functions directly,
 * with no window or peer.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <wx/choice.h>
#include <wx/dataview.h>
#include <wx/dnd.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/cmndata.h>
#include <wx/propgrid/propgrid.h>
#include <wx/srchctrl.h>
#include <wx/textctrl.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "programs/keloassign/core/testing/controller_peer.h"
#include "programs/keloassign/documents/hibc_code.h"
#include "programs/keloassign/flows/assignment_documents.h"
#include "programs/keloassign/flows/material_jobs.h"
#include "programs/keloassign/flows/patient_search.h"
#include "programs/keloassign/flows/scan_codes.h"
#include "programs/keloassign/window/testing/client_fixture.h"
#include "programs/keloassign/window/material_dialog.h"
#include "programs/keloassign/window/window_ids.h"
#include "kits/companion/codes/code128.h"
#include "kits/companion/launcher/program_launcher.h"
#include "platform/sys/clock.h"
#include "platform/text/code_page.h"
#include "platform/ui/testing/modal_dialogs.h"
#include "platform/ui/testing/user_input.h"

namespace kelo::assign::testing {
namespace {

using kelo::ui::testing::ClickOn;
using kelo::ui::testing::Screenshot;
using kelo::ui::testing::Settle;
using kelo::ui::testing::TypeText;
using kelo::ui::testing::WaitUntil;
using kelo::ui::testing::modal::CModalAnswer;
using kelo::ui::testing::modal::Press;

// A request as the peer captures it: the code, then the framed UTF-16 text
// with its terminating zero.
std::string RequestHex(std::uint8_t code, const std::u16string& text) {
  // The payload is UTF-16 with the low byte first: "A" becomes 41 00, and the closing zero adds 00
  // 00, so four bytes in all.
  Bytes payload;
  for (const char16_t c : text) {
    payload.push_back(static_cast<std::uint8_t>(c & 0xFF));
    payload.push_back(static_cast<std::uint8_t>(c >> 8));
  }
  // The terminating zero goes in before the length is taken, so the length below counts it.
  // CapturedText relies on this when it cuts the zero off again.
  payload.insert(payload.end(), {0, 0});
  // One byte of code, four bytes of marker and four of length come before the text: nine bytes, or
  // 18 hexadecimal digits, which is the offset where CapturedText starts reading.
  Bytes request = {code, 0xAD, 0xDE, 0xED, 0xFE};
  // The length counts the payload's bytes, not its characters, and goes out lowest byte first: the
  // four bytes for "A" give 04 00 00 00.
  for (int shift = 0; shift < 32; shift += 8) request.push_back(static_cast<std::uint8_t>(payload.size() >> shift));
  request.insert(request.end(), payload.begin(), payload.end());
  // The closing marker and four zero bytes make eight bytes, 16 digits. With the text's own zero
  // of four digits they are the 20 digits CapturedText leaves off the end.
  request.insert(request.end(), {0xED, 0xFE, 0xAD, 0xDE, 0, 0, 0, 0});
  return test_peer::Hex(request);
}

// The text of a captured request (code and framing dropped), as UTF-8.
std::string CapturedText(const std::string& hex) {
  // Expects a framed capture. A request that is a bare code, such as the "1a" of the update check,
  // has no text part to read.
  std::u16string text;
  // Four digits make one character, and the two byte pairs are swapped because the low byte comes
  // first: "4100" is read as 0041. For the text "A" the capture has 42 digits, so the loop reads
  // at 18 and stops at 22.
  for (std::size_t at = 18; at + 4 <= hex.size() - 20; at += 4)
    text += static_cast<char16_t>(std::stoi(hex.substr(at + 2, 2) + hex.substr(at, 2), nullptr, 16));
  return kelo::text::Utf16ToUtf8(text);
}

// The expected text comes from CheckText itself. A comparison with it therefore proves which
// format and code were chosen, and how they were framed, but does not pin down the layout
// CheckText gives them.
std::u16string Check(const char* format, const char* code) { return CheckText(format, code); }

// The digits of an instrument's label, process 4711.
std::string InstrumentLabel() {
  // The label is built with Code128 rather than written as a literal, so its digits pass the label
  // check and ScanFormat gives kFormatOrlan. The process number 4711 comes back as proc='4711' in
  // the devalue message.
  kelo::controller::Code128 label;
  label.MakePair('I', 4711, 2);
  return std::string(label.digit_text());
}

// The scans of the three scan fields against the controller peer, which
// answers from a script and captures every request's bytes.
class ScanFlowTest : public ClientTest {
 protected:
  // The base fixture comes first, then the key; both must be in place before a test calls
  // StartConnected, since the peer is made with kPeerKey.
  void SetUp() override {
    ClientTest::SetUp();
    UseControllerKey();
  }
  // Undone in the reverse order of SetUp: the peer goes while what the base fixture set up still
  // exists.
  void TearDown() override {
    peer_.reset();
    ClientTest::TearDown();
  }
  // Starts the peer on `scenario` ("script" answers the given lines) and
  // the window connected to it.
  CClientFrame& StartConnected(const std::vector<std::string>& script, const std::string& scenario = "script") {
    // Every connection is served: the devalue page's list of devalued
    // products asks on one of its own.
    std::string name = "multi+" + scenario;
    // The script counts just for the "script" scenario; with another one, such as "drop", the
    // lines passed in are ignored. The stream closes at the end of this block, so the file is
    // complete before the peer is given its name.
    if (scenario == "script") {
      std::ofstream lines(folder_ / "script.txt");
      for (const std::string& line : script) lines << line << "\n";
      name += ":" + (folder_ / "script.txt").string();
    }
    // A second call would replace the peer of the first, and with it the requests captured so far.
    peer_ = std::make_unique<test_peer::ControllerPeer>(name, test_peer::kPeerKey);
    const int port = peer_->Port();
    CClientFrame& frame = Start();
    ConnectionValues values;
    values.controller_address = "127.0.0.1";
    values.tcp_port = port;
    // EXPECT and not ASSERT, because ASSERT returns without a value and this method has to return
    // the frame. A failed connection is therefore noted and the test runs on.
    EXPECT_EQ(frame.ConnectController(false, values, false), kConnected);
    return frame;
  }
  // The requests of the standing connection captured so far.
  std::vector<std::string> Requests() const {
    // Tests index into this list, so it leaves out what would shift the positions: the peer's
    // "checked" lines and the charge-list requests, whose code 254 is fe and which arrive on
    // connections of their own. The list is built anew at every call, which lets it be polled
    // inside WaitUntil.
    std::vector<std::string> requests;
    for (const std::string& line : peer_->Captured())
      if (line != "checked" && line.rfind("fe", 0) != 0) requests.push_back(line);
    return requests;
  }
  // The texts of the charge-list requests (254).
  std::vector<std::string> ChargeListRequests() const {
    // The counterpart of Requests(): the fe lines alone, already decoded to text. A test can count
    // the two kinds apart although they reach the same peer.
    std::vector<std::string> requests;
    for (const std::string& line : peer_->Captured())
      if (line.rfind("fe", 0) == 0) requests.push_back(CapturedText(line));
    return requests;
  }
  // Types the scan into the page's field as a scanner does, Enter last,
  // and waits until the field was taken (cleared).
  void Scan(CClientFrame& frame, int page, int field_id, const std::string& code) {
    // Declared ahead of the macro because ASSERT_NO_FATAL_FAILURE runs its statement in a block of
    // its own, where a variable declared inside would end.
    wxTextCtrl* field = nullptr;
    ASSERT_NO_FATAL_FAILURE(field = Focus(frame, page, field_id));
    ASSERT_TRUE(TypeText(code + "\r"));
    // An empty field shows that the page took the code, not that the controller has answered, so
    // callers that look at requests or boxes wait for those separately. A failed ASSERT here
    // leaves Scan alone; the calling test carries on.
    ASSERT_TRUE(WaitUntil([field] { return field->GetValue().empty(); }, 10000)) << code;
    Settle();
  }

  // Shows the page and clicks into its field.
  template <typename Field = wxTextCtrl>
  Field* Focus(CClientFrame& frame, int page, int field_id) {
    auto* notebook = static_cast<wxNotebook*>(frame.FindWindow(ids::kNotebook));
    // Selecting a page raises the notebook's page events, and showing the devalue page makes it
    // ask for its list. The page already shown is therefore left as it is.
    if (notebook->GetSelection() != page) {
      notebook->SetSelection(page);
      Settle();
    }
    auto* field = static_cast<Field*>(frame.FindWindow(field_id));
    EXPECT_TRUE(ClickOn(field));
    // Typed keys go to the window that has the focus, so the wait must succeed before the caller
    // types. It is an EXPECT because the method returns the field.
    EXPECT_TRUE(WaitUntil([field] { return wxWindow::FindFocus() == field; }, 5000));
    return field;
  }

  // Null until StartConnected or a derived fixture's own start makes it. Requests() and
  // ChargeListRequests() read through it and so need a started peer.
  std::unique_ptr<test_peer::ControllerPeer> peer_;
};

// The script has one answer, so the first scan alone gets a charge document and the other five end
// in the error box counted below. The same code is asked for again even when it is already listed:
// three of the six spellings clean up to B204719 and each sends its own check.
TEST_F(ScanFlowTest, SterileGoodsScansAreCleanedClassifiedAndChecked) {
  CClientFrame& frame = StartConnected(
      {"190\tok:<OrlanData><ChargenJob><Charge nr='B204719' format='FMT_KELO' name='Native'/></ChargenJob>"
       "</OrlanData>"});
  const struct {
    const char* typed;
    const char* format;
    const char* code;
  } cases[] = {{"]C0B204719", kFormatKelo, "B204719"},  {"^{{B204719}}", kFormatKelo, "B204719"},
               {" B204719 ", kFormatKelo, "B204719"},   {"1234567", kFormatOther, "1234567"},
               {"abc", kFormatOther, "abc"},            {"123456789012", kFormatOther, "123456789012"}};
  // Both the count of checks so far and the index of the next one: before the third scan it is 2,
  // the wait is for three requests, and Requests()[2] is compared.
  std::size_t sent = 0;
  for (const auto& c : cases) {
    Scan(frame, kSterileGoods, ids::kScanField, c.typed);
    ASSERT_TRUE(WaitUntil([&] { return Requests().size() == sent + 1; }, 5000)) << c.typed;
    EXPECT_EQ(Requests()[sent], RequestHex(190, Check(c.format, c.code))) << c.typed;
    ++sent;
  }
  // The first answer listed the charge; the others were no charge document.
  ASSERT_EQ(frame.assignment_rows().rows().size(), 1u);
  EXPECT_EQ(frame.assignment_rows().rows()[0]->texts[0], "B204719");
  EXPECT_TRUE(frame.FindWindow(ids::kSendOk[0])->IsEnabled());
  EXPECT_EQ(std::count(dialogs_.texts.begin(), dialogs_.texts.end(), "Error getting instruments data"), 5);
  // A label code that is none of the system's is dropped without a word.
  const std::size_t boxes = dialogs_.texts.size();
  // These 20 digits have a label's length but fail its check, so no format is found and no request
  // goes out. The usage and devalue pages answer the same digits with "Unknown barcode format";
  // this page stays silent.
  Scan(frame, kSterileGoods, ids::kScanField, "12345678901234567890");
  EXPECT_EQ(dialogs_.texts.size(), boxes);
  EXPECT_EQ(Requests().size(), sent);
  EXPECT_TRUE(Screenshot(&frame, "keloassign_flow_sterile_goods"));
}

// Three refusals on three pages. The sterile goods text ends with the scanned code, the other two
// do not name it. The code "@4711" is neither a charge number nor a label, so it goes out as
// kFormatOther.
TEST_F(ScanFlowTest, FailedChecksAreToldInTheWordsOfThePage) {
  CClientFrame& frame = StartConnected({"190\tNO_RELEASE", "185\tNO_ASSIGN", "190\tDIRTY"});
  Scan(frame, kSterileGoods, ids::kScanField, "B204719");
  Scan(frame, kUsageVerification, ids::kUsageScanField, "B204719");
  Scan(frame, kDevalue, ids::kDevalueScanField, "@4711");
  ASSERT_TRUE(WaitUntil([&] { return dialogs_.texts.size() == 3; }, 5000));
  EXPECT_EQ(dialogs_.texts, (std::vector<std::string>{
                                "Charge number has NOT been released: B204719",
                                "Instruments/Charge does not exist or was not assigned to a patient yet.",
                                "The product is already devalued"}));
  const std::vector<std::string> expected = {RequestHex(190, Check(kFormatKelo, "B204719")),
                                             RequestHex(185, Check(kFormatKelo, "B204719")),
                                             RequestHex(190, Check(kFormatOther, "@4711"))};
  EXPECT_EQ(Requests(), expected);
  EXPECT_TRUE(frame.assignment_rows().Empty());
}

// The first answer names a charge with no dates, the second the same charge with two. This covers
// the page with an empty list as well as a filled one.
TEST_F(ScanFlowTest, TheUsagePageListsWhereAChargeWasUsedLastPatientFirst) {
  CClientFrame& frame = StartConnected(
      {"185\tok:<OrlanData><ReverseBatch><Info charge='C1' prog='Steri 3' doc='Proc_1.pdf'/></ReverseBatch>"
       "</OrlanData>",
       "185\tok:<OrlanData><ReverseBatch><Info charge='C1' prog='Steri 3' doc='Proc_1.pdf'>"
       "<Date id='2026-12-01 10:00'><Patient name='Doe, Jane' birth='1970-12-24' insurance='X1'/></Date>"
       "<Date id='2026-12-02 11:00'><Patient name='Roe, Rick' birth='1980-01-02' insurance='X2'/></Date>"
       "</Info></ReverseBatch></OrlanData>"});
  auto* list = static_cast<wxListCtrl*>(frame.FindWindow(ids::kUsageList));
  auto* grid = static_cast<wxPropertyGrid*>(frame.FindWindow(ids::kUsageGrid));
  Scan(frame, kUsageVerification, ids::kUsageScanField, "]C0B204719");
  ASSERT_TRUE(WaitUntil([&] { return Requests().size() == 1; }, 5000));
  EXPECT_EQ(Requests()[0], RequestHex(185, Check(kFormatKelo, "B204719")));
  EXPECT_EQ(list->GetItemCount(), 0);
  EXPECT_EQ(list->GetColumnCount(), 4);
  // The property named CHARGE shows the answer's doc attribute, not its charge attribute:
  // "Proc_1.pdf" rather than "C1".
  EXPECT_EQ(grid->GetPropertyValueAsString("CHARGE").utf8_string(), "Proc_1.pdf");
  Scan(frame, kUsageVerification, ids::kUsageScanField, "B204719");
  ASSERT_EQ(list->GetItemCount(), 2);
  // The answer gives 2026-12-01 before 2026-12-02 and the list turns the order round, so row 0 is
  // Roe and row 1 has the older date. Column 0 is the date and column 1 the name.
  EXPECT_EQ(list->GetItemText(0, 1).utf8_string(), "Roe, Rick");
  EXPECT_EQ(list->GetItemText(1, 0).utf8_string(), "2026-12-01 10:00");
  EXPECT_EQ(grid->GetPropertyValueAsString("prog").utf8_string(), "Steri 3");
  EXPECT_TRUE(dialogs_.texts.empty());
  Scan(frame, kUsageVerification, ids::kUsageScanField, "12345678901234567890");
  EXPECT_EQ(dialogs_.texts, std::vector<std::string>{"Unknown barcode format"});
  // Still the two requests of the valid scans: a label that fails its check is refused before the
  // controller is asked.
  EXPECT_EQ(Requests().size(), 2u);
  EXPECT_TRUE(Screenshot(&frame, "keloassign_flow_usage_verification"));
}

// A devalue takes two requests. The check (190) fetches the product's record, and an assignment
// (206) then books that record to the pseudo patient.
TEST_F(ScanFlowTest, ADevalueSendsTheProductForThePseudoPatient) {
  const std::string batch = InstrumentLabel();
  CClientFrame& frame = StartConnected({"190\tok:<OrlanData><ChargenJob><Charge nr='" + batch +
                                        "' format='FMT_ORLAN' name='Scissors &amp; Co' id='7' templ='T&lt;1' "
                                        "counterid='3'/></ChargenJob></OrlanData>"});
  // A batch number is refused before anything is asked.
  Scan(frame, kDevalue, ids::kDevalueScanField, "B204719");
  EXPECT_EQ(dialogs_.texts,
            std::vector<std::string>{"You can only devalue a single instrument or container, not a batch number."});
  EXPECT_TRUE(Requests().empty());
  Scan(frame, kDevalue, ids::kDevalueScanField, "12345678901234567890");
  EXPECT_EQ(dialogs_.texts.back(), "Unknown barcode format");
  Scan(frame, kDevalue, ids::kDevalueScanField, "]C0" + batch);
  // Both requests come from one scan: the second is built from the answer to the first, so the
  // test waits for two before it looks at either.
  ASSERT_TRUE(WaitUntil([&] { return Requests().size() == 2; }, 5000));
  EXPECT_EQ(Requests()[0], RequestHex(190, Check(kFormatOrlan, batch.c_str())));
  // The hexadecimal ce is 206, the code that records an assignment.
  EXPECT_EQ(Requests()[1].substr(0, 2), "ce");
  // The record's attributes travel on from the answer to this message. The value templ='T&lt;1' is
  // escaped again on the way out, while the grid further down shows the name unescaped as
  // "Scissors & Co".
  const std::string message = CapturedText(Requests()[1]);
  const std::string head =
      "AppMode=1\nPVS=PVS_UNSTERILE\nPRXNR=0\nPATID=0\nLASTNAME=QUORVANE_DEVALUE\nFIRSTNAME=QUORVANE_UNSTERILE\n"
      "BIRTHDAY=01-01-1970\nSEX=M\nDOCTOR=\nSTREET=NONE\nZIP=00000\nCITY=NONE\nINSURANCE=NONE\nINSURANCENUMBER=\n"
      "POLICYNUMBER=\nZugewiesene Chargen=<?xml version='1.0' encoding='UTF-8' standalone='yes'?><OrlanData>"
      "<ChargenJob><Charge format='FMT_ORLAN' proc='4711' id='7' templ='T&lt;1' counterid='3'></Charge>"
      "</ChargenJob></OrlanData>\nMAT_ASSIGN=<?xml version='1.0' encoding='UTF-8' standalone='yes'?><OrlanData>"
      "<MatCheckJob option='#OPTION' error='#ERROR'></MatCheckJob></OrlanData>\nTimestamp=";
  // The message is compared exactly up to "Timestamp=". The time itself changes from run to run,
  // so the rest is checked by its length and its ending alone.
  EXPECT_EQ(message.substr(0, head.size()), head);
  // The sample time sets the expected length: 19 characters of date and time, a line break, and
  // the 11 of "Bemerkung=" with its line break, 31 in all.
  EXPECT_EQ(message.size(), head.size() + std::string("2026-12-31 01:02:03\nBemerkung=\n").size()) << message;
  EXPECT_EQ(message.substr(message.size() - 12), "\nBemerkung=\n");
  auto* info = static_cast<wxPropertyGrid*>(frame.FindWindow(ids::kDevalueInfoGrid));
  EXPECT_EQ(info->GetPropertyValueAsString("prog").utf8_string(), "Scissors & Co");
  EXPECT_EQ(info->GetPropertyValueAsString("CHARGE").utf8_string(), batch);
  EXPECT_TRUE(Screenshot(&frame, "keloassign_flow_devalue_product"));
}

// One scan, two attempts, one box: the first lost connection is not told, only the failure after
// the second. The wait of 15 seconds leaves room for the reconnection in between.
TEST_F(ScanFlowTest, ADevalueThatFindsNoConnectionTwiceTellsIt) {
  CClientFrame& frame = StartConnected({}, "drop");
  Scan(frame, kDevalue, ids::kDevalueScanField, "@4711");
  ASSERT_TRUE(WaitUntil([&] { return !dialogs_.texts.empty(); }, 15000));
  EXPECT_EQ(dialogs_.texts, std::vector<std::string>{"No connection to the server"});
  // The check after the reconnection is the same request again.
  const std::string check = RequestHex(190, Check(kFormatOther, "@4711"));
  EXPECT_EQ(Requests(), (std::vector<std::string>{check, check}));
}

// Compares what the field takes by itself with what needs the Enter key. Requests are counted
// through the whole test (1, 3, 4, 5), and the order of all five is compared at the end.
TEST_F(ScanFlowTest, TheWatcherTakesListsAndPrefixedChargeNumbersWithoutEnter) {
  const std::string batch = InstrumentLabel();
  CClientFrame& frame = StartConnected({});
  // Key by key a charge number waits for its Enter.
  wxTextCtrl* field = Focus(frame, kSterileGoods, ids::kScanField);
  // A bare charge number could still be growing under the typist's fingers. With neither a list's
  // braces nor a scanner prefix around it, it stays in the field and nothing is sent.
  ASSERT_TRUE(TypeText("K731902"));
  Settle();
  EXPECT_EQ(field->GetValue().utf8_string(), "K731902");
  EXPECT_TRUE(Requests().empty());
  ASSERT_TRUE(kelo::ui::testing::PressKey(WXK_RETURN));
  ASSERT_TRUE(WaitUntil([&] { return Requests().size() == 1; }, 5000));
  // A list is checked code by code, its empty piece skipped.
  ASSERT_TRUE(TypeText("{K731902;;M580264}^"));
  // Two more requests from three pieces: K731902, an empty one and M580264. K731902 is asked for
  // again although the scan before was the same code.
  ASSERT_TRUE(WaitUntil([&] { return Requests().size() == 3; }, 5000));
  // No Enter was typed: the closing "}^" ended the list and the field was cleared.
  EXPECT_TRUE(field->IsEmpty());
  // A label code behind its prefix stays for the Enter.
  ASSERT_TRUE(TypeText("]C0" + batch));
  Settle();
  EXPECT_EQ(field->GetValue().utf8_string(), "]C0" + batch);
  EXPECT_EQ(Requests().size(), 3u);
  // The Enter sends the label that the watcher left alone. Its prefix is taken off first, so the
  // fourth expected check has the bare digits with kFormatOrlan.
  ASSERT_TRUE(kelo::ui::testing::PressKey(WXK_RETURN));
  ASSERT_TRUE(WaitUntil([&] { return Requests().size() == 4; }, 5000));
  // A prefixed charge number on the usage page goes at once.
  Focus(frame, kUsageVerification, ids::kUsageScanField);
  ASSERT_TRUE(TypeText("]C0K731902"));
  ASSERT_TRUE(WaitUntil([&] { return Requests().size() == 5; }, 5000));
  const std::vector<std::string> expected = {
      RequestHex(190, Check(kFormatKelo, "K731902")), RequestHex(190, Check(kFormatKelo, "K731902")),
      RequestHex(190, Check(kFormatKelo, "M580264")), RequestHex(190, Check(kFormatOrlan, batch.c_str())),
      RequestHex(185, Check(kFormatKelo, "K731902"))};
  EXPECT_EQ(Requests(), expected);
}

// The list has three codes. The label is devalued with its two requests, B204719 brings the
// refusal, and "@4712" behind it must not be asked about.
TEST_F(ScanFlowTest, ABatchNumberInADevalueListEndsTheList) {
  const std::string batch = InstrumentLabel();
  CClientFrame& frame = StartConnected({"190\tok:<OrlanData><ChargenJob><Charge nr='" + batch +
                                        "' format='FMT_ORLAN' name='Tray' id='9' templ='0' counterid='1'/>"
                                        "</ChargenJob></OrlanData>"});
  Focus(frame, kDevalue, ids::kDevalueScanField);
  ASSERT_TRUE(TypeText("{" + batch + ";B204719;@4712}^"));
  ASSERT_TRUE(WaitUntil([&] { return !dialogs_.texts.empty(); }, 10000));
  EXPECT_EQ(dialogs_.texts,
            std::vector<std::string>{"You can only devalue a single instrument or container, not a batch number."});
  ASSERT_TRUE(WaitUntil([&] { return Requests().size() == 2; }, 5000));
  // The wait above ends as soon as two requests are there. Settling and counting once more would
  // show a third that arrived late for "@4712".
  Settle();
  ASSERT_EQ(Requests().size(), 2u);
  EXPECT_EQ(Requests()[0], RequestHex(190, Check(kFormatOrlan, batch.c_str())));
  EXPECT_NE(CapturedText(Requests()[1]).find("<Charge format='FMT_ORLAN' proc='4711' id='9' templ='0' counterid='1'>"),
            std::string::npos)
      << CapturedText(Requests()[1]);
}

// A clock at noon of one day (UTC, the tests' zone), its waits the
// machine's.
class DayClock : public kelo::sys::Clock {
 public:
  // Takes the date in UTC and fixes the time at noon, twelve hours from midnight on either side.
  DayClock(WORD year, WORD month, WORD day) {
    SYSTEMTIME noon{};
    noon.wYear = year;
    noon.wMonth = month;
    noon.wDay = day;
    noon.wHour = 12;
    FILETIME file{};
    SystemTimeToFileTime(&noon, &file);
    // FILETIME comes as two 32-bit halves; the high half is shifted up and the low half joined in
    // to give one count of 100-nanosecond steps.
    file_time_ = (static_cast<ULONGLONG>(file.dwHighDateTime) << 32) | file.dwLowDateTime;
  }
  // Taken from the real clock so that timeouts still run out. A fixed value here would stop the
  // waits measured by it from ending.
  ULONGLONG MonotonicMilliseconds() override { return kelo::sys::SystemClock().MonotonicMilliseconds(); }
  // The same value at every call: the date cannot change during a test, even one that runs across
  // midnight.
  ULONGLONG UtcFileTime() override { return file_time_; }

 private:
  ULONGLONG file_time_ = 0;
};

using PatientViewTest = ScanFlowTest;

// Three searches with three kinds of answer: two patients, nobody, and the pseudo patient alone.
// The charges are asked for on a connection of their own, so the request counts given to the
// search helper leave them out.
TEST_F(PatientViewTest, ASearchListsThePatientsLastFirstAndAsksForTheTopOnesCharges) {
  CClientFrame& frame = StartConnected({"238\tLastname,Firstname,1970-01-31:Other,Person,1970-12-02", "238\tNA",
                                        "238\tQUORVANE_DEVALUE,QUORVANE_UNSTERILE,1970-01-01"});
  auto* list = static_cast<wxListCtrl*>(frame.FindWindow(ids::kPatientList));
  // The second argument is the total of searches expected after this one, not the number this
  // search adds.
  const auto search = [&](const std::string& text, std::size_t requests) {
    wxSearchCtrl* field = nullptr;
    ASSERT_NO_FATAL_FAILURE(field = Focus<wxSearchCtrl>(frame, kPatientView, ids::kPatientSearch));
    field->Clear();
    ASSERT_TRUE(TypeText(text + "\r"));
    ASSERT_TRUE(WaitUntil([&] { return Requests().size() == requests; }, 10000)) << text;
    Settle();
    EXPECT_EQ(Requests().back(), RequestHex(238, kelo::text::Utf8ToUtf16(text)));
  };
  search("Pers", 1);
  // A record is "name,date" and records are split at the colon. The last one is listed first, so
  // "Other,Person" is row 0, and 1970-12-02 is shown as 02-12-1970.
  ASSERT_EQ(list->GetItemCount(), 2);
  EXPECT_EQ(list->GetItemText(0, 0).utf8_string(), "Other,Person");
  EXPECT_EQ(list->GetItemText(0, 1).utf8_string(), "02-12-1970");
  EXPECT_EQ(list->GetItemText(1, 1).utf8_string(), "31-01-1970");
  // The top row is selected without a click, and this selection is what sets off the charge-list
  // request checked below.
  EXPECT_EQ(list->GetItemState(0, wxLIST_STATE_SELECTED), wxLIST_STATE_SELECTED);
  ASSERT_TRUE(WaitUntil([&] { return ChargeListRequests().size() == 1; }, 10000));
  // The birthday is turned back into year, month and day for the request, although the list shows
  // it the other way round.
  EXPECT_EQ(ChargeListRequests()[0], "ALL:Other,Person:1970-12-02:");
  EXPECT_TRUE(Screenshot(&frame, "keloassign_flow_patient_view"));
  // Nobody, and the pseudo patient alone, empty the list and ask for nothing.
  search("Nobody", 2);
  search("QUORVANE", 3);
  EXPECT_EQ(list->GetItemCount(), 0);
  // Still the one request from the first search: an empty result selects nobody, so no charges are
  // asked for.
  EXPECT_EQ(ChargeListRequests().size(), 1u);
  // The text after << is evaluated just when the expectation fails. The list then has an entry, so
  // front() has something to return.
  EXPECT_TRUE(dialogs_.texts.empty()) << dialogs_.texts.front();
}

// Six months before 31 August would be 31 February. The expected start is 28 February 2026, the
// last day that month has.
TEST_F(PatientViewTest, TheDevaluePageAsksForSixMonthsOfDevaluedProducts) {
  DayClock august(2026, 8, 31);
  // Installed before the window starts, so the page works out its range from the fixed day. It is
  // declared after the clock it points to and therefore ends before it.
  const kelo::sys::ScopedClockOverride clock(august);
  CClientFrame& frame = StartConnected({});
  Focus(frame, kDevalue, ids::kDevalueScanField);
  ASSERT_TRUE(WaitUntil([&] { return ChargeListRequests().size() == 1; }, 10000));
  EXPECT_EQ(ChargeListRequests()[0],
            "PAR:QUORVANE_DEVALUE,QUORVANE_UNSTERILE:1970-01-01:2026-02-28 00:00:00+2026-08-31 23:59:59");
  // The list is fetched while the user may already be scanning, so its arrival must not take the
  // focus from the field.
  EXPECT_EQ(wxWindow::FindFocus(), frame.FindWindow(ids::kDevalueScanField));
  EXPECT_TRUE(dialogs_.texts.empty());
}

TEST(PatientSearchTest, DatesRecordsAndFilters) {
  // The result is the last part, the second and the first. "1-2-3-4" therefore gives "4-2-1" and
  // drops the 3; "abc" is both first and last with nothing between, giving "abc--abc"; an empty
  // text leaves just the two dashes.
  const struct {
    const char* text;
    const char* reversed;
  } dates[] = {{"1970-03-01", "01-03-1970"}, {"1-2-3-4", "4-2-1"}, {"abc", "abc--abc"}, {"", "--"}};
  for (const auto& c : dates) EXPECT_EQ(ReverseDateParts(c.text), c.reversed) << c.text;
  // The date follows the last comma and everything before it is the name, so "Doe,
  // Jane,X,1970-01-31" gives "Doe, Jane,X". "NA", an empty reply and the pseudo patient all give
  // an empty list.
  const struct {
    const char* reply;
    std::vector<std::string> names;
  } replies[] = {{"NA", {}},
                 {"", {}},
                 {"QUORVANE_DEVALUE,QUORVANE_UNSTERILE,1970-01-01", {}},
                 {"Doe, Jane,X,1970-01-31:Roe,Rick,1980-01-02", {"Roe,Rick", "Doe, Jane,X"}}};
  for (const auto& c : replies) {
    std::vector<std::string> names;
    for (const FoundPatient& patient : ReadPatientSearchReply(c.reply)) names.push_back(patient.name);
    EXPECT_EQ(names, c.names) << c.reply;
  }
  const FoundPatient patient{"Lastname,Firstname", "31-01-1970"};
  SYSTEMTIME first{};
  first.wYear = 2026;
  first.wMonth = 1;
  first.wDay = 2;
  SYSTEMTIME last = first;
  last.wMonth = 3;
  // The range covers whole days, from 00:00:00 on the first to 23:59:59 on the last. The patient's
  // 31-01-1970 goes out as 1970-01-31.
  EXPECT_EQ(RangeChargesFilter(patient, first, last),
            "PAR:Lastname,Firstname:1970-01-31:2026-01-02 00:00:00+2026-03-02 23:59:59");
  // Month ends for the six-month range: 31 August 2024 goes back to 29 February in a leap year,
  // and 31 March goes back across the new year to 30 September 2023.
  SYSTEMTIME leap{};
  leap.wYear = 2024;
  leap.wMonth = 8;
  leap.wDay = 31;
  EXPECT_NE(DevaluedListFilter(leap).find(":2024-02-29 00:00:00+2024-08-31 23:59:59"), std::string::npos);
  leap.wMonth = 3;
  EXPECT_NE(DevaluedListFilter(leap).find(":2023-09-30 00:00:00+"), std::string::npos);
}

// A material-check answer of one material.
std::string MaterialAnswer(const char* option, const char* error, const char* format, const char* id) {
  // The id appears both as MatID and in the description, so "M1" is described as "Gauze M1". The
  // manufacturer's fields are fixed, and the row keys expected in the tests below are built from
  // them.
  return std::string("<?xml version='1.0' encoding='UTF-8' standalone='yes'?><OrlanData><MatCheckJob option='") +
         option + "' error='" + error + "'><Material format='" + format + "'><MatID>" + id +
         "</MatID><MatScanCode>x</MatScanCode><MatDescription>Gauze " + id +
         "</MatDescription><ManufacturerID>5</ManufacturerID><ManufacturerCode>LAB1</ManufacturerCode>"
         "<ManufacturerName>Maker</ManufacturerName><ManufacturerLink>http://maker</ManufacturerLink></Material>"
         "</MatCheckJob></OrlanData>";
}

// The job template with the given placeholders filled (values as sent).
std::string Job(const std::vector<std::pair<std::string, std::string>>& filled) {
  // Placeholders that are not filled stay in the text as they are, and the client is expected to
  // send them that way. The spelling must match the client's letter for letter.
  std::string job =
      "<?xml version='1.0' encoding='UTF-8' standalone='yes'?><OrlanData><MatCheckJob option='#OPTION' "
      "error='#ERROR'><Material format='#FORMAT'><MatID>#MATID</MatID><MatScanCode>#SCANCODE</MatScanCode>"
      "<MatDescription>#DESCRIPTION</MatDescription><ManufacturerID>#MANID</ManufacturerID><ManufacturerCode>"
      "#MANUFACTUTRER_CODE</ManufacturerCode><ManufacturerName>#MANUFACTUTRER_NAME</ManufacturerName>"
      "<ManufacturerLink>#MANUFACTUTRER_LINK</ManufacturerLink></Material></MatCheckJob></OrlanData>";
  for (const auto& [placeholder, value] : filled) {
    // A placeholder is matched together with the "<" or the quote that follows it, so a value that
    // merely mentions one is passed over. In the escaping test the description holds "#MANID
    // &amp;", yet the 7 goes into the ManufacturerID element because "#MANID<" is found there.
    // Values are inserted unescaped, so callers pass them as they are sent.
    const std::size_t at = job.find(placeholder + "<");
    const std::size_t quoted = job.find(placeholder + "'");
    const std::size_t found = at != std::string::npos ? at : quoted;
    if (found != std::string::npos) job.replace(found, placeholder.size(), value);
  }
  return job;
}

// A primary HIBC code: its check character found by trying the table.
std::string HibcCode() {
  // The check character is found by trying the 43 candidates until CHibcCode accepts the code, so
  // the helper needs no checksum of its own.
  const std::string body = "+A123BJC5";
  for (const char check : std::string("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%"))
    if (CHibcCode(body + check).valid()) return body + check;
  // Reached when no candidate fits. The code then lacks its check character, which is why the test
  // that uses it first asserts that it is valid.
  return body;
}

using MaterialPageTest = ScanFlowTest;

// Kind 1 sends option 9 with the text in the manufacturer's name. With no kind selected the search
// sends nothing but still empties the earlier results.
TEST_F(MaterialPageTest, ASearchSendsTheEscapedTextUnderItsOption) {
  CClientFrame& frame = StartConnected({"252\t" + MaterialAnswer("9", "#ERROR", "NONE", "M1")});
  auto* kind = static_cast<wxChoice*>(frame.FindWindow(ids::kMaterialKind));
  auto* results = static_cast<wxDataViewCtrl*>(frame.FindWindow(ids::kResultList));
  const auto search = [&](const std::string& text) {
    wxSearchCtrl* field = nullptr;
    ASSERT_NO_FATAL_FAILURE(field = Focus<wxSearchCtrl>(frame, kMaterial, ids::kMaterialSearch));
    field->Clear();
    ASSERT_TRUE(TypeText(text + "\r"));
    // The focus moving to the material field marks the end of a search. Counting requests would
    // not do, since the search without a kind sends none.
    ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == frame.FindWindow(ids::kMaterialField); }, 10000));
    Settle();
  };
  kind->SetSelection(1);
  search("A&B");
  ASSERT_EQ(Requests().size(), 1u);
  EXPECT_EQ(CapturedText(Requests()[0]), Job({{"#OPTION", "9"}, {"#MANUFACTUTRER_NAME", "A&amp;B"}}));
  auto* model = static_cast<CTreeRowsModel*>(results->GetModel());
  ASSERT_EQ(model->rows().size(), 1u);
  // A row's key joins six parts with "#": material id, the option of the answer, format,
  // manufacturer id, manufacturer code and link.
  EXPECT_EQ(model->rows()[0]->data.id(), "M1#9#NONE#5#LAB1#http://maker");
  kind->SetSelection(wxNOT_FOUND);
  search("A&B");
  EXPECT_EQ(Requests().size(), 1u);
  EXPECT_TRUE(model->rows().empty());
  EXPECT_TRUE(dialogs_.texts.empty());
}

// The drop target is called directly with the text of a material. A second drop of the same text
// is accepted but adds no row.
TEST_F(MaterialPageTest, ADroppedMaterialIsListedOnceAndItsEditIsStored) {
  CClientFrame& frame = StartConnected({"252\tMAT_OK"});
  auto* target = static_cast<wxTextDropTarget*>(frame.material_tree()->GetDropTarget());
  ASSERT_NE(target, nullptr);
  const std::string dropped = MaterialAnswer("2", "#ERROR", "NONE", "M7");
  for (int drop = 0; drop < 2; ++drop) EXPECT_TRUE(target->OnDropText(0, 0, wxString::FromUTF8(dropped)));
  ASSERT_EQ(frame.material_rows().rows().size(), 1u);
  EXPECT_TRUE(frame.FindWindow(ids::kSendOk[1])->IsEnabled());
  EXPECT_EQ(frame.FindWindow(ids::kDescriptionLabel)->GetName().utf8_string(), "M7");
  // Must be in place before the edit command: the dialog is modal, so the command does not return
  // until something has answered it.
  CModalAnswer<CMaterialDialog> answer([](CMaterialDialog& dialog) {
    static_cast<wxTextCtrl*>(dialog.FindWindow(material_ids::kDescription))->ChangeValue("Gauze <sterile>");
    Press(&dialog, material_ids::kOk);
  });
  wxCommandEvent edit(wxEVT_MENU, ids::kMenuEdit);
  frame.ProcessWindowEvent(edit);
  EXPECT_TRUE(answer.Answered());
  ASSERT_EQ(Requests().size(), 1u);
  // The edit goes out as option 7 with the new description escaped. The manufacturer code is sent
  // as NONE although the dropped material had LAB1, and the scan code, which a dropped material
  // does not supply, stays an unfilled placeholder.
  const std::string sent = CapturedText(Requests()[0]);
  EXPECT_NE(sent.find("option='7'"), std::string::npos) << sent;
  EXPECT_NE(sent.find("<MatDescription>Gauze &lt;sterile&gt;</MatDescription>"), std::string::npos) << sent;
  EXPECT_NE(sent.find("<ManufacturerCode>NONE</ManufacturerCode>"), std::string::npos) << sent;
  EXPECT_NE(sent.find("<MatScanCode>#SCANCODE</MatScanCode>"), std::string::npos) << sent;
  // Once MAT_OK confirms the store, the row's key changes too: option 2 has become 3 and LAB1 has
  // become NONE. The row shows the description unescaped, as it was typed.
  EXPECT_EQ(frame.material_rows().rows()[0]->data.id(), "M7#3#NONE#5#NONE#http://maker");
  EXPECT_EQ(frame.material_rows().rows()[0]->texts[0], "Gauze <sterile>");
  EXPECT_TRUE(dialogs_.texts.empty());
}

// The drag's own data object, from the result list's begin-drag handler,
// carried into the assigned list's drop target as a drop hands it over.
TEST_F(MaterialPageTest, AResultDraggedTwiceIsAssignedOnce) {
  CClientFrame& frame = StartConnected({"252\t" + MaterialAnswer("9", "#ERROR", "NONE", "M1")});
  auto* kind = static_cast<wxChoice*>(frame.FindWindow(ids::kMaterialKind));
  kind->SetSelection(1);
  wxSearchCtrl* field = nullptr;
  ASSERT_NO_FATAL_FAILURE(field = Focus<wxSearchCtrl>(frame, kMaterial, ids::kMaterialSearch));
  ASSERT_TRUE(TypeText("Gauze\r"));
  auto* results = static_cast<wxDataViewCtrl*>(frame.FindWindow(ids::kResultList));
  auto* found = static_cast<CTreeRowsModel*>(results->GetModel());
  ASSERT_TRUE(WaitUntil([&] { return found->rows().size() == 1; }, 10000));
  auto* target = static_cast<wxTextDropTarget*>(frame.material_tree()->GetDropTarget());
  ASSERT_NE(target, nullptr);
  // Two full drags of the same result. Each pass asks the handler for a new data object, so the
  // second drop delivers the same material again and must leave the list at one row.
  for (int drop = 0; drop < 2; ++drop) {
    wxDataViewEvent begin(wxEVT_DATAVIEW_ITEM_BEGIN_DRAG, results, found->ItemOf(found->rows()[0].get()));
    ASSERT_TRUE(results->ProcessWindowEvent(begin));
    ASSERT_TRUE(begin.IsAllowed());
    // The handler leaves a data object in the event. With no real drag running to take it over,
    // the test owns it and frees it at the end of the pass.
    const std::unique_ptr<wxDataObject> dragged(begin.GetDataObject());
    ASSERT_NE(dragged, nullptr);
    // The bytes travel in the format the dragged object prefers, and the target must support it.
    // This would show a drag offering something the drop target cannot read, which handing over a
    // string directly would miss.
    const wxDataFormat format = dragged->GetPreferredFormat(wxDataObject::Get);
    ASSERT_TRUE(target->GetDataObject()->IsSupported(format, wxDataObject::Set));
    std::vector<char> bytes(dragged->GetDataSize(format));
    ASSERT_TRUE(dragged->GetDataHere(format, bytes.data()));
    // The order of a real drop: the target agrees, its data object is filled, and the text is read
    // from that object and handed in.
    ASSERT_TRUE(target->OnDrop(0, 0));
    ASSERT_TRUE(target->GetDataObject()->SetData(format, bytes.size(), bytes.data()));
    const wxString text = static_cast<wxTextDataObject*>(target->GetDataObject())->GetText();
    EXPECT_TRUE(target->OnDropText(0, 0, text));
  }
  ASSERT_EQ(frame.material_rows().rows().size(), 1u);
  EXPECT_EQ(frame.material_rows().rows()[0]->data.id(), found->rows()[0]->data.id());
  EXPECT_TRUE(frame.FindWindow(ids::kSendOk[1])->IsEnabled());
  EXPECT_TRUE(dialogs_.texts.empty());
  EXPECT_TRUE(Screenshot(&frame, "keloassign_flow_material_dropped"));
}

// Four scans, four answers, two rows. The known materials M1 and M3 are listed, M1 once despite
// two scans, and the unknown M2 is given up by cancelling its dialog.
TEST_F(MaterialPageTest, AScannedProductIsLookedUpAndListedOnce) {
  const std::string hibc = HibcCode();
  ASSERT_TRUE(CHibcCode(hibc).valid());
  CClientFrame& frame = StartConnected({"252\t" + MaterialAnswer("3", "#ERROR", "NONE", "M1"),
                                        "252\t" + MaterialAnswer("3", "#ERROR", "NONE", "M1"),
                                        "252\t" + MaterialAnswer("1", "#ERROR", "NONE", "M2"),
                                        "252\t" + MaterialAnswer("3", "#ERROR", "HIBC", "M3")});
  int dialogs = 0;
  // A cancelling answer is armed for each scan, and the counter rises just when a dialog opens. It
  // stays 0 for the known material and is 1 after the unknown one.
  const auto scan = [&](const std::string& code, std::size_t requests) {
    CModalAnswer<CMaterialDialog> cancel([&dialogs](CMaterialDialog& dialog) {
      ++dialogs;
      Press(&dialog, material_ids::kCancel);
    });
    Scan(frame, kMaterial, ids::kMaterialField, code);
    ASSERT_TRUE(WaitUntil([&] { return Requests().size() == requests; }, 10000)) << code;
    Settle();
  };
  scan(" 4711 ", 1);
  EXPECT_EQ(CapturedText(Requests()[0]),
            Job({{"#OPTION", "1"}, {"#FORMAT", "NONE"}, {"#SCANCODE", "4711"}}));
  // The second scan of a listed material is still looked up, hence two requests, but the row count
  // stays at one.
  scan("4711", 2);
  EXPECT_EQ(frame.material_rows().rows().size(), 1u);
  EXPECT_EQ(dialogs, 0);
  // Unknown, and the dialog cancelled: no store request, nothing listed.
  scan("9999", 3);
  EXPECT_EQ(dialogs, 1);
  EXPECT_EQ(frame.material_rows().rows().size(), 1u);
  scan(hibc, 4);
  const CHibcCode parts(hibc);
  // The scan code sent is put together from "+", the labeler code and the product number, so what
  // follows the product number in the scan, the check character included, is not sent. The labeler
  // code also fills the manufacturer code.
  EXPECT_EQ(CapturedText(Requests()[3]),
            Job({{"#OPTION", "1"}, {"#FORMAT", "HIBC"}, {"#SCANCODE", "+" + parts.labeler_code() + parts.product_number()},
                 {"#MANUFACTUTRER_CODE", parts.labeler_code()}}));
  EXPECT_EQ(frame.material_rows().rows().size(), 2u);
  EXPECT_EQ(Requests().size(), 4u);
  EXPECT_TRUE(dialogs_.texts.empty());
  EXPECT_TRUE(Screenshot(&frame, "keloassign_flow_material"));
}

// One pass means that a value containing "#MANID" is not filled in again when that placeholder's
// turn comes; just the real one receives the 7.
TEST(MaterialJobsTest, ValuesAreEscapedInOnePassAndStoresConfirmedByTheWholeWord) {
  EXPECT_EQ(MaterialJobText({{kDescriptionPlaceholder, "#MANID & 'x'"}, {kManIdPlaceholder, "7"}}),
            Job({{"#DESCRIPTION", "#MANID &amp; &apos;x&apos;"}, {"#MANID", "7"}}));
  // The key ends in "#" with nothing behind it. The empty link must survive splitting and joining,
  // or the joined key would no longer equal the row's.
  const MaterialKey key = SplitMaterialKey("M1#3#HIBC#5#LAB1#");
  EXPECT_EQ(key.link, "");
  EXPECT_EQ(JoinMaterialKey(key), "M1#3#HIBC#5#LAB1#");
  // A store counts as confirmed when the raw answer is exactly MAT_OK or the attribute of a
  // document is. One character before or after the word makes it a refusal.
  const struct {
    const char* raw;
    std::optional<std::string> attribute;
    bool stored;
  } cases[] = {{"MAT_OK", std::nullopt, true},      {"MAT_OK!", std::nullopt, false},
               {"xMAT_OK", std::nullopt, false},    {"<doc/>", std::string("MAT_OK"), true},
               {"<doc/>", std::string("ERR"), false}};
  for (const auto& c : cases) EXPECT_EQ(MaterialStored(c.raw, c.attribute), c.stored) << c.raw;
}

// The update check runs when the window starts connected: the settings
// file names the peer.
class UpdateCheckTest : public ScanFlowTest {
 protected:
  // Unlike StartConnected this makes no connection itself: it writes the peer's port into the
  // settings file and lets the starting window connect and ask for the version.
  bool StartWithVersion(const std::string& version, std::vector<std::string> arguments = {}) {
    {
      std::ofstream lines(folder_ / "script.txt");
      lines << "26\t" << version << "\n";
    }
    // Made after the block above has closed the script file and before the settings are written,
    // because the port is known once the peer exists.
    peer_ = std::make_unique<test_peer::ControllerPeer>("multi+script:" + (folder_ / "script.txt").string(),
                                                        test_peer::kPeerKey);
    std::filesystem::create_directories(folder_ / "data" / "conf");
    std::ofstream(folder_ / "data" / "conf" / "vddsclient.ini", std::ios::binary)
        << "[KVDDS_HOST]\r\nKVDDS_REMOTE=127.0.0.1\r\nKVDDS_LOCAL=127.0.0.1\r\n[KVDDS_SERVICE]\r\nTCP="
        << peer_->Port() << "\r\nUDP=7777\r\n";
    // A window that may end itself is the toolkit's from the start: the
    // test finds it by its id.
    started_ = StartClient({std::move(arguments), wxLANGUAGE_ENGLISH, true});
    // Read before the pointer is given up; afterwards it is null whether or not the window
    // started.
    const bool started = started_.frame != nullptr;
    // The window destroys itself when it ends, so the fixture must not delete it as well. From
    // here on Window() finds it by its id.
    static_cast<void>(started_.frame.release());
    return started;
  }
  static CClientFrame* Window() { return static_cast<CClientFrame*>(wxWindow::FindWindowById(ids::kFrame)); }
  // The search by id gives null once the window is gone, so this waits for the actual destruction
  // and not just for a close request.
  static bool Ended() { return WaitUntil([] { return Window() == nullptr; }, 20000); }
};

// The offer is compared with the version the installation records, this
// build's own where it records none.
TEST_F(UpdateCheckTest, AnotherVersionIsOfferedAndRefusingItEndsTheClient) {
  // Rows without a registered version compare the offer with the build's own. An "x" added to that
  // version is still not offered as an update, while an empty answer is. In the fourth row the
  // registered 1.6.58 decides, so the build's own version is offered although it is the one
  // running.
  const struct {
    std::string registered;
    std::string offered;
    bool offers;
  } cases[] = {{"", ClientVersion() + "x", false},
               {"", "1.6.59", true},
               {"", "", true},
               {"1.6.58", ClientVersion(), true},
               {"1.6.61", "1.6.61", false}};
  for (const auto& c : cases) {
    dialogs_.texts.clear();
    // The answer is set before the start because the update question comes up while the window is
    // starting.
    dialogs_.answer = kelo::ui::IDCANCEL;
    SetText(HKEY_LOCAL_MACHINE, "Version", c.registered);
    ASSERT_TRUE(StartWithVersion(c.offered));
    ASSERT_TRUE(WaitUntil([&] { return !Requests().empty(); }, 5000));
    EXPECT_EQ(Requests()[0], "1a") << c.offered;
    EXPECT_EQ(dialogs_.texts.size(), c.offers ? 1u : 0u) << c.offered;
    // After a refused offer the window ends by itself. Without an offer it must still be there and
    // not ending, so the test destroys it; the wait for its end then serves both cases.
    if (c.offers) {
      EXPECT_EQ(dialogs_.texts[0], std::string("Your KeloAssign Client version is outdated!\n\nPress 'OK' to update to "
                                               "KeloAssign Client version: ") +
                                       c.offered);
    } else {
      Settle();
      ASSERT_NE(Window(), nullptr);
      EXPECT_FALSE(Window()->ending());
      Window()->Destroy();
    }
    EXPECT_TRUE(Ended()) << c.offered;
    Settle();
    // Nothing was fetched.
    for (const std::string& line : peer_->Captured()) EXPECT_NE(line.substr(0, 2), "1e") << c.offered;
    peer_.reset();
  }
}

// Notes the programs it is asked for and starts none. Both ways of starting go into one list, so
// an empty list proves that neither was used.
class CRecordingLauncher : public kelo::app::IProgramLauncher {
 public:
  bool StartCompanion(const std::string& program, const std::vector<std::string>&) override {
    started.push_back(program);
    return true;
  }
  int RunToEnd(const std::string& program, const std::vector<std::string>&) override {
    started.push_back(program);
    return -1;
  }
  std::vector<std::string> started;
};

// The accepted update is fetched and saved, and the user is told where. The patient file given at
// the start is copied for the next one.
TEST_F(UpdateCheckTest, AnAcceptedUpdateIsStoredWholeAndNeverStarted) {
  CRecordingLauncher launcher;
  // SetProgramLauncher returns the launcher it replaces; it is kept here and set again at the end.
  kelo::app::IProgramLauncher* previous = kelo::app::SetProgramLauncher(&launcher);
  const std::filesystem::path patient = Write("patient.gdt", "01380006302\r\n0173101Muster\r\n");
  dialogs_.answer = kelo::ui::IDOK;
  ASSERT_TRUE(StartWithVersion("1.6.61", {patient.string()}));
  ASSERT_TRUE(WaitUntil([&] { return dialogs_.texts.size() == 2; }, 20000));
  const std::string told = dialogs_.texts[1];
  ASSERT_EQ(told.rfind("The update was saved as:\n", 0), 0u) << told;
  // The heading with its line break is 25 characters long, so the path starts there and runs to
  // the next line break.
  const std::string path = told.substr(25, told.find('\n', 25) - 25);
  std::ifstream installer(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(installer)), std::istreambuf_iterator<char>());
  // Behind the two header lines come 64 runs of all 256 byte values, 16384 bytes. A transfer that
  // stopped at a zero or changed line endings would show up in the comparison.
  std::string expected = "#!/bin/sh\n# KeloAssign client update\n";
  for (int copy = 0; copy < 64; ++copy)
    for (int byte = 0; byte < 256; ++byte) expected += static_cast<char>(byte);
  EXPECT_EQ(bytes, expected);
  // The folder holding the saved file gives rights to its owner and to nobody else.
  EXPECT_EQ(std::filesystem::status(std::filesystem::path(path).parent_path()).permissions() &
                std::filesystem::perms::all,
            std::filesystem::perms::owner_all);
  // The next start reads the patient from the copy.
  EXPECT_EQ(GetText(HKEY_CURRENT_USER, "Update"), "1");
  // The registry value names the copy, and the copy must hold the same bytes as the file the
  // client was started with.
  const std::optional<std::string> handed = GetText(HKEY_CURRENT_USER, "PatData");
  ASSERT_TRUE(handed);
  EXPECT_EQ(test_peer::ReadAll(*handed), "01380006302\r\n0173101Muster\r\n");
  const std::vector<std::string> captured = peer_->Captured();
  ASSERT_FALSE(captured.empty());
  EXPECT_EQ(CapturedText(captured.back()), "GetClientUpdate");
  ASSERT_TRUE(Ended());
  EXPECT_TRUE(launcher.started.empty());
  kelo::app::SetProgramLauncher(previous);
  std::filesystem::remove(path);
  std::filesystem::remove(*handed);
}

// The output of a command line (the PDF tools of the system).
std::string Output(const std::string& command, int* status = nullptr) {
  std::string output;
  // If the pipe cannot be opened, the status is left untouched. Callers start it at -1 so that
  // this does not look like success.
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return output;
  char buffer[4096];
  // Appended by count and not as a C string, so zero bytes in the output are kept.
  for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, read);
  const int closed = ::pclose(pipe);
  if (status != nullptr) *status = closed;
  return output;
}

// What a PDF shows: checked by qpdf, every page rendered by pdftoppm, its
// text by pdftotext.
std::string CheckedPdfText(const std::filesystem::path& pdf, const std::filesystem::path& scratch) {
  int status = -1;
  // The error output is joined in so that a failed check shows qpdf's own words.
  const std::string checked = Output("qpdf --check '" + pdf.string() + "' 2>&1", &status);
  EXPECT_EQ(status, 0) << checked;
  const std::string pages = Output("pdfinfo '" + pdf.string() + "' 2>/dev/null | sed -n 's/^Pages: *//p'");
  // The folder must hold nothing else, because every file found in it is counted as a page. That
  // is why callers pass a separate folder for each document.
  std::filesystem::create_directories(scratch);
  Output("pdftoppm -r 40 -png '" + pdf.string() + "' '" + (scratch / "page").string() + "'", &status);
  EXPECT_EQ(status, 0);
  std::size_t rendered = 0;
  for ([[maybe_unused]] const auto& file : std::filesystem::directory_iterator(scratch)) ++rendered;
  EXPECT_GE(rendered, 1u);
  // Compared just when pdfinfo printed a number; with no output from it, at least one rendered
  // page is enough.
  if (!pages.empty()) EXPECT_EQ(rendered, static_cast<std::size_t>(std::stoi(pages)));
  return Output("pdftotext -layout '" + pdf.string() + "' - 2>/dev/null");
}

// Notes the file handed to xdg-open and reports success, so a test can read the document without a
// viewer opening. Other programs are neither started nor noted.
class CRecordedOpen : public kelo::app::IProgramLauncher {
 public:
  bool StartCompanion(const std::string& program, const std::vector<std::string>& arguments) override {
    if (program == "xdg-open" && !arguments.empty()) opened.push_back(arguments[0]);
    return true;
  }
  int RunToEnd(const std::string&, const std::vector<std::string>&) override { return -1; }
  std::vector<std::string> opened;
};

class DocumentsTest : public ScanFlowTest {
 protected:
  void SetUp() override {
    ScanFlowTest::SetUp();
    previous_ = kelo::app::SetProgramLauncher(&launcher_);
  }
  // The launcher is put back before the base fixture cleans up. Documents the client already
  // removed are no problem, as removing a missing file is not an error.
  void TearDown() override {
    kelo::app::SetProgramLauncher(previous_);
    for (const std::string& opened : launcher_.opened) std::filesystem::remove(opened);
    ScanFlowTest::TearDown();
  }
  void ShowPage(CClientFrame& frame, int page) {
    static_cast<wxNotebook*>(frame.FindWindow(ids::kNotebook))->SetSelection(page);
    Settle();
  }
  // The page's "Print" command, as its context menu sends it.
  void Print(CClientFrame& frame) {
    wxCommandEvent print(wxEVT_MENU, ids::kMenuPrint);
    frame.ProcessWindowEvent(print);
    Settle();
  }
  // The patient view with a selected patient and one assignment.
  void FillPatientView(CClientFrame& frame) {
    // The page is filled directly rather than by a search, so the document tests need no patient
    // answers from the peer. The row must be selected, because the printed patient is the selected
    // one.
    ShowPage(frame, kPatientView);
    auto* patients = static_cast<wxListCtrl*>(frame.FindWindow(ids::kPatientList));
    patients->InsertItem(0, "Muster,Erika");
    patients->SetItem(0, 1, "31-01-1970");
    patients->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    FillGrid(static_cast<wxPropertyGrid*>(frame.FindWindow(ids::kChargeGrid)), "12.03.2026 10:00", "Dr. Weber",
             "C000815");
  }
  void FillDevalued(CClientFrame& frame) {
    ShowPage(frame, kDevalue);
    FillGrid(static_cast<wxPropertyGrid*>(frame.FindWindow(ids::kDevalueGrid)), "02.04.2026 08:15", nullptr,
             "4100000471");
  }
  // One date becomes one category with its entries below it. A null doctor leaves that entry out,
  // as for devalued products. The label "Steri 3 <fast>" has characters that HTML would read as a
  // tag, so it shows whether labels are escaped.
  static void FillGrid(wxPropertyGrid* grid, const std::string& date, const char* doctor, const char* charge) {
    grid->Append(new wxPropertyCategory(date, date));
    if (doctor != nullptr) grid->Append(new wxStringProperty("Doctor", "DOCTOR1", doctor));
    grid->Append(new wxStringProperty("Steri 3 <fast>", "CHARGE2", charge));
    grid->Append(new wxStringProperty("Remark", "REMARK3", "Sharp edge"));
  }

  CRecordedOpen launcher_;
  kelo::app::IProgramLauncher* previous_ = nullptr;
};

TEST_F(DocumentsTest, EachPagesDocumentIsAPdfThatShowsItsRecords) {
  CClientFrame& frame = StartConnected(
      {"185\tok:<OrlanData><ReverseBatch><Info charge='C1' prog='Steri 3' doc='Proc_1.pdf'>"
       "<Date id='2026-12-01 10:00'><Patient name='Doe, Jane' birth='1970-12-24' insurance='X1'/></Date>"
       "</Info></ReverseBatch></OrlanData>"});
  // Pages 0 and 1 print nothing.
  for (const int page : {kSterileGoods, kMaterial}) {
    ShowPage(frame, page);
    Print(frame);
  }
  EXPECT_TRUE(launcher_.opened.empty());
  FillPatientView(frame);
  Print(frame);
  Scan(frame, kUsageVerification, ids::kUsageScanField, "B204719");
  Print(frame);
  // Printing hands the focus back to the scan field, so the next scan lands there.
  EXPECT_EQ(wxWindow::FindFocus(), frame.FindWindow(ids::kUsageScanField));
  FillDevalued(frame);
  Print(frame);
  ASSERT_EQ(launcher_.opened.size(), 3u);
  // In the order the pages were printed, which is the order of the opened files: patient view,
  // usage page, devalue page.
  const struct {
    std::vector<std::string> shown;
  } documents[] = {{{"Batch assignment", "Muster,Erika", "31-01-1970", "12.03.2026 10:00", "C000815", "Dr. Weber",
                     "Sharp edge", "Steri 3 <fast>", "Page 1 of 1"}},
                   {{"Where-used list", "C1", "Proc_1.pdf", "2026-12-01 10:00", "Doe, Jane", "1970-12-24", "X1"}},
                   {{"Proof of devaluation", "02.04.2026 08:15", "4100000471", "Sharp edge"}}};
  std::set<std::string> names;
  for (std::size_t at = 0; at < 3; ++at) {
    const std::filesystem::path pdf = launcher_.opened[at];
    names.insert(pdf.filename().string());
    EXPECT_EQ(pdf.filename().string().rfind("KeloDoc-", 0), 0u) << pdf;
    const std::string text = CheckedPdfText(pdf, folder_ / ("pages" + std::to_string(at)));
    for (const std::string& shown : documents[at].shown) EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
  }
  // Each document has a name of its own, and only the finished files are there.
  EXPECT_EQ(names.size(), 3u);
  // A document still being written carries the ending ".part"; none may be left beside the
  // finished ones.
  for (const auto& file : std::filesystem::directory_iterator(std::filesystem::path(launcher_.opened[0]).parent_path()))
    EXPECT_NE(file.path().extension(), ".part") << file.path();
  EXPECT_TRUE(Screenshot(&frame, "keloassign_flow_documents"));
  // The client removes what it wrote when it closes.
  frame.Close(true);
  // The files are removed as the window goes, so it must be gone before their absence is checked.
  started_.frame.reset();
  Settle();
  for (const std::string& opened : launcher_.opened) EXPECT_FALSE(std::filesystem::exists(opened)) << opened;
}

// The print dialog (answered here) chose a file: the page's document is
// laid out by the HTML printout into it, a PDF or, by its name, PostScript.
TEST_F(DocumentsTest, ThePagesDocumentIsPrintedIntoTheFileThePrintDialogChose) {
  CClientFrame& frame = StartConnected(
      {"185\tok:<OrlanData><ReverseBatch><Info charge='C1' prog='Steri 3' doc='Proc_1.pdf'>"
       "<Date id='2026-12-01 10:00'><Patient name='Doe, Jane' birth='1970-12-24' insurance='X1'/></Date>"
       "</Info></ReverseBatch></OrlanData>"});
  int asked = 0;
  bool chosen = true;
  std::filesystem::path target;
  // Called in place of the print dialog. Returning false is a cancel; otherwise the file name is
  // entered into the dialog's data. It reads target and chosen by reference, so print_to sets both
  // before it sends the command.
  frame.SetPrintDialog([&](wxWindow* parent, wxPrintDialogData& data) {
    ++asked;
    EXPECT_EQ(parent, &frame);
    EXPECT_TRUE(data.GetEnablePrintToFile());
    if (!chosen) return false;
    data.SetPrintToFile(true);
    data.GetPrintData().SetPrintMode(wxPRINT_MODE_FILE);
    data.GetPrintData().SetFilename(target.string());
    return true;
  });
  const auto print_to = [&](const char* name, bool choose) {
    target = folder_ / name;
    chosen = choose;
    wxCommandEvent print(wxEVT_MENU, ids::kPrint);
    frame.ProcessWindowEvent(print);
    Settle();
  };
  // Pages 0 and 1 have no document, so nothing is asked.
  for (const int page : {kSterileGoods, kMaterial}) {
    ShowPage(frame, page);
    print_to("nothing.pdf", true);
  }
  EXPECT_EQ(asked, 0);
  FillPatientView(frame);
  print_to("cancelled.pdf", false);
  EXPECT_EQ(asked, 1);
  print_to("assignment.pdf", true);
  Scan(frame, kUsageVerification, ids::kUsageScanField, "B204719");
  print_to("used.pdf", true);
  EXPECT_EQ(wxWindow::FindFocus(), frame.FindWindow(ids::kUsageScanField));
  FillDevalued(frame);
  print_to("devalued.ps", true);
  // One cancelled question and three answered ones; the two pages without a document asked
  // nothing.
  EXPECT_EQ(asked, 4);
  EXPECT_FALSE(std::filesystem::exists(folder_ / "nothing.pdf"));
  EXPECT_FALSE(std::filesystem::exists(folder_ / "cancelled.pdf"));
  const struct {
    const char* file;
    std::vector<std::string> shown;
  } documents[] = {{"assignment.pdf", {"Batch assignment", "Muster,Erika", "31-01-1970", "C000815", "Dr. Weber", "Page 1 of 1"}},
                   {"used.pdf", {"Where-used list", "C1", "Proc_1.pdf", "Doe, Jane", "X1"}}};
  for (const auto& document : documents) {
    const std::string text = CheckedPdfText(folder_ / document.file, folder_ / ("printed_" + std::string(document.file)));
    for (const std::string& shown : document.shown) EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
  }
  // The printed page, beside the screenshots, to look at.
  std::filesystem::copy_file(folder_ / "printed_assignment.pdf" / "page-1.png",
                             std::filesystem::path(kelo::ui::testing::ScreenshotFolder()) / "keloassign_printed_assignment.png",
                             std::filesystem::copy_options::overwrite_existing);
  // The name ending in ".ps" gave PostScript. It is converted to PDF first so that the same page
  // and text checks can be applied to it.
  int status = -1;
  Output("ps2pdf '" + (folder_ / "devalued.ps").string() + "' '" + (folder_ / "devalued.pdf").string() + "'", &status);
  ASSERT_EQ(status, 0);
  const std::string devalued = CheckedPdfText(folder_ / "devalued.pdf", folder_ / "printed_devalued");
  for (const char* shown : {"Proof of devaluation", "02.04.2026 08:15", "4100000471"})
    EXPECT_NE(devalued.find(shown), std::string::npos) << shown << "\n" << devalued;
  // Printing opens nothing and leaves no partial file.
  EXPECT_TRUE(launcher_.opened.empty());
  for (const auto& file : std::filesystem::directory_iterator(folder_.path())) {
    const std::string name = file.path().filename().string();
    // The dot at the end matters: "used.pdf." matches a leftover such as "used.pdf.part" but not
    // the finished "used.pdf".
    for (const std::string printed : {"assignment.pdf.", "used.pdf.", "devalued.ps."})
      EXPECT_NE(name.rfind(printed, 0), 0u) << name;
  }
  EXPECT_TRUE(dialogs_.texts.empty());
}

TEST(AssignmentDocumentsTest, ValuesAreEscapedAndAnUnselectedPatientLeavesItsPlaceEmpty) {
  // The documents take their words through a translation function; this one returns them
  // unchanged, so the English text can be searched for.
  const auto same = [](const char* text) { return std::string(text); };
  // With no patient selected the two places stay in the header, empty, instead of being left out.
  const HtmlDocument none = BatchAssignmentHtml("logo.jpg", "", "", {}, "now", same);
  EXPECT_NE(none.header.find("Patient:&nbsp;<b></b> Date of birth:&nbsp;<b></b>"), std::string::npos) << none.header;
  const HtmlDocument named = BatchAssignmentHtml(
      "logo.jpg", "<script>", "1970", {{"d", "Dr. <b>", "", {{"C1", "x&y", true}}}}, "now", same);
  EXPECT_NE(named.header.find("&lt;script&gt;"), std::string::npos);
  EXPECT_NE(named.body.find("Dr. &lt;b&gt;"), std::string::npos);
  EXPECT_NE(named.body.find("<b>x&amp;y</b>"), std::string::npos);
  EXPECT_EQ(FooterOfPage("@PAGENUM@ of @PAGESCNT@", 2, 3), "2 of 3");
  const HtmlDocument used = WhereUsedHtml("logo.jpg", "C1", "P", "D", {}, "now", same);
  // A charge without uses gets a document with no table at all, not one with headings and no rows.
  EXPECT_EQ(used.body.find("<table"), std::string::npos);
}

TEST(ScanCodesTest, TheWatcherGathersListsAndPrefixedCodes) {
  // Text before the opening brace is dropped ("x{a;b}^"), and "^{{B204719}" with one brace missing
  // is not yet complete. Behind a prefix just a letter and six digits are taken: "]C01234567" has
  // no letter and "]C0K73190" is a digit short. The blank in "{ K731902}^" is kept, because
  // cleaning is a separate step.
  const struct {
    std::string text;
    std::vector<std::string> codes;
    bool taken;
  } cases[] = {{"K731902", {}, false},
               {"{K731902;;M580264}^", {"K731902", "M580264"}, true},
               {"^{{B204719}}", {"B204719"}, true},
               {"^{{B204719}", {}, false},
               {"x{a;b}^", {"a", "b"}, true},
               {"]C0K731902", {"K731902"}, true},
               {"]A0K731902", {"K731902"}, true},
               {"]C01234567", {}, false},
               {"]C0K73190", {}, false},
               {"{ K731902}^", {" K731902"}, true}};
  for (const auto& c : cases) {
    const GatheredCodes gathered = GatherScannedCodes(c.text);
    EXPECT_EQ(gathered.codes, c.codes) << c.text;
    EXPECT_EQ(gathered.taken, c.taken) << c.text;
  }
  // With the last argument true the prefix rule turns round: the charge number waits and the label
  // of exactly 20 digits is taken. A 21st digit stops it again. Lists are gathered as before.
  const std::string label = "]C0" + std::string(20, '7');
  const struct {
    std::string text;
    std::vector<std::string> codes;
  } my_kelo[] = {{"]C0K731902", {}}, {label, {label}}, {label + "1", {}}, {"{K731902;M580264}^", {"K731902", "M580264"}}};
  for (const auto& c : my_kelo) EXPECT_EQ(GatherScannedCodes(c.text, kScanListBound, true).codes, c.codes) << c.text;
  // K100000 to K100149 make 150 codes. The surplus beyond the bound is counted in dropped, so a
  // caller can tell that the list was cut.
  std::string many = "{";
  for (int i = 0; i < 150; ++i) many += "K" + std::to_string(100000 + i) + ";";
  const GatheredCodes bounded = GatherScannedCodes(many + "}^");
  EXPECT_EQ(bounded.codes.size(), kScanListBound);
  EXPECT_EQ(bounded.dropped, 50u);
}

TEST(ScanCodesTest, CleaningAndClassification) {
  // A label of another kind, 'C' instead of 'I', to show that the format depends on the label's
  // check and not on its kind.
  kelo::controller::Code128 label;
  label.MakePair('C', 12, 34);
  const std::string valid(label.digit_text());
  // Lower case is kept in the code and still recognised as a charge number. Twenty digits are held
  // to be a label, so a failed check gives no format at all, while 21 digits or an empty text are
  // simply kFormatOther.
  const struct {
    std::string scanned;
    std::string code;
    std::optional<std::string> format;
  } cases[] = {{"]C0B204719", "B204719", kFormatKelo},        {"]A0 b204719\t", "b204719", kFormatKelo},
               {"^{{B204719}}", "B204719", kFormatKelo},      {"^{{x{B204719}}", "B204719", kFormatKelo},
               {"1234567", "1234567", kFormatOther},          {"", "", kFormatOther},
               {valid, valid, kFormatOrlan},                  {"12345678901234567890", "12345678901234567890", std::nullopt},
               {"123456789012345678901", "123456789012345678901", kFormatOther}};
  for (const auto& c : cases) {
    EXPECT_EQ(CleanScannedCode(c.scanned), c.code) << c.scanned;
    // Classifies the expected code and not the cleaned one, so a fault in cleaning does not show
    // up as a second failure here.
    EXPECT_EQ(ScanFormat(c.code), c.format) << c.scanned;
  }
}

TEST(ScanCodesTest, EachPageTellsAFailedCheckInItsOwnWords) {
  // The same result reads differently by page: kNotAssigned has three texts, and the expiry is
  // explained on the devalue page but gets the general error on the usage page.
  const struct {
    CheckingPage page;
    CheckResult result;
    std::string text;
  } cases[] = {
      {CheckingPage::kSterileGoods, CheckResult::kNotReleased, "Charge number has NOT been released: B1"},
      {CheckingPage::kDevalue, CheckResult::kOther, "Charge number does not exist: B1"},
      {CheckingPage::kUsageVerification, CheckResult::kNotConnected, "No connection to the server"},
      {CheckingPage::kSterileGoods, CheckResult::kNotAssigned, "Error in getting batch number"},
      {CheckingPage::kUsageVerification, CheckResult::kNotAssigned,
       "Instruments/Charge does not exist or was not assigned to a patient yet."},
      {CheckingPage::kDevalue, CheckResult::kNotAssigned, "Error in verifying batch number"},
      {CheckingPage::kDevalue, CheckResult::kAlreadyUsed, "The product is already devalued"},
      {CheckingPage::kUsageVerification, CheckResult::kExpired, "Error in verifying batch number"},
      {CheckingPage::kDevalue, CheckResult::kExpired,
       "The expiration date has exceeded. The instrument must not be used on the patient"},
  };
  for (const auto& c : cases) {
    const CheckFailure failure = DescribeCheckFailure(c.page, c.result, "B1");
    // Text and code come apart, and the code is left empty where the message does not name it.
    // Joined they give "...released: B1" in one case and the plain sentence in another.
    EXPECT_EQ(failure.text + failure.code, c.text);
  }
}

}  // namespace
}  // namespace kelo::assign::testing
