// The three documents the pages print: the patient's batch assignment, the
// where-used list of a charge and the proof of devaluation, as HTML pieces
// (header, body, footer) for the toolkit's HTML layout. Every shown value
// is escaped for HTML, so a name or remark can never become markup; the
// page fields "@PAGENUM@" and "@PAGESCNT@" stay for the page layout.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kelo::assign {

struct DocumentRow {
  std::string batch;
  std::string device;
  bool bold = false;
};
struct DocumentBlock {
  std::string date;
  std::string doctor;
  std::string remark;
  std::vector<DocumentRow> rows;
};
struct WhereUsedPatient {
  std::string date;
  std::string name;
  std::string birth;
  std::string insurance;
};

struct HtmlDocument {
  std::string header;
  std::string body;
  std::string footer;
};

// Translates the English texts of the placeholders.
using Translate = std::function<std::string(const char*)>;

// `printed_at` is the date and time the document is made.
HtmlDocument BatchAssignmentHtml(const std::string& logo, const std::string& patient, const std::string& birth,
                                 const std::vector<DocumentBlock>& blocks, const std::string& printed_at,
                                 const Translate& translate);
HtmlDocument DevaluationHtml(const std::string& logo, const std::vector<DocumentBlock>& blocks,
                             const std::string& printed_at, const Translate& translate);
HtmlDocument WhereUsedHtml(const std::string& logo, const std::string& charge, const std::string& program,
                           const std::string& document, const std::vector<WhereUsedPatient>& patients,
                           const std::string& printed_at, const Translate& translate);

// The footer's page fields filled for one page.
std::string FooterOfPage(const std::string& footer, int page, int pages);

}  // namespace kelo::assign
