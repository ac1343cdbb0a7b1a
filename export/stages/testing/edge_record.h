// The process record of the stage tests: the Tuttnauer Edge golden record
// of the parser tests (two sensors, eight stages, their statistics and the
// printout as the report), loaded into a record file. The golden dump keeps
// values only, so the stage-name list that the device's description gives
// the process data is added here.
#pragma once

#include <string>

#include "export/stages/record_sections.h"
#include "export/stages/testing/dump_loader.h"
#include "export/stages/testing/record_file.h"

namespace kelo::layout::test {

inline constexpr char kEdgeRecordClass[] = "{9F9703FC-BE65-4876-BC96-1B6E38B83508}";
inline const std::string kEdgeGoldenDump = KELO_SOURCE_DIR "/parsers/tuttnauer_edge/tests/golden/edge_cycle.dump";
// Lines 0 to 10: the codes the Edge writes for its stages.
inline constexpr char kEdgeStageNames[] =
    "Idle\nEnd\nStart\nPrepare\nVacuum 1\nSteam 1\nVacuum 2\nSteam 2\nHeating\nSterilization\nDrying";

inline kelo::corelib::CKeloStorage BuildEdgeRecord(CRecordFile& file,
                                    const std::function<void(const kelo::corelib::CKeloStorage& root)>& more = nullptr) {
  return file.Build(kEdgeRecordClass, [&](const kelo::corelib::CKeloStorage& root) {
    std::string error;
    ASSERT_TRUE(LoadDump(kEdgeGoldenDump, root, &error)) << error;
    kelo::corelib::CKeloStorage data = root.GetStorage(JoinSectionPath(kSectionDevice, kSectionProcessData).GetString());
    ASSERT_TRUE(data.IsValid());
    ASSERT_TRUE(data.GetProperty(7, kelo::storage::sofNoCreate).SetFormat(kEdgeStageNames));
    if (more) more(root);
  });
}

}  // namespace kelo::layout::test
