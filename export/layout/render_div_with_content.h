// CRenderDivWithContent: a box around one content (a text, an embedded
// object or a bitmap). Laid out, its inner rectangle is exactly as large as
// the content (one unit more where a centred remainder was odd) and sits
// where the alignment puts it; the content is drawn into it. A content
// larger than the room sets kStatusNoFit and the box keeps its rectangles.
//
// The minimum sizes are cached and forgotten when the content is replaced.
#pragma once

#include "export/layout/render_content.h"
#include "export/layout/render_div_base.h"

namespace kelo::layout {

class CRenderDivWithContent : public CRenderDivBase {
 public:
  explicit CRenderDivWithContent(CRenderStyles* styles) : CRenderDivBase(styles) {}
  // The content and the styles may be null; the box retains both.
  CRenderDivWithContent(CRenderContent* content, CRenderStyles* styles)
      : CRenderDivBase(styles), content_object_(content) {}

  void Hook() override;
  bool Layout(CRenderTarget* target) override;
  // The base drawing, then the content into the inner rectangle.
  bool Draw(CRenderTarget* target) override;
  // The insets plus the content's extent (a negative sum counts 0).
  LONG GetMinWidth(CRenderTarget* target) override;
  LONG GetMinHeight(CRenderTarget* target) override;

  // Replaces the content; false for a null one. With a target the box is
  // laid out at once.
  bool SetContent(CRenderContent* content, CRenderTarget* target);
  CRenderContent* GetContent() const { return content_object_.Get(); }

 private:
  kelo::corelib::CManagedObjectPtr<CRenderContent> content_object_;
  // -1 while not computed.
  LONG min_height_ = -1;
  LONG min_width_ = -1;
};

}  // namespace kelo::layout
