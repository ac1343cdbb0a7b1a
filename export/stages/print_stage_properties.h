// CPrintStageProperties: a two-column table (name, value) of properties
// that a subclass collects from the record, continued over as many pages
// as it needs; long values are cut into lines by the subclass's rule.
//
// The properties are collected once, when the stage joins the layout; a
// stage without any property stays out of it.
#pragma once

#include "platform/corelib/storage_client/property_map.h"
#include "export/layout/print_hint_page_offset_map.h"
#include "export/layout/print_stage_frame.h"

namespace kelo::layout {

class CPrintStageProperties : public CPrintStageFrame {
 public:
  using CPrintStageFrame::CPrintStageFrame;

  // False without process or without a property to print.
  bool Attach(CPrintProcess* process) override;
  LONG PrintBody(CRenderDivWithTable* stage_table, CRenderTarget* target, ULONG page) override;

 protected:
  // The row of one property: name (bold) and printed value, each half the
  // table wide; null for a null property.
  virtual kelo::corelib::CManagedObjectPtr<CRenderDivWithTable> BuildRow(CRenderTarget* target, kelo::corelib::CKeloProperty* property);
  virtual void CollectProperties(CPrintProcess* process) = 0;
  // Takes the first printed line off the text and answers it.
  virtual CString SplitLine(CString& text) = 0;

  // Adds the storage's properties marked for printing, neither invisible
  // nor the title.
  void AddPrintable(const kelo::corelib::CKeloStorage& storage);
  // A cell of the text's lines, one box each; at least one (empty) line.
  kelo::corelib::CManagedObjectPtr<CRenderDivWithTable> CreateTextCell(const CString& text, CRenderTarget* target, LPCSTR font,
                                                        RenderColor background, ULONG horizontal);

  kelo::corelib::CPropertyMap& Properties() { return properties_; }

 private:
  // Fills the box with the rows from start that fit; 2 when none is left,
  // 1 when the page is full. Start moves past the rows placed.
  LONG FillTable(CRenderDivWithTable* box, CRenderTarget* target, ULONG page, LONG& start,
                 const CRenderRectangle& rectangle);

  CPrintHintPageOffsetMap hints_;
  kelo::corelib::CPropertyMap properties_;
};

}  // namespace kelo::layout
