#include <gtest/gtest.h>
#include <stdlib.h>

#include <wx/notebook.h>
#include <wx/textctrl.h>

#include <fstream>
#include <string>
#include <vector>

#include "programs/keloassign/core/testing/controller_peer.h"
#include "programs/keloassign/window/testing/client_fixture.h"
#include "programs/keloassign/window/window_ids.h"
#include "engines/internet/testing/service_process.h"
#include "engines/internet/testing/test_certificate.h"
#include "platform/ui/testing/user_input.h"

namespace kelo::assign::testing {
namespace {

using kelo::ui::testing::ClickOn;
using kelo::ui::testing::Screenshot;
using kelo::ui::testing::Settle;
using kelo::ui::testing::TypeText;
using kelo::ui::testing::WaitUntil;

std::string Reply(const std::string& state, const std::string& data) {
  return "{\"result\": {\"state\": " + state + ", \"data\": {" + data + "}}}";
}

const std::string kCharge =
    "\"request\": {\"prefix\": 67, \"recording_baseid\": \"R77\", \"instrload\": \"L5\"},"
    "\"recording\": {\"program\": \"134 C\", \"end\": \"2026-12-01 10:11:12\"},"
    "\"device\": {\"name\": \"Steri\", \"serial\": \"S9\"}, \"assignable\": \"yes\"";

// MyKelo mode: the scans of page "Sterile goods" resolved by the web
// service (the stand-in HTTPS service on loopback, its certificate made by
// openssl), with the account the controller peer hands out.
class MyKeloTest : public ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    UseControllerKey();
    SetText(HKEY_LOCAL_MACHINE, "MyKeloActive", "1");
    for (const char* name : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY", "all_proxy"})
      ::unsetenv(name);
    const std::filesystem::path served = folder_ / "served";
    std::filesystem::create_directories(served);
    std::filesystem::create_directories(folder_ / "data" / "conf");
    ASSERT_TRUE(internet_test::MakeTestCertificate(folder_.path(), "good", "IP:127.0.0.1"));
    ASSERT_TRUE(internet_test::MakeTestCertificate(folder_.path(), "other", "IP:127.0.0.1"));
    const std::pair<const char*, std::string> replies[] = {
        {"K731902", Reply("\"200\"", kCharge)},
        {"K400000", Reply("\"400\"", kCharge)},
        {"I73USED", Reply("\"200\"", "\"request\": {\"prefix\": 73}, \"assignable\": \"no\", \"used_state\": [1]")},
        {"I73DIRTY", Reply("\"200\"", "\"request\": {\"prefix\": 73}, \"assignable\": \"no\", \"used_state\": [2], "
                                    "\"reason_state\": [3]")}};
    for (const auto& [code, reply] : replies) std::ofstream(served / code, std::ios::binary) << reply;
    ASSERT_TRUE(service_.Start(served / "web.log", {internet_test::CertificatePem(folder_.path(), "good", "cert"),
                                                    internet_test::CertificatePem(folder_.path(), "good", "key")}));
  }
  void TearDown() override {
    peer_.reset();
    ClientTest::TearDown();
    service_.Stop();
  }
  // The window connected to the controller peer, the web service trusted
  // by the certificate `ca` names.
  CClientFrame& StartConnected(const char* ca, const std::string& script = "",
                               std::vector<std::string> arguments = {}) {
    std::ofstream(folder_ / "data" / "conf" / "server.ini", std::ios::binary)
        << "[WS_INFO]\r\nWS_HOST=127.0.0.1\r\nWS_PORT=" << service_.port()
        << "\r\nWS_CA_FILE=" << internet_test::CertificatePem(folder_.path(), ca, "cert") << "\r\n";
    peer_ = std::make_unique<test_peer::ControllerPeer>("multi+script:" + Write("script.txt", script).string(),
                                                        test_peer::kPeerKey);
    CClientFrame& frame = Start(std::move(arguments));
    ConnectionValues values;
    values.controller_address = "127.0.0.1";
    values.tcp_port = peer_->Port();
    EXPECT_EQ(frame.ConnectController(false, values, false), kConnected);
    return frame;
  }
  void Scan(CClientFrame& frame, const std::string& code, int page = kSterileGoods, int field_id = ids::kScanField) {
    static_cast<wxNotebook*>(frame.FindWindow(ids::kNotebook))->SetSelection(page);
    Settle();
    auto* field = static_cast<wxTextCtrl*>(frame.FindWindow(field_id));
    ASSERT_TRUE(ClickOn(field));
    ASSERT_TRUE(WaitUntil([field] { return wxWindow::FindFocus() == field; }, 5000));
    ASSERT_TRUE(TypeText(code + "\r"));
    ASSERT_TRUE(WaitUntil([field] { return field->GetValue().empty(); }, 15000)) << code;
    Settle();
  }

  // "OK" on the page; the window's closing is held back and only noted, so
  // the test goes on with it.
  void SendAndNoteClose(CClientFrame& frame, int page, int button) {
    frame.Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { closed_ = true; });
    static_cast<wxNotebook*>(frame.FindWindow(ids::kNotebook))->SetSelection(page);
    Settle();
    ASSERT_TRUE(ClickOn(frame.FindWindow(button)));
  }
  // The requests the controller peer read whose code is `code_hex`.
  std::vector<std::string> CapturedOf(const std::string& code_hex) const {
    std::vector<std::string> lines;
    for (const std::string& line : peer_->Captured())
      if (line.rfind(code_hex, 0) == 0) lines.push_back(line);
    return lines;
  }
  std::filesystem::path PatientFile() { return Write("patient.gdt", "01380006302\r\n0173101Muster\r\n"); }

  internet_test::ServiceProcess service_;
  std::unique_ptr<test_peer::ControllerPeer> peer_;
  bool closed_ = false;
};

// An instrument's reply of the service: prefix 73, its load, and with
// `content` its contents (a charge of type "2", else "1").
std::string InstrumentReply(const std::string& load, const std::string& content = "") {
  return Reply("\"200\"", "\"request\": {\"prefix\": 73, \"recording_baseid\": \"R81\", \"instrload\": \"" + load +
                              "\", \"instr_baseid\": \"I1\", \"instr_name\": {\"name\": \"Scissors\"" +
                              (content.empty() ? "" : ", \"content\": [{\"name\": \"" + content + "\"}]") +
                              "}}, \"recording\": {\"program\": \"134 C\", \"end\": \"2026-12-01 10:11:12\"},"
                              "\"device\": {\"name\": \"Steri\", \"serial\": \"S9\"}, \"assignable\": \"yes\"");
}

// The text of a captured request (hexadecimal, code and frame first) whose
// characters are all ASCII.
std::string AsciiOfCapture(const std::string& hex) {
  std::string text;
  for (std::size_t at = 18; at + 3 < hex.size(); at += 4)
    text += static_cast<char>(std::stoi(hex.substr(at, 2), nullptr, 16));
  return text;
}

const char kLoadUsedPath[] = "/webservice/api/v1/load/loadused/";
const char kQuery[] = "/1/0/0/0?timezone=Europe%2FBerlin&app=voridezizideda&app_version=1.0.4&api_key=";

TEST_F(MyKeloTest, ScansAreLookedUpOnTheServiceAndItsRefusalsTold) {
  CClientFrame& frame = StartConnected("good");
  const struct {
    const char* code;
    const char* box;  // empty: accepted
  } cases[] = {{"K731902", ""},
               {"K400000", "Error: wrong charge number, charge number not found!"},
               {"I73USED", "Error: instruments have already been assigned!"},
               {"I73DIRTY", "Error: Instruments are contaminated"},
               {"status-403", "Error 403: Wrong Password or Username"}};
  for (const auto& c : cases) {
    const std::size_t boxes = dialogs_.texts.size();
    Scan(frame, c.code);
    if (*c.box == '\0') {
      EXPECT_EQ(dialogs_.texts.size(), boxes) << c.code;
    } else {
      ASSERT_EQ(dialogs_.texts.size(), boxes + 1) << c.code;
      EXPECT_EQ(dialogs_.texts.back(), c.box) << c.code;
    }
  }
  // The same charge again is not asked for.
  Scan(frame, "K731902");
  const std::vector<internet_test::ServiceProcess::Request> requests = service_.TakeRequests();
  ASSERT_EQ(requests.size(), std::size(cases));
  for (std::size_t at = 0; at < requests.size(); ++at) {
    EXPECT_EQ(requests[at].method, "GET");
    EXPECT_EQ(requests[at].target, "/webservice/api/V1/recordings/record/" + std::string(cases[at].code) +
                                       "?timezone=Europe%2FBerlin&app=voridezizideda&app_version=1.0.4&api_key=");
    EXPECT_EQ(requests[at].agent, "WinHTTP KeloAssign/1.0");
    // The account the controller answered to request 199.
    EXPECT_EQ(requests[at].authorization, "Basic c3ZjOnNlY3JldA==");
  }
  ASSERT_EQ(frame.assignment_rows().rows().size(), 1u);
  EXPECT_EQ(frame.assignment_rows().rows()[0]->texts[0], "R77");
  EXPECT_EQ(frame.assignment_rows().rows()[0]->data.id(), "K731902");
  EXPECT_TRUE(frame.FindWindow(ids::kSendOk[0])->IsEnabled());
  // No check of the controller's was asked: only the account.
  for (const std::string& line : peer_->Captured()) EXPECT_TRUE(line == "checked" || line.rfind("c7", 0) == 0) << line;
  EXPECT_TRUE(Screenshot(&frame, "keloassign_flow_my_kelo"));
}

// The where-used check stays the controller's, asked with the code alone.
TEST_F(MyKeloTest, TheUsagePageAsksTheControllerWithTheCodeAlone) {
  CClientFrame& frame = StartConnected("good");
  Scan(frame, " K731902", kUsageVerification, ids::kUsageScanField);
  ASSERT_TRUE(WaitUntil([&] { return dialogs_.texts.size() == 1; }, 5000));
  std::vector<std::string> checks;
  for (const std::string& line : peer_->Captured())
    if (line.rfind("b9", 0) == 0) checks.push_back(line);
  // Code 185, the frame's head and length (16 bytes), "K731902" in UTF-16
  // with its terminating zero and no format word.
  ASSERT_EQ(checks.size(), 1u);
  EXPECT_EQ(checks[0], "b9addeedfe100000004b00370033003100390030003200" "0000edfeadde00000000");
  EXPECT_TRUE(service_.TakeRequests().empty());
}

// A scanner without Enter: a label code behind its prefix is looked up at
// once, a prefixed charge number waits for the Enter.
TEST_F(MyKeloTest, ThePrefixedLabelCodeIsLookedUpWithoutEnter) {
  const std::string label = "73" + std::string(18, '1');
  std::ofstream(folder_ / "served" / label, std::ios::binary) << Reply("\"200\"", kCharge);
  CClientFrame& frame = StartConnected("good");
  auto* field = static_cast<wxTextCtrl*>(frame.FindWindow(ids::kScanField));
  ASSERT_TRUE(ClickOn(field));
  ASSERT_TRUE(WaitUntil([field] { return wxWindow::FindFocus() == field; }, 5000));
  ASSERT_TRUE(TypeText("]C0K731902"));
  Settle();
  EXPECT_EQ(field->GetValue(), "]C0K731902");
  field->Clear();
  ASSERT_TRUE(TypeText("]C0" + label));
  ASSERT_TRUE(WaitUntil([&] { return frame.assignment_rows().rows().size() == 1; }, 15000));
  EXPECT_EQ(frame.assignment_rows().rows()[0]->data.id(), label);
  EXPECT_TRUE(field->GetValue().empty());
  const std::vector<internet_test::ServiceProcess::Request> requests = service_.TakeRequests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].target.rfind("/webservice/api/V1/recordings/record/" + label + "?", 0), 0u);
  EXPECT_TRUE(dialogs_.texts.empty());
}

TEST_F(MyKeloTest, AnUntrustedCertificateIsRefusedAndNothingIsListed) {
  CClientFrame& frame = StartConnected("other");
  Scan(frame, "K731902");
  ASSERT_EQ(dialogs_.texts.size(), 1u);
  EXPECT_EQ(dialogs_.texts[0].rfind("WebService Error: ", 0), 0u) << dialogs_.texts[0];
  EXPECT_NE(dialogs_.texts[0].find("certificate"), std::string::npos) << dialogs_.texts[0];
  EXPECT_TRUE(service_.TakeRequests().empty());
  EXPECT_TRUE(frame.assignment_rows().Empty());
}

// Once the controller recorded the assignment, each instrument charge's load
// is reported used; a charge of the service's charge numbers (type "0") is
// not. A refusal is told with the code and the next charge still reported.
TEST_F(MyKeloTest, TheRecordedAssignmentReportsEachInstrumentLoadAsUsed) {
  const std::filesystem::path served = folder_ / "served";
  std::ofstream(served / "I73A", std::ios::binary) << InstrumentReply("file-refused");
  std::ofstream(served / "I73B", std::ios::binary) << InstrumentReply("file-used", "Clamp");
  std::ofstream(served / "refused", std::ios::binary) << "{\"result\": {\"state\": \"400\"}}";
  std::ofstream(served / "used", std::ios::binary) << "{\"result\": {\"state\": \"200\"}}";
  CClientFrame& frame = StartConnected("good", "236\tOK recorded\n", {PatientFile().string()});
  for (const char* code : {"K731902", "I73A", "I73B"}) Scan(frame, code);
  ASSERT_EQ(frame.assignment_rows().rows().size(), 3u);
  EXPECT_TRUE(dialogs_.texts.empty());
  service_.TakeRequests();
  SendAndNoteClose(frame, kSterileGoods, ids::kSendOk[0]);
  ASSERT_TRUE(WaitUntil([&] { return closed_; }, 20000));
  ASSERT_EQ(CapturedOf("ec").size(), 1u);
  const std::vector<internet_test::ServiceProcess::Request> requests = service_.TakeRequests();
  ASSERT_EQ(requests.size(), 2u);
  const char* const loads[] = {"file-refused", "file-used"};
  for (std::size_t at = 0; at < requests.size(); ++at) {
    EXPECT_EQ(requests[at].method, "PUT");
    EXPECT_EQ(requests[at].target, kLoadUsedPath + std::string(loads[at]) + kQuery);
    EXPECT_EQ(requests[at].authorization, "Basic c3ZjOnNlY3JldA==");
    EXPECT_EQ(requests[at].content_length, "0");
  }
  ASSERT_EQ(dialogs_.texts.size(), 1u);
  EXPECT_EQ(dialogs_.texts[0], "Assignement failed for barcode: I73A");
  EXPECT_TRUE(frame.assignment_rows().Empty());
}

// An assignment the controller did not confirm reports nothing; a service
// that is gone is told as the network error, a refused login as one.
TEST_F(MyKeloTest, AFailedReportIsToldAndAnUnconfirmedAssignmentReportsNothing) {
  std::ofstream(folder_ / "served" / "I73A", std::ios::binary) << InstrumentReply("L1");
  std::ofstream(folder_ / "served" / "I73F", std::ios::binary) << InstrumentReply("status-403");
  const struct {
    const char* answer;  // of request 236
    const char* code;
    bool service_up;
    std::size_t puts;
    const char* box;  // the start of the one box; empty: none
  } cases[] = {{"NA", "I73A", true, 0, ""},
               {"ok", "I73F", true, 1, "Error 403: Wrong Password or Username"},
               {"OK", "I73A", false, 0, "Assignement failed.\nNetwork error on assignement: "}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    service_.Stop();
    ASSERT_TRUE(service_.Start(folder_ / "served" / "web.log",
                               {internet_test::CertificatePem(folder_.path(), "good", "cert"),
                                internet_test::CertificatePem(folder_.path(), "good", "key")}));
    closed_ = false;
    dialogs_.texts.clear();
    CClientFrame& frame =
        StartConnected("good", "236\t" + std::string(c.answer) + "\n", {PatientFile().string()});
    Scan(frame, c.code);
    ASSERT_EQ(frame.assignment_rows().rows().size(), 1u);
    service_.TakeRequests();
    if (!c.service_up) service_.Stop();
    SendAndNoteClose(frame, kSterileGoods, ids::kSendOk[0]);
    ASSERT_TRUE(WaitUntil([&] { return closed_; }, 20000));
    EXPECT_EQ(CapturedOf("ec").size(), 1u);
    if (c.service_up) EXPECT_EQ(service_.TakeRequests().size(), c.puts);
    if (*c.box == '\0') {
      EXPECT_TRUE(dialogs_.texts.empty());
    } else {
      ASSERT_EQ(dialogs_.texts.size(), 1u);
      EXPECT_EQ(dialogs_.texts[0].rfind(c.box, 0), 0u) << dialogs_.texts[0];
      // The network box tells the reason behind its colon.
      if (std::string(c.box).back() == ' ') {
        EXPECT_GT(dialogs_.texts[0].size(), std::string(c.box).size());
      } else {
        EXPECT_EQ(dialogs_.texts[0], c.box);
      }
    }
    service_.Stop();
    started_.frame.reset();
    peer_.reset();
    Settle();
  }
}

// The devalue of MyKelo mode: the record from the service, request 236 for
// the pseudo patient, then one PUT of the record's load; a batch number is
// refused before anything is asked.
TEST_F(MyKeloTest, TheDevalueSendsTheRecordThenReportsItsLoadUsed) {
  const std::string label = "D0073000000000000001";
  std::ofstream(folder_ / "served" / label, std::ios::binary) << InstrumentReply("file-used");
  std::ofstream(folder_ / "served" / "used", std::ios::binary) << "{\"result\": {\"state\": \"200\"}}";
  CClientFrame& frame = StartConnected("good", "236\tOK\n236\tOK\n");
  // The page's list of devalued charges is the peer's to refuse; only the
  // devalue's own boxes count here.
  const auto boxes = [this] {
    std::vector<std::string> own;
    for (const std::string& text : dialogs_.texts)
      if (text != "Error when requesting data of devalued instruments!") own.push_back(text);
    return own;
  };
  Scan(frame, "K731902", kDevalue, ids::kDevalueScanField);
  ASSERT_EQ(boxes().size(), 1u) << ::testing::PrintToString(boxes());
  EXPECT_EQ(boxes()[0], "You can only devalue a single instrument or container, not a batch number.");
  EXPECT_TRUE(service_.TakeRequests().empty());
  Scan(frame, label, kDevalue, ids::kDevalueScanField);
  ASSERT_TRUE(WaitUntil([&] { return CapturedOf("ec").size() == 1; }, 10000));
  const std::string sent = AsciiOfCapture(CapturedOf("ec")[0]);
  for (const char* part : {"LASTNAME=QUORVANE_DEVALUE\n", "<MyKeloData><ChargenJob><Charge nr='R81'", "loadid='file-used'",
                           "inst_name='Scissors' inst_content=''></Charge>", "\nBemerkung=\n"})
    EXPECT_NE(sent.find(part), std::string::npos) << part << " in " << sent;
  const std::vector<internet_test::ServiceProcess::Request> requests = service_.TakeRequests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].method, "GET");
  EXPECT_EQ(requests[0].target.rfind("/webservice/api/V1/recordings/record/" + label + "?", 0), 0u);
  EXPECT_EQ(requests[1].method, "PUT");
  EXPECT_EQ(requests[1].target, kLoadUsedPath + std::string("file-used") + kQuery);
  EXPECT_EQ(requests[1].authorization, "Basic c3ZjOnNlY3JldA==");
  EXPECT_EQ(boxes().size(), 1u) << ::testing::PrintToString(boxes());
  EXPECT_TRUE(Screenshot(&frame, "keloassign_flow_my_kelo_devalue"));
  // A report the service refuses is told with the scanned code.
  const std::string refused = "@D2";
  std::ofstream(folder_ / "served" / "%40D2", std::ios::binary) << InstrumentReply("file-refused");
  std::ofstream(folder_ / "served" / "refused", std::ios::binary) << "{\"result\": {\"state\": \"400\"}}";
  Scan(frame, refused, kDevalue, ids::kDevalueScanField);
  ASSERT_TRUE(WaitUntil([&] { return boxes().size() == 2; }, 10000)) << ::testing::PrintToString(boxes());
  EXPECT_EQ(boxes()[1], "Devalue failed for barcode: @D2");
  EXPECT_EQ(CapturedOf("ec").size(), 2u);
  EXPECT_EQ(service_.TakeRequests().size(), 2u);
}

// Controller mode records the assignment with 206 and asks no web service,
// once.
TEST_F(MyKeloTest, ControllerModeSendsTheAssignmentWithoutAReport) {
  SetText(HKEY_LOCAL_MACHINE, "MyKeloActive", "0");
  CClientFrame& frame = StartConnected("good", "", {PatientFile().string()});
  frame.assignment_rows().Add(nullptr, {"I73A", "Scissors"}, {kImageLeaf, -1},
                              MakeRowData("I73A", "R81", "1", "L1", "134 C", "Steri", "S9", "I1", "Scissors", "2026-12-01"));
  frame.EnableSendButtons(true);
  SendAndNoteClose(frame, kSterileGoods, ids::kSendOk[0]);
  ASSERT_TRUE(WaitUntil([&] { return closed_; }, 20000));
  ASSERT_TRUE(WaitUntil([&] { return CapturedOf("ce").size() == 1; }, 5000));
  // A second OK while the window closes, as a double click gives, finds
  // nothing left to do: no box holds the ending program, nothing is sent.
  ASSERT_TRUE(ClickOn(frame.FindWindow(ids::kSendOk[0])));
  Settle();
  EXPECT_TRUE(CapturedOf("ec").empty());
  EXPECT_EQ(CapturedOf("ce").size(), 1u);
  EXPECT_TRUE(service_.TakeRequests().empty());
  EXPECT_TRUE(dialogs_.texts.empty());
}

}  // namespace
}  // namespace kelo::assign::testing
