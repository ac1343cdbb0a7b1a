/*
 * Builds the printed documents by joining strings into a header, a body and a footer. Small
 * helpers supply the pieces, and some open a tag that the caller or another helper closes, so the
 * order in which they are joined keeps the HTML balanced. Labels are translated and then escaped,
 * values are escaped, and only fixed markup is added raw. The footer keeps its page fields until
 * FooterOfPage fills them for each page.
 */
#include "programs/keloassign/flows/assignment_documents.h"

#include "kits/companion/jobs/job_document.h"

namespace kelo::assign {
namespace {

// The footer's small print: one English sentence in every language, since it
// names the binding records rather than helping to read the page.
constexpr char kSmallPrint[] =
    "Printed by KeloAssign plus from the records of the Kelo Controller. The reprocessing records of the "
    "controller are the binding documentation.";

// The job documents' one escaping writer serves HTML as well.
std::string Html(const std::string& text) { return kelo::controller::EscapeXmlText(text); }

// No logo file leaves its place empty.
std::string Logo(const std::string& logo) {
  // The file name is escaped too, since it stands inside an attribute value.
  return logo.empty() ? std::string() : "<img src='" + Html(logo) + "' width='500' height='150'>";
}

// Translates first and escapes second, so special characters that a translation brings in are
// escaped as well. The other helpers keep the same order.
std::string Title(const Translate& tr, const char* text) {
  return "<br><hr><font size='+2'><b>" + Html(tr(text)) + "</b></font><br>";
}

// Ends with a closing font tag that it does not open; the caller puts "<font>" before it in the
// header.
std::string Printed(const Translate& tr, const std::string& printed_at) {
  return Html(tr("Printed on")) + " " + Html(printed_at) + "</font><hr>";
}

std::string Footer(const Translate& tr) {
  // The page fields stand outside the translated texts, so no translation can change them and
  // FooterOfPage finds them exactly as written.
  return "<hr><b>" + Html(tr("Page")) + " @PAGENUM@ " + Html(tr("of")) + " @PAGESCNT@</b><br><font size='-3'>" +
         kSmallPrint + "</font>";
}

// Opens the html and body elements; each document function closes them after its last block.
std::string Head(const Translate& tr, const char* title) {
  return "<html><head><title>" + Html(tr(title)) + "</title></head><body>";
}

std::string BlockHead(const Translate& tr, const std::string& date) {
  // Starts a table of two columns and leaves it open; the caller adds rows and then
  // "</table><hr>". The &nbsp; is added outside Html, which would turn its ampersand into visible
  // text.
  return "<table cellspacing='1' width='100%' border='0'><tr><td bgcolor='#dddddd' colspan='2'><font><b>" +
         Html(tr("Date/Time:")) + "&nbsp;" + Html(date) + "</b></font></td></tr>";
}

std::string Rows(const std::vector<DocumentRow>& rows) {
  std::string html;
  for (const DocumentRow& row : rows) {
    // The bold tags are kept out of Html so that they stay markup; for a row that is not bold both
    // are empty. They apply to both cells.
    const std::string open = row.bold ? "<b>" : "";
    const std::string close = row.bold ? "</b>" : "";
    html += "<tr><td><font>" + open + Html(row.batch) + close + "</font></td><td><font>" + open + Html(row.device) +
            close + "</font></td></tr>";
  }
  return html;
}

std::string ListHead(const Translate& tr, const char* text) {
  // The second cell is only a blank, so the grey heading spans the same two columns as the rows
  // below it.
  return "<tr bgcolor='#dddddd'><td><font>" + Html(tr(text)) + "</font></td><td><font>&nbsp;</font></td></tr>";
}

}  // namespace

HtmlDocument BatchAssignmentHtml(const std::string& logo, const std::string& patient, const std::string& birth,
                                 const std::vector<DocumentBlock>& blocks, const std::string& printed_at,
                                 const Translate& tr) {
  HtmlDocument document;
  // The font element opened after the title stays open over the patient's data and ends inside
  // Printed.
  document.header = Logo(logo) + Title(tr, "Batch assignment") + "<font>" + Html(tr("Patient:")) + "&nbsp;<b>" +
                    Html(patient) + "</b> " + Html(tr("Date of birth:")) + "&nbsp;<b>" + Html(birth) + "</b><br>" +
                    Printed(tr, printed_at);
  document.footer = Footer(tr);
  document.body = Head(tr, "Patient Assignment");
  // Each block is a table of its own: date, practitioner, remark, heading, then the assigned rows.
  // Without blocks the page body is empty but still complete HTML.
  for (const DocumentBlock& block : blocks) {
    document.body += BlockHead(tr, block.date) + "<tr><td colspan='2'><font>" + Html(tr("Practitioner:")) + "&nbsp;" +
                     Html(block.doctor) + "</font></td></tr><tr><td colspan='2'><font>" + Html(tr("Remark:")) +
                     "&nbsp;" + Html(block.remark) + "</font></td></tr>" + ListHead(tr, "Assignments") +
                     Rows(block.rows) + "</table><hr>";
  }
  document.body += "</body></html>";
  return document;
}

HtmlDocument DevaluationHtml(const std::string& logo, const std::vector<DocumentBlock>& blocks,
                             const std::string& printed_at, const Translate& tr) {
  HtmlDocument document;
  document.header = Logo(logo) + Title(tr, "Proof of devaluation") + "<font>" + Printed(tr, printed_at);
  document.footer = Footer(tr);
  document.body = Head(tr, "Proof of Devaluation");
  // Only the date and the rows of a block are printed here; its doctor and remark are not used.
  for (const DocumentBlock& block : blocks)
    document.body += BlockHead(tr, block.date) + ListHead(tr, "Containers/instruments marked as non-sterile") +
                     Rows(block.rows) + "</table><hr>";
  document.body += "</body></html>";
  return document;
}

HtmlDocument WhereUsedHtml(const std::string& logo, const std::string& charge, const std::string& program,
                           const std::string& process_document, const std::vector<WhereUsedPatient>& patients,
                           const std::string& printed_at, const Translate& tr) {
  HtmlDocument document;
  // The charge data stands in the header, so the body holds nothing but the patients.
  document.header = Logo(logo) + Title(tr, "Where-used list") + "<font>" + Html(tr("Batch:")) + "&nbsp;<b>" +
                    Html(charge) + "</b><br> " + Html(tr("Program:")) + "&nbsp;<b>" + Html(program) + "</b><br>" +
                    Html(tr("Process document:")) + "&nbsp;<b>" + Html(process_document) + "</b><br>" +
                    Printed(tr, printed_at);
  document.footer = Footer(tr);
  document.body = Head(tr, "Patient Assignment");
  // One table per patient with the date as its heading and three rows, for name, birth and
  // insurance, each spanning both columns.
  for (const WhereUsedPatient& patient : patients)
    document.body += BlockHead(tr, patient.date) + "<tr><td colspan='2'><font>" + Html(tr("Name:")) + "&nbsp;" +
                     Html(patient.name) + "</font></td></tr><tr><td colspan='2'><font>" + Html(tr("Date of birth:")) +
                     "&nbsp;" + Html(patient.birth) + "</font></td></tr><tr><td colspan='2'><font>" +
                     Html(tr("Insurance No:")) + "&nbsp;" + Html(patient.insurance) + "</font></td></tr></table><hr>";
  document.body += "</body></html>";
  return document;
}

std::string FooterOfPage(const std::string& footer, int page, int pages) {
  // Works on a copy, so the same footer can be filled again for the next page.
  std::string filled = footer;
  const auto replace = [&filled](const std::string& field, const std::string& value) {
    // Replaces the first occurrence only, and a footer without the field stays as it is.
    const std::size_t at = filled.find(field);
    if (at != std::string::npos) filled.replace(at, field.size(), value);
  };
  // For page 2 of 5, "Page @PAGENUM@ of @PAGESCNT@" becomes "Page 2 of 5". The values are digits
  // and neither field name contains the other, so the order of the two calls does not matter.
  replace("@PAGENUM@", std::to_string(page));
  replace("@PAGESCNT@", std::to_string(pages));
  return filled;
}

}  // namespace kelo::assign
