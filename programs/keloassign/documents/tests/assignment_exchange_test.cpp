#include <gtest/gtest.h>

#include "programs/keloassign/core/controller_connection.h"
#include "programs/keloassign/core/testing/controller_peer.h"
#include "programs/keloassign/documents/assignment_message.h"
#include "kits/companion/codes/code128.h"

namespace kelo::assign {
namespace {

using test_peer::ControllerPeer;

constexpr std::uint8_t kAssignment = 206;
constexpr std::uint8_t kMyKeloAssignment = 236;

AssignmentInput Assignment() {
  kelo::controller::Code128 code;
  code.MakePair('C', 4711, 2);
  AssignmentInput input;
  input.patient_file_kind = 2;
  input.patient_lines = std::vector<std::string>{"PVS=X", "LASTNAME=O'Neil & <Sons>"};
  input.charges.push_back({"K'1", kNativeChargeId, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}});
  input.charges.push_back({std::string(code.digit_text()), "17", "T", "3", {}, {}, {}, {}, {}, {}, {},
                           {{"5", "1", "Clamp"}, {"6", "2", "Tray"}}});
  input.material_ids = {"M1", "M<2"};
  input.remarks = {"a", "b"};
  return input;
}

SYSTEMTIME Now() {
  SYSTEMTIME local{};
  local.wYear = 2026;
  local.wMonth = 12;
  local.wDay = 30;
  return local;
}

TEST(AssignmentExchangeTest, TheControllerPeerReadsTheMessageItReceives) {
  ControllerPeer peer("assignment", test_peer::kPeerKey);
  std::string reason;
  auto connection =
      ControllerConnection::Connect("127.0.0.1", peer.Port(), test_peer::kPeerKey, kConnectWaitMs, reason);
  ASSERT_TRUE(connection) << reason;
  ASSERT_TRUE(connection->Send(kAssignment, AssignmentMessage(Assignment(), Now())));
  const std::string line = "assignment OrlanData procs=K'1,4711 instruments=5,6 materials=M1,M<2 "
                           "lastname=O'Neil & <Sons> remarks=a b";
  EXPECT_NE(ControllerPeer::WaitForLine(peer.capture_file(), line).find(line), std::string::npos);

  AssignmentInput my_kelo = Assignment();
  my_kelo.my_kelo = true;
  const RequestOutcome answer =
      connection->Request(kMyKeloAssignment, AssignmentMessage(my_kelo, Now()), 512, kCheckWaitMs);
  ASSERT_EQ(answer.kind, RequestOutcome::Kind::kAnswer) << answer.reason;
  EXPECT_TRUE(AssignmentRecorded(answer.text));
  EXPECT_NE(ControllerPeer::WaitForLine(peer.capture_file(), "assignment MyKeloData").find("MyKeloData procs=-,-"),
            std::string::npos);
}

}  // namespace
}  // namespace kelo::assign
