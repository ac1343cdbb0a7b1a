/*
 * Answers a material request. The document is read into a flat struct, and its option selects a
 * lookup, a registration, a correction or a search. Lookup and registration write what they find
 * into one map of placeholder values, from which a common template is filled at the end. A search
 * and a successful correction set the reply themselves and return before that template. Status
 * bits gathered by the queries object are copied into the answer before either return.
 */
#include "kits/companion/jobs/material_check.h"

#include <map>
#include <memory>
#include <optional>

#include "kits/companion/jobs/charge_query.h"
#include "kits/companion/jobs/job_document.h"
#include "kits/companion/jobs/patient_search.h"
#include "kits/companion/jobs/xml_reader.h"

namespace kelo::controller {
namespace {

using kelo::sqlite::ColumnValue;
using Fills = std::map<std::string, std::string, std::less<>>;

constexpr char kHead[] = "<OrlanData><MatCheckJob option='#OPTION' error='#ERROR'>";
constexpr char kElement[] =
    "<Material format='#FORMAT'><MatID>#MATID</MatID><MatScanCode>#SCANCODE</MatScanCode>"
    "<MatDescription>#DESCRIPTION</MatDescription><ManufacturerID>#MANID</ManufacturerID>"
    "<ManufacturerCode>#MANUFACTUTRER_CODE</ManufacturerCode><ManufacturerName>#MANUFACTUTRER_NAME</ManufacturerName>"
    "<ManufacturerLink>#MANUFACTUTRER_LINK</ManufacturerLink></Material>";
constexpr char kTail[] = "</MatCheckJob></OrlanData>";
// The spelling must agree between the templates, this table and the keys of the fills; a name
// missing here is never replaced. No name is the start of another, so their order is free, but a
// new name that begins with an existing one would have to stand before it.
constexpr std::string_view kPlaceholders[] = {"#OPTION",      "#ERROR",  "#FORMAT",
                                              "#MATID",       "#SCANCODE", "#DESCRIPTION",
                                              "#MANID",       "#MANUFACTUTRER_CODE", "#MANUFACTUTRER_NAME",
                                              "#MANUFACTUTRER_LINK"};
// Hits reads these six columns by position, so both change together. The inner join leaves out a
// material whose manufacturer row is missing.
constexpr char kSearchColumns[] =
    "SELECT MatID,MatDescription,ManufacturerID,ManufacturerCode,ManufacturerName,ManufacturerLink FROM tblMaterial"
    " INNER JOIN tblMaterialManufacturer ON tblMaterial.fkManufacturerID=tblMaterialManufacturer.ManufacturerID";

ColumnValue Text(std::string_view value) { return ColumnValue(std::string(value)); }

// One pass over the template, so that a filled value is never filled
// again; a placeholder without a value stays as its own text.
std::string Fill(std::string_view text, const Fills& fills) {
  std::string filled;
  while (!text.empty()) {
    bool replaced = false;
    for (const std::string_view name : kPlaceholders) {
      if (text.substr(0, name.size()) != name) continue;
      // The map's transparent std::less<> lets find take the string_view without building a
      // string.
      const auto value = fills.find(name);
      // Values are escaped on the way in, while the template's own tags pass through untouched.
      // With #MATID set to 7, "#MATID;" becomes "7;".
      filled += value == fills.end() ? std::string(name) : EscapeXmlText(value->second);
      text.remove_prefix(name.size());
      replaced = true;
      break;
    }
    if (replaced) continue;
    filled += text.front();
    text.remove_prefix(1);
  }
  return filled;
}

// The first material of the request.
struct MaterialRequest {
  int option = 0;
  std::string format;
  std::string id;
  std::string scan_code;
  std::string description;
  std::string manufacturer_id;
  std::string manufacturer_code;
  std::string manufacturer_name;
  std::string manufacturer_link;
};

// Gives nullopt only when the document does not parse. A document with an option but no material
// still gives a request, with its other texts empty.
std::optional<MaterialRequest> ReadRequest(std::u16string_view document) {
  CXmlReader reader(document, JobReadMode::kMaterialCheck);
  if (!reader.Parse()) return std::nullopt;
  MaterialRequest request;
  const std::string option = reader.result().GetValue("option");
  // Nine characters keep the number within an int: 999999999 is below 2147483647.
  request.option = static_cast<int>(CellNumber(option.substr(0, 9)));
  // The material is taken from index 1, so at least two elements must be there before At(1) is
  // used.
  if (reader.result().Count() < 2) return request;
  const auto* nested = std::get_if<std::shared_ptr<const CKeloData>>(&reader.result().At(1)->value);
  if (nested == nullptr || *nested == nullptr) return request;
  const CKeloData& material = **nested;
  request.format = material.GetValue("format");
  request.id = material.GetValue("MatID");
  request.scan_code = material.GetValue("MatScanCode");
  request.description = material.GetValue("MatDescription");
  request.manufacturer_id = material.GetValue("ManufacturerID");
  request.manufacturer_code = material.GetValue("ManufacturerCode");
  request.manufacturer_name = material.GetValue("ManufacturerName");
  request.manufacturer_link = material.GetValue("ManufacturerLink");
  return request;
}

constexpr char kManufacturerByCode[] =
    "SELECT ManufacturerID,ManufacturerName,ManufacturerLink FROM tblMaterialManufacturer WHERE ManufacturerCode=?1;";

// The option in the reply tells the client what was found: 3 for a known material, 2 for an
// unknown one that is not HIBC, 5 for an unknown HIBC material whose manufacturer is known, and 4
// when the manufacturer is unknown too.
void LookUp(GuardedQueries& queries, const MaterialRequest& request, Fills& fills) {
  const auto material = queries.FirstRow(
      "EMA1: ", "SELECT MatID,MatDescription,fkManufacturerID FROM tblMaterial WHERE MatScanCode=?1;",
      {Text(request.scan_code)});
  if (material) {
    fills["#OPTION"] = "3";
    fills["#MATID"] = (*material)[0];
    fills["#DESCRIPTION"] = (*material)[1];
    fills["#MANID"] = (*material)[2];
    // The material row holds just the manufacturer's id, so code, name and link take a second
    // query. Without a hit there, the id found above is still reported.
    const auto maker = queries.FirstRow(
        "EMA2: ",
        "SELECT ManufacturerCode,ManufacturerName,ManufacturerLink FROM tblMaterialManufacturer WHERE ManufacturerID=?1;",
        {ColumnValue(CellNumber((*material)[2]))});
    if (maker) {
      fills["#MANUFACTUTRER_CODE"] = (*maker)[0];
      fills["#MANUFACTUTRER_NAME"] = (*maker)[1];
      fills["#MANUFACTUTRER_LINK"] = (*maker)[2];
    }
    return;
  }
  if (request.format != "HIBC") {
    fills["#OPTION"] = "2";
    fills["#MANUFACTUTRER_CODE"] = "NONE";
    return;
  }
  // The code goes back even when no manufacturer has it, so the client sees which code was looked
  // up.
  fills["#MANUFACTUTRER_CODE"] = request.manufacturer_code;
  const auto maker = queries.FirstRow("EMA3: ", kManufacturerByCode, {Text(request.manufacturer_code)});
  fills["#OPTION"] = maker ? "5" : "4";
  if (!maker) return;
  fills["#MANID"] = (*maker)[0];
  fills["#MANUFACTUTRER_NAME"] = (*maker)[1];
  fills["#MANUFACTUTRER_LINK"] = (*maker)[2];
}

// The manufacturer of a registration, found or stored; nullopt when
// neither worked.
std::optional<std::int64_t> RegisterManufacturer(GuardedQueries& queries, const MaterialRequest& request,
                                                 Fills& fills) {
  // A HIBC request identifies its manufacturer by code, any other by name, since it has no code of
  // its own to go by.
  const bool hibc = request.format == "HIBC";
  const auto found =
      hibc ? queries.FirstRow("EMA4: ", kManufacturerByCode, {Text(request.manufacturer_code)})
           : queries.FirstRow("EMA5: ",
                              "SELECT ManufacturerID,ManufacturerName,ManufacturerLink FROM tblMaterialManufacturer"
                              " WHERE ManufacturerName=?1;",
                              {Text(request.manufacturer_name)});
  fills["#MANUFACTUTRER_CODE"] = hibc ? request.manufacturer_code : "NONE";
  if (found) {
    fills["#MANID"] = (*found)[0];
    // For HIBC the match was on the code, so the stored name replaces the requested one; in the
    // other case the match was on the name itself.
    fills["#MANUFACTUTRER_NAME"] = hibc ? (*found)[1] : request.manufacturer_name;
    fills["#MANUFACTUTRER_LINK"] = (*found)[2];
    return CellNumber((*found)[0]);
  }
  // Reached when no manufacturer was found. The row takes code, name and link from the request,
  // and the reply then shows the request's code in place of a "NONE" set above.
  const auto stored = queries.Rows(
      "EMA6: ",
      "INSERT INTO tblMaterialManufacturer(ManufacturerCode,ManufacturerName,ManufacturerLink) VALUES(?1,?2,?3);",
      {Text(request.manufacturer_code), Text(request.manufacturer_name), Text(request.manufacturer_link)});
  if (!stored) return std::nullopt;
  // Must be read before the material is inserted, because SQLite keeps one last row id per
  // connection and the next insert replaces it.
  const std::int64_t id = queries.database().LastInsertRowId();
  fills["#MANID"] = std::to_string(id);
  fills["#MANUFACTUTRER_CODE"] = request.manufacturer_code;
  fills["#MANUFACTUTRER_NAME"] = request.manufacturer_name;
  fills["#MANUFACTUTRER_LINK"] = request.manufacturer_link;
  return id;
}

void Register(GuardedQueries& queries, const MaterialRequest& request, Fills& fills, MaterialAnswer& answer) {
  const auto manufacturer = RegisterManufacturer(queries, request, fills);
  // The material row refers to its manufacturer by id, so without one the registration ends before
  // tblMaterial is touched.
  if (!manufacturer) {
    answer.status_bits |= kStatusMaterialData;
    queries.Log("Error in getting manufacturer ID.");
    return;
  }
  const auto stored = queries.Rows(
      "EMA7: ", "INSERT INTO tblMaterial(MatScanCode,MatDescription,fkManufacturerID) VALUES(?1,?2,?3);",
      {Text(request.scan_code), Text(request.description), ColumnValue(*manufacturer)});
  if (!stored) {
    fills["#ERROR"] = "MAT_ERR";
    return;
  }
  // The material's insert was the last one, so this is now the material's id and no longer the
  // manufacturer's.
  fills["#MATID"] = std::to_string(queries.database().LastInsertRowId());
  fills["#ERROR"] = "MAT_OK";
  fills["#DESCRIPTION"] = request.description;
}

// Both updates or neither.
bool Correct(GuardedQueries& queries, const MaterialRequest& request) {
  const auto& database = queries.database();
  // IMMEDIATE takes SQLite's write lock at the start, so a database that another writer holds
  // fails here, before either update has run.
  if (!database.Run("BEGIN IMMEDIATE;").ok()) return false;
  // The && skips the second update when the first fails. The manufacturer row is shared, so its
  // new code, name and link apply to each material that refers to it.
  const bool updated =
      queries.Rows("EMA8: ",
                   "UPDATE tblMaterialManufacturer SET ManufacturerCode=?1,ManufacturerName=?2,ManufacturerLink=?3"
                   " WHERE ManufacturerID=?4;",
                   {Text(request.manufacturer_code), Text(request.manufacturer_name), Text(request.manufacturer_link),
                    ColumnValue(CellNumber(request.manufacturer_id))}) &&
      queries.Rows("EMA8: ", "UPDATE tblMaterial SET MatDescription=?1,fkManufacturerID=?2 WHERE MatID=?3;",
                   {Text(request.description), ColumnValue(CellNumber(request.manufacturer_id)),
                    ColumnValue(CellNumber(request.id))});
  if (updated && database.Run("COMMIT;").ok()) return true;
  // A failed update and a failed COMMIT both end here. The rollback closes the transaction so that
  // the connection can begin another; its own result would change nothing about the false
  // returned.
  static_cast<void>(database.Run("ROLLBACK;"));
  return false;
}

// Hits of option 8 and 9 as elements: columns material id, description,
// manufacturer id, code, name, link.
std::string Hits(const std::vector<QueryRow>& rows) {
  std::string elements;
  for (const QueryRow& row : rows) {
    // Each row gets a fresh map, so no value carries over from the row before. The format is
    // derived from the manufacturer code: "NONE" gives NONE, any other code gives HIBC.
    const Fills fills = {{"#MATID", row[0]},           {"#DESCRIPTION", row[1]},
                         {"#MANID", row[2]},           {"#MANUFACTUTRER_CODE", row[3]},
                         {"#MANUFACTUTRER_NAME", row[4]}, {"#MANUFACTUTRER_LINK", row[5]},
                         {"#FORMAT", row[3] == "NONE" ? "NONE" : "HIBC"}};
    elements += Fill(kElement, fills);
  }
  return elements;
}

std::string Search(GuardedQueries& queries, const MaterialRequest& request) {
  // The percent sign in front lets LIKE match the text after any run of characters, not just at
  // the start of the column.
  const auto containing = [](std::string_view text) { return "%" + PrefixPattern(text); };
  std::optional<std::vector<QueryRow>> rows;
  if (request.option == 8) {
    rows = queries.Rows("EMA9: ", std::string(kSearchColumns) + " WHERE MatDescription LIKE ?1 ESCAPE '\\';",
                        {Text(containing(request.description))});
  } else {
    rows = queries.Rows("EMA10: ", std::string(kSearchColumns) + " WHERE ManufacturerName LIKE ?1 ESCAPE '\\';",
                        {Text(containing(request.manufacturer_name))});
    // Option 9 has one search text for both columns: when the name gives no hit, or its query
    // fails, the same text is tried as a manufacturer code.
    if (!rows || rows->empty()) {
      rows = queries.Rows("EMA11: ", std::string(kSearchColumns) + " WHERE ManufacturerCode LIKE ?1 ESCAPE '\\';",
                          {Text(containing(request.manufacturer_name))});
    }
  }
  // A failed query and an empty result look the same in the reply, option 10; a hit answers with
  // option 3.
  const bool hit = rows && !rows->empty();
  // The hits are already filled and are appended after the head, so a description that contains
  // "#OPTION" is not filled a second time.
  return Fill(kHead, {{"#OPTION", hit ? "3" : "10"}}) + (hit ? Hits(*rows) : std::string()) + kTail;
}

}  // namespace

MaterialAnswer CheckMaterial(const kelo::sqlite::Database* database, std::u16string_view document, const JobLog& log) {
  MaterialAnswer answer;
  const auto request = ReadRequest(document);
  if (!request) {
    // The one path that sets result to 1. It comes before any use of the database, so an
    // unreadable document gets this reply whether the database is open or not.
    answer.status_bits |= kStatusMaterialData;
    log("Error parsing material data");
    answer.reply = std::string(kJobDeclaration) + "<nothing>none</nothing>";
    answer.result = 1;
    return answer;
  }
  // The option starts as an empty value, so a request that no branch below handles answers with
  // option='' and not with the placeholder's name.
  Fills fills = {{"#FORMAT", request->format}, {"#SCANCODE", request->scan_code}, {"#OPTION", ""}};
  const bool open = database != nullptr && database->IsOpen();
  const int option = request->option;
  if (!open) {
    // A registration is answered with option 3 even while the database is closed; nothing is
    // stored then, and neither MAT_OK nor MAT_ERR is filled in.
    if (option == 6) fills["#OPTION"] = "3";
  } else {
    GuardedQueries queries(*database, log);
    if (option == 1) LookUp(queries, *request, fills);
    if (option == 6) {
      fills["#OPTION"] = "3";
      Register(queries, *request, fills, answer);
    }
    // Success is the bare word, without a declaration. On failure the reply stays empty, and the
    // common template below answers with an empty option.
    if (option == 7 && Correct(queries, *request)) answer.reply = "MAT_OK";
    if (option == 8 || option == 9) answer.reply = std::string(kJobDeclaration) + Search(queries, *request);
    // Copied ahead of the return below, so that failures in a search or correction reach the
    // caller as well.
    answer.status_bits |= queries.status_bits();
    if (!answer.reply.empty()) return answer;
  }
  // Reached by lookups, registrations, failed corrections, unhandled options and requests made
  // while the database is closed.
  answer.reply = std::string(kJobDeclaration) + Fill(std::string(kHead) + kElement + kTail, fills);
  return answer;
}

}  // namespace kelo::controller
