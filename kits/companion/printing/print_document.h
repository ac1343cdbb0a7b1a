// CPrintDocument: the pages of a print job written into a PDF or
// PostScript file. Each page is drawn through GetDC(), a device context in
// dots of the document's resolution whose page is the whole paper, and
// ended with EndPage(); Finish() completes the file. Text comes out at its
// point size whatever resolution the desktop's fonts are set for.
//
// GUI thread only (the toolkit draws there); the document writes its file
// from the constructor to Finish() or its destruction.
#pragma once

#include <wx/dc.h>
#include <wx/gdicmn.h>

#include <memory>
#include <string>

namespace kelo::app {

enum class PrintFormat { kPdf, kPostScript };

// The paper of a job and the dots it is laid out in.
struct PrintPaper {
  double width_mm = 0;
  double height_mm = 0;
  int dots_per_inch = 0;

  wxSize GetDots() const;
  wxSize GetPoints() const;
};

class CPrintDocument {
 public:
  // Opens `path` for writing; see IsOk.
  CPrintDocument(const std::string& path, PrintFormat format, const PrintPaper& paper);
  ~CPrintDocument();
  CPrintDocument(const CPrintDocument&) = delete;
  CPrintDocument& operator=(const CPrintDocument&) = delete;

  // Whether the file could be opened and drawn into so far.
  bool IsOk() const;
  const PrintPaper& GetPaper() const { return paper_; }
  // The current page's context; valid while the document lives.
  wxDC& GetDC();
  // Ends the current page; the next one starts blank.
  void EndPage();
  int GetPageCount() const { return pages_; }
  // Writes what is left of the file and closes it; false when anything
  // failed since it was opened.
  bool Finish();

 private:
  struct Surface;

  const PrintPaper paper_;
  std::unique_ptr<Surface> surface_;
  std::unique_ptr<wxDC> dc_;
  int pages_ = 0;
};

// The format a file's name asks for: PostScript for ".ps", else PDF.
PrintFormat PrintFormatOfFile(const std::string& path);

}  // namespace kelo::app
