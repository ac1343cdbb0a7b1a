// The views that show a section of their document in the property view
// control, editable: CViewRoutineTest (the routine-test form of a routine
// test file) and CViewServiceNote (the service notes of a device, the due
// ones marked). Each update binds the section anew. Both print their
// document (57607) and write it as a PDF, with the save dialog (32818) or
// into the document's own PDF file (32843).
//
// GUI thread only.
#pragma once

#include <memory>

#include "platform/atl/ccomvariant.h"
#include "frame/views/document.h"
#include "frame/views/hosted_control.h"

namespace kelo::views {

inline constexpr int kIdPropertyView = 1020;
inline constexpr const char* kClassRoutineTestSection = "{3A9971DF-CFFD-4223-A669-8F5D0B0FCE27}";
inline constexpr const char* kClassServiceNoteList = "{8FCDC1B5-C851-42F5-90AD-F33591F09CDE}";

class CExportPrintout;

class CViewPropertySection : public CView {
 public:
  CViewPropertySection(wxWindow* parent, CDocument& document);
  ~CViewPropertySection() override;
  void OnUpdate() override;
  bool OnCommand(UINT command) override;
  // The print job of the document.
  virtual std::unique_ptr<CExportPrintout> MakePrintout() = 0;
  const CHostedControl& GetControl() const { return control_; }
  const CHostedControl* GetHostedControl() const override { return &control_; }

 protected:
  // The section of the document's storage to show.
  virtual kelo::corelib::CKeloStorage GetSection() const = 0;
  // After the section is bound.
  virtual void OnBound() {}
  // The document's PDF export with the flags of CExport::Execute.
  virtual void SavePdf(DWORD flags) = 0;
  CHostedControl control_;
};

class CViewRoutineTest : public CViewPropertySection {
 public:
  using CViewPropertySection::CViewPropertySection;
  // The print job of the routine-test file, in landscape, after the
  // records pane has stored its list in it.
  std::unique_ptr<CExportPrintout> MakePrintout() override;
  std::optional<bool> GetCommandState(UINT command) override;

 protected:
  kelo::corelib::CKeloStorage GetSection() const override;
  void SavePdf(DWORD flags) override;
};

class CViewServiceNote : public CViewPropertySection {
 public:
  using CViewPropertySection::CViewPropertySection;
  // The property the control reports as focused, empty for none.
  CComVariant GetFocusedNote() const;
  // The print job of the selected note's release file, in landscape.
  std::unique_ptr<CExportPrintout> MakePrintout() override;
  std::optional<bool> GetCommandState(UINT command) override;

 protected:
  kelo::corelib::CKeloStorage GetSection() const override;
  void SavePdf(DWORD flags) override;
  // Marks the due notes in the profile's colour of unreleased records.
  void OnBound() override;
};

}  // namespace kelo::views
