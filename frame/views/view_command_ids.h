// The command ids that the documents and views handle or turn off, and the
// templates of the document kinds. The ids are the menus' and the main
// window's; none falls into the toolkit's reserved range.
#pragma once

#include "platform/base/wintypes.h"
#include "frame/app/documents/document_templates.h"

namespace kelo::views {

// Document templates, one per document kind.
using kelo::app::kTemplateCalendar;
using kelo::app::kTemplateDatabase;
using kelo::app::kTemplatePdfList;
using kelo::app::kTemplateProtocol;
using kelo::app::kTemplateRecords;
using kelo::app::kTemplateRoutineTest;
using kelo::app::kTemplateScript;
using kelo::app::kTemplateScriptList;
using kelo::app::kTemplateServiceNote;
using kelo::app::kTemplateSettings;
using kelo::app::kTemplateUser;
using kelo::app::kTemplateValidator;

inline constexpr UINT ID_CMD_START_TRACKING = 32782;
inline constexpr UINT ID_CMD_DEVICE_RECORDS = 32790;
inline constexpr UINT ID_CMD_DEVICE_PDF_LIST = 32793;
inline constexpr UINT ID_FILE_SAVE_AS_PDF = 32818;
inline constexpr UINT ID_CMD_SCRIPT_NEW = 32826;
inline constexpr UINT ID_CMD_SCRIPT_RUN = 32828;
inline constexpr UINT ID_CMD_OPEN_RECORDS = 32835;
inline constexpr UINT ID_CMD_OPEN_PDF_LIST = 32836;
inline constexpr UINT ID_CMD_SCRIPT_OPEN_SELECTED = 32838;
inline constexpr UINT ID_CMD_SCRIPT_RUN_EX = 32839;
inline constexpr UINT ID_FILE_SAVE_AS_PDF_DIRECT = 32843;
inline constexpr UINT ID_FILE_LIST_COPY_TO_FOLDER = 32846;
inline constexpr UINT ID_FILE_LIST_OPEN_SELECTED = 32847;
inline constexpr UINT ID_FILE_LIST_RESET_FILTER = 32849;
inline constexpr UINT ID_FILE_LIST_PRINT_LABELS = 32850;
inline constexpr UINT ID_CMD_AUDIT_DETAILS = 32881;
inline constexpr UINT ID_CMD_SETTINGS_EDIT = 32882;
inline constexpr UINT ID_CMD_ROUTINE_TEST_FIELD_ADD = 32883;
inline constexpr UINT ID_CMD_ROUTINE_TEST_FIELD_REMOVE = 32884;
inline constexpr UINT ID_CMD_USER_FIELD_ADD = 32833;
inline constexpr UINT ID_CMD_USER_FIELD_REMOVE = 32834;
inline constexpr UINT ID_CMD_USER_FIELD_EDIT = 32866;
inline constexpr UINT ID_CMD_ROUTINE_TEST_FIELD_EDIT = 32885;
inline constexpr UINT ID_CMD_SERVICE_NOTE_NEW = 41002;
inline constexpr UINT ID_CMD_SERVICE_NOTE_EDIT = 41004;
inline constexpr UINT ID_CMD_ROUTINE_TEST_RELEASE = 32889;
inline constexpr UINT ID_CMD_PRESELECTED_PAGE_CHANGED = 32894;
inline constexpr UINT ID_CMD_FILE_LIST_REFRESH = 32897;
inline constexpr UINT ID_FILE_LIST_SORTING = 32898;
inline constexpr UINT ID_FILE_LIST_COLUMNS = 32899;
inline constexpr UINT ID_FILE_LIST_FILTER = 32901;
inline constexpr UINT ID_CMD_SERVICE_NOTE_RELEASE = 32906;
inline constexpr UINT ID_CMD_RELEASE = 32913;
inline constexpr UINT ID_CMD_SERVICE_NOTE_DELETE = 41003;
inline constexpr UINT ID_FILE_SAVE_AS = 57604;
inline constexpr UINT ID_FILE_PRINT = 57607;
inline constexpr UINT ID_FILE_PRINT_DIRECT = 57608;
inline constexpr UINT ID_FILE_PRINT_PREVIEW = 57609;
inline constexpr UINT ID_EDIT_COPY = 57634;
inline constexpr UINT ID_EDIT_PASTE = 57637;
inline constexpr UINT ID_EDIT_SELECT_ALL = 57642;

}  // namespace kelo::views
