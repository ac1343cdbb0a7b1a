// The main window as the window tests start it: on a main and a memory
// database, with the program folder and the start page's archive given
// (empty: none), shown; its start-up tasks run soon after. And the columns
// of tblInstruments that the instrument lists read.
#pragma once

#include <string>
#include <utility>

#include "programs/orlan/core/message_log.h"
#include "programs/orlan/window/main_frame.h"
#include "platform/corelib/sqlite/database.h"
#include "platform/ui/top_level_window.h"

namespace kelo::orlan::testing {

inline constexpr char kInstrumentListTable[] =
    "CREATE TABLE tblInstruments (InstrID INTEGER PRIMARY KEY, InstrName TEXT,"
    " InstrIsDeleted INT, InstrIsContainer INT, InstrIsTemplate INT, InstrHasParent INT,"
    " fkInstrStatID INT, fkInstrCritID INT, fkInstrExtStatID INT, InstrHasChildren INT);";

inline kelo::ui::TopLevelWindowPtr<MainFrame> StartFrame(MessageLog& log, const kelo::sqlite::Database& main_db,
                                                         const kelo::sqlite::Database& memory_db,
                                                         const std::string& program_folder = {},
                                                         const std::string& resource_archive = {}) {
  MainFrameContext context;
  context.log = &log;
  context.main_db = &main_db;
  context.memory_db = &memory_db;
  context.program_folder = program_folder;
  context.resource_archive = resource_archive;
  auto frame = kelo::ui::MakeTopLevelWindow<MainFrame>(std::move(context));
  frame->Show();
  return frame;
}

}  // namespace kelo::orlan::testing
