/*
 * Turns one request text into a patient's history by walking from the patient to the visits and on
 * to each visit's processes, instruments and materials, building the answer as it goes.
 * PatientHistory splits the request, looks the patient up and hands over to PortalHistory or
 * SeparatorHistory, which both take their visits from VisitsOf and their materials from
 * MaterialsOf. All queries go through one HistoryReader that holds the caller's answer: a failed
 * query marks it and yields no rows, but the walk carries on, so the text can be relied on only
 * while `failed` is false.
 */
#include "programs/kelocontroller/assign/history.h"

#include <cstdio>
#include <optional>
#include <vector>

#include "programs/kelocontroller/assign/statements.h"
#include "kits/companion/codes/code128.h"
#include "kits/companion/jobs/job_document.h"

namespace kelo::controller::assign {
namespace {

using kelo::sqlite::Database;
using Value = kelo::sqlite::ColumnValue;

// The request cut into its parts. `from` and `to` are filled whatever the mode, but VisitsOf heeds
// them only when `period` is true.
struct HistoryRequest {
  bool period = false;
  std::string last_name;
  std::string first_name;
  std::string birthday;
  std::string from;
  std::string to;
};

// A view of what follows the first `start`, empty when there is none. A missing colon or comma
// therefore leaves the later fields of RequestOf empty instead of failing.
std::string_view After(std::string_view text, char start) {
  const std::size_t at = text.find(start);
  return at == std::string_view::npos ? std::string_view() : text.substr(at + 1);
}

// Without a `stop`, find gives npos and the whole text is taken, so "ALL:Doe,Jane:1980-05-01"
// needs no closing colon after the birthday.
std::string Before(std::string_view text, char stop) { return std::string(text.substr(0, text.find(stop))); }

// Peels the request from left to right, searching each separator only in what is left.
// "PAR:Doe,Jane:1980-05-01:2024-01-01+2024-02-01" gives Doe, then Jane, then the birthday, then
// the two ends of the period.
HistoryRequest RequestOf(std::string_view text) {
  HistoryRequest request;
  request.period = text.substr(0, 3) == "PAR";
  const std::string_view names = After(text, ':');
  request.last_name = Before(names, ',');
  const std::string_view first = After(names, ',');
  request.first_name = Before(first, ':');
  const std::string_view rest = After(first, ':');
  request.birthday = Before(rest, ':');
  // Everything after the birthday's colon belongs to the period, so colons inside its times are
  // kept and only the '+' divides it.
  const std::string_view period = After(rest, ':');
  request.from = Before(period, '+');
  request.to = std::string(After(period, '+'));
  return request;
}

// A number may be stored as an integer or as text; null and the other kinds count as 0, which
// ItemPiece tests for.
std::int64_t IntegerOf(const Value& value) {
  if (value.kind() == Value::Kind::kInteger) return value.integer();
  return value.kind() == Value::Kind::kText ? LeadingNumber(value.text()) : 0;
}

// "%d-%m-%Y" of a stored end "y-m-d h:m:s", "00-00-0000" for anything else.
std::string EndDay(const std::string& end) {
  // DayOf ignores the time, so the colon is what shows that one was stored: "2024-03-05 10:20:30"
  // gives "05-03-2024", but "2024-03-05" alone gives the zeros.
  const auto day = DayOf(end);
  if (!day || end.find(':') == std::string::npos) return "00-00-0000";
  const std::chrono::year_month_day date{*day};
  char text[16];
  std::snprintf(text, sizeof text, "%02u-%02u-%04d", static_cast<unsigned>(date.day()),
                static_cast<unsigned>(date.month()), static_cast<int>(date.year()));
  return text;
}

// Reads on; each failed step is logged and marks the answer failed.
class HistoryReader {
 public:
  // Dereferences the database at once and keeps references, so the context must have a database
  // and both arguments must outlive the reader.
  HistoryReader(const HistoryContext& context, HistoryAnswer& answer)
      : context_(context), db_(*context.database), answer_(answer) {}

  // The rows of a query, none after a failure.
  std::vector<std::vector<Value>> Rows(const char* step, std::string_view sql, std::initializer_list<Value> values) {
    std::vector<std::vector<Value>> rows;
    if (auto failure = QueryRows(db_, step, sql, values, rows)) Fail(*failure);
    return rows;
  }

  // Records the failure in the shared answer without stopping the walk; |= keeps bits that were
  // set before.
  void Fail(const StepFailure& failure) {
    answer_.failed = true;
    answer_.status_bits |= kStatusStatementFailed;
    context_.log(failure.Line() + "\n");
  }

 private:
  const HistoryContext& context_;
  const Database& db_;
  HistoryAnswer& answer_;
};

// `id` leads to the visit's processes and materials. The time stamp stays text, as the period is
// compared as text.
struct Visit {
  std::int64_t id;
  std::string time_stamp;
  std::string doctor;
  std::string remark;
};

// The patient's visits, oldest first (newest first in the portal's form),
// one per time stamp.
std::vector<Visit> VisitsOf(HistoryReader& reader, std::int64_t patient, const HistoryRequest& request,
                            const char* step, const char* order) {
  // The inner SELECT keeps the lowest PatVDDSID among the patient's rows with one time stamp; IS,
  // unlike =, also matches null with null. ?2 is 0 outside the period mode and switches the bounds
  // off. The bounds are inclusive but textual: with a `to` of "2024-01-31", a visit at "2024-01-31
  // 09:00:00" falls outside, being the longer text. `order` is pasted into the statement, so it
  // must be a fixed word from the code.
  const std::string sql = std::string(
                              "SELECT PatVDDSID, PatVDDSCreationTS, PatVDDSDoctor, PatVDDSRemark FROM tblPatVDDS v"
                              " WHERE fkPatID = ?1 AND (?2 = 0 OR (PatVDDSCreationTS >= ?3 AND PatVDDSCreationTS <= ?4))"
                              " AND PatVDDSID = (SELECT min(PatVDDSID) FROM tblPatVDDS w WHERE w.fkPatID = v.fkPatID"
                              " AND w.PatVDDSCreationTS IS v.PatVDDSCreationTS) ORDER BY PatVDDSCreationTS ") +
                          order + ", PatVDDSID";
  std::vector<Visit> visits;
  for (const auto& row : reader.Rows(step, sql,
                                     {Value(patient), Value(std::int64_t{request.period}), Value(request.from),
                                      Value(request.to)})) {
    visits.push_back({IntegerOf(row[0]), TextOf(row[1]), TextOf(row[2]), TextOf(row[3])});
  }
  return visits;
}

// A top-level item becomes "#digits:name%", any other one "name:". An instrument without a row
// adds nothing.
std::string ItemPiece(HistoryReader& reader, std::int64_t process, const std::vector<Value>& item) {
  const std::int64_t instrument = IntegerOf(item[0]);
  const std::int64_t counter = IntegerOf(item[1]);
  const std::int64_t top_level = IntegerOf(item[2]);
  if (instrument == 0 && counter == 0 && top_level == 0) return "#FMT_KELO%";
  const auto rows =
      reader.Rows("EBH6", "SELECT InstrName, InstrIsTemplate FROM tblInstruments WHERE InstrID = ?1", {item[0]});
  if (rows.empty()) return {};
  const std::string name = TextOf(rows[0][0]);
  if (top_level != 1) return name + ":";
  Code128 code;
  // The codes take 32-bit numbers. Without this check the casts would wrap, and 4294967297 would
  // be coded as 1, another instrument's number.
  const auto fits = [](std::int64_t n) { return n >= 0 && n <= 0xFFFFFFFF; };
  if (fits(process) && fits(instrument) && fits(counter)) {
    // A plain instrument is coded by process and instrument alone; a template's code also carries
    // the counter.
    if (IntegerOf(rows[0][1]) == 0) {
      code.MakePair('C', static_cast<std::uint32_t>(process), static_cast<std::uint32_t>(instrument));
    } else {
      code.MakeTriple(static_cast<std::uint32_t>(process), static_cast<std::uint32_t>(instrument),
                      static_cast<std::uint32_t>(counter));
    }
  }
  return "#" + std::string(code.digit_text()) + ":" + name + "%";
}

// Yields the item pieces, "$", the charge number and, if a device is found, "~", the end day, \x11
// and the device name, as in "#FMT_KELO%$K17~05-03-2024" followed by \x11 and the name.
std::string ProcessPiece(HistoryReader& reader, const Visit& visit, const std::vector<Value>& process) {
  std::string piece;
  // The query needs both the process and the visit, or instruments that the same process supplied
  // to other visits would show up here.
  for (const auto& item : reader.Rows("EBH5",
                                      "SELECT fkPPInstrID, CounterID, TopLevel FROM tblPatientProcess"
                                      " WHERE fkPPProcID = ?1 AND fkPatVDDSID = ?2 ORDER BY rowid",
                                      {process[0], Value(visit.id)})) {
    piece += ItemPiece(reader, IntegerOf(process[0]), item);
  }
  const std::string charge = TextOf(process[1]);
  piece += "$" + charge;
  const auto devices = reader.Rows("EBH7",
                                   "SELECT DISTINCT DevName FROM tblDevices LEFT JOIN tblProcess"
                                   " ON fkProcDeviceID = DevID WHERE tblProcess.ProcKeloID = ?1",
                                   {Value(charge)});
  // The end day hangs on the device: without a device row the piece stops after the charge number.
  if (!devices.empty()) piece += "~" + EndDay(TextOf(process[2])) + "\x11" + TextOf(devices[0][0]);
  return piece;
}

// The visit's materials in order, each with its row or none when the
// material or its maker is not found.
std::vector<std::optional<std::vector<Value>>> MaterialsOf(HistoryReader& reader, const Visit& visit,
                                                           const char* ids_step, const char* step) {
  std::vector<std::optional<std::vector<Value>>> materials;
  for (const auto& id : reader.Rows(ids_step, "SELECT fkMatID FROM tblPatientMaterial WHERE fkPatVDDSID = ?1 ORDER BY rowid",
                                    {Value(visit.id)})) {
    auto rows = reader.Rows(step,
                            "SELECT MatID, MatDescription, ManufacturerName FROM tblMaterial JOIN"
                            " tblMaterialManufacturer ON tblMaterial.fkManufacturerID ="
                            " tblMaterialManufacturer.ManufacturerID WHERE MatID = ?1",
                            {id[0]});
    // An empty optional holds the place of a material that was not found, so the list stays as
    // long as the visit's list of ids.
    materials.push_back(rows.empty() ? std::nullopt : std::optional(std::move(rows[0])));
  }
  return materials;
}

// Each material is closed by \x1D even when it was not found, so the following ones keep their
// position: with the second of three missing, two \x1D stand in a row before the third.
std::string MaterialPieces(HistoryReader& reader, const Visit& visit) {
  std::string pieces;
  for (const auto& row : MaterialsOf(reader, visit, "EBH9", "EBH10")) {
    if (row) pieces += std::to_string(IntegerOf((*row)[0])) + "\x13" + TextOf((*row)[1]) + "\x13" + TextOf((*row)[2]);
    pieces += "\x1D";
  }
  return pieces;
}

std::string SeparatorHistory(HistoryReader& reader, std::int64_t patient, const HistoryRequest& request) {
  const std::vector<Visit> visits = VisitsOf(reader, patient, request, "EBH2", "ASC");
  // A failed query ends here too; `failed` tells it apart from a patient without visits.
  if (visits.empty()) return "NOT_FOUND";
  std::string text;
  for (const Visit& visit : visits) {
    std::string element = visit.time_stamp + "\x02";
    // DISTINCT, because tblPatientProcess has a row for each item and would otherwise repeat the
    // process.
    const auto processes = reader.Rows("EBH4",
                                       "SELECT DISTINCT ProcID, ProcKeloID, ProcEnd FROM tblProcess JOIN tblPatientProcess"
                                       " ON fkPPProcID = ProcID WHERE fkPatVDDSID = ?1 ORDER BY ProcID",
                                       {Value(visit.id)});
    for (std::size_t i = 0; i < processes.size(); ++i) {
      element += ProcessPiece(reader, visit, processes[i]) + (i + 1 < processes.size() ? "\x02" : "");
    }
    // This marker brings its own \x02, whereas the last real process has none after it.
    if (processes.empty()) element += "#FMT_OTHER%\x02";
    text += element + "\x03" + visit.doctor + "\x03" + visit.remark + "\x14" + MaterialPieces(reader, visit) + "\x06";
  }
  return text;
}

std::string Attribute(std::string_view name, std::string_view value) {
  return " " + std::string(name) + "='" + EscapeXmlText(value) + "'";
}

// A patient without visits gets a document with an empty PatientHistory element here, not
// "NOT_FOUND".
std::string PortalHistory(HistoryReader& reader, std::int64_t patient, const HistoryRequest& request) {
  std::string document = std::string(kJobDeclaration) + "<MyKeloData><PatientHistory>";
  for (const Visit& visit : VisitsOf(reader, patient, request, "MyS-E3", "DESC")) {
    document += "<Assignment" + Attribute("timestamp", visit.time_stamp) + Attribute("doctor", visit.doctor) +
                Attribute("remark", visit.remark) + "><Instruments>";
    // Each row becomes a Charge of its own with one Content, even when several rows share a
    // ProcMyKeloID; the sorting merely puts those side by side.
    for (const auto& row : reader.Rows("MyS-E3",
                                       "SELECT m.ProcMyKeloID, m.ProcDate, m.fkLoadID, m.DeviceName, m.InstrName,"
                                       " m.InstrContentAssign FROM tblMyKeloProcess m JOIN tblPatientMyKeloProcess l"
                                       " ON l.fkPPProcID = m.ProcID WHERE l.fkPatVDDSID = ?1"
                                       " ORDER BY m.ProcMyKeloID DESC, m.ProcID",
                                       {Value(visit.id)})) {
      document += "<Charge" + Attribute("nr", TextOf(row[0])) + Attribute("date", TextOf(row[1])) + "><Content" +
                  Attribute("loadid", TextOf(row[2])) + Attribute("device", TextOf(row[3])) +
                  Attribute("inst_name", TextOf(row[4])) + Attribute("inst_content", TextOf(row[5])) +
                  "></Content></Charge>";
    }
    document += "</Instruments><Materials>";
    for (const auto& row : MaterialsOf(reader, visit, "MyS-EBH9", "MyS-EBH10")) {
      if (!row) continue;
      document += "<Material" + Attribute("m_id", std::to_string(IntegerOf((*row)[0]))) +
                  Attribute("name", TextOf((*row)[1])) + Attribute("manufacturer", TextOf((*row)[2])) + "></Material>";
    }
    document += "</Materials></Assignment>";
  }
  return document + "</PatientHistory></MyKeloData>";
}

}  // namespace

HistoryAnswer PatientHistory(const HistoryContext& context, std::string_view text) {
  HistoryAnswer answer;
  const HistoryRequest request = RequestOf(text);
  // Stays -1 without a database, after a failed lookup and when no row matches; all three end in
  // "NOT_FOUND" below.
  std::int64_t patient = -1;
  if (context.database) {
    HistoryReader reader(context, answer);
    const auto rows = reader.Rows("EBH1",
                                  "SELECT PatID FROM tblPatients WHERE PatNachname = ?1 AND PatVorname = ?2"
                                  " AND PatBirthday = ?3 ORDER BY PatID",
                                  {Value(request.last_name), Value(request.first_name), Value(request.birthday)});
    // If several patients share name and birthday, the sorting makes the lowest PatID win.
    if (!rows.empty()) patient = IntegerOf(rows[0][0]);
    if (patient >= 0) {
      answer.text = context.portal_mode ? PortalHistory(reader, patient, request)
                                        : SeparatorHistory(reader, patient, request);
      return answer;
    }
  }
  answer.text = "NOT_FOUND";
  answer.status_bits |= kStatusPatientNotFound;
  context.log("Exception when querying the charge number history: Patient not found\n");
  return answer;
}

}  // namespace kelo::controller::assign
