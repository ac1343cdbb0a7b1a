// The release report to the ERP: the ReleaseData document of a released
// process's instruments (each top-level instrument with, depth first,
// everything it holds) and the fourteen parameters of the report's call.
// An instrument listed twice, or met again inside another, is reported once,
// so that a containment cycle cannot loop.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kits/companion/erp/erp_session.h"
#include "kits/companion/odbc/odbc_connection.h"
#include "platform/corelib/sqlite/database.h"

namespace kelo::controller::erp {

// The document for the process; the root alone without a database. Read
// failures are lines "ESD12: <code>:<message>" ("EMT1: " for the contents)
// with the database fault, and leave that instrument out.
std::string ReleaseDocument(const kelo::sqlite::Database* database, std::uint32_t process_id,
                            const std::vector<std::int64_t>& instrument_ids, const ErpLog& log);

struct ReleaseReport {
  std::string process_id;  // as the release job gives it
  std::int64_t erp_device_id = 0;
  std::string record_folder;
  std::string pdf_file;
  std::string kelo_id;
  std::string outcome;
  std::string clearing;
  std::string user;
  std::string start;  // year-month-day hours:minutes:seconds
  std::string end;
  std::string cycle_id;
  std::string created;
  std::string document;
};

// The record folder with the PDF file's part from "\records" on (any letter
// case), or the folder alone.
std::string ReportDocumentPath(const std::string& record_folder, const std::string& pdf_file);

std::vector<odbc::OdbcParameter> ReleaseReportParameters(const ReleaseReport& report);

}  // namespace kelo::controller::erp
