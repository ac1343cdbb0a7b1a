// CRenderContentObject: an embedded COM object (the chart control of a
// chart stage) of a given size. The target draws it with the aspect and
// index of the box's object style. The content holds one reference to the
// object, which may be null (the target then refuses to draw it).
#pragma once

#include "export/layout/render_content.h"
#include "platform/com/com_ptr.h"

namespace kelo::layout {

class CRenderContentObject : public CRenderContent {
 public:
  CRenderContentObject(IUnknown* object, LONG width, LONG height)
      : object_(object), width_(width), height_(height) {}

  // The size given at construction; target and styles are not used.
  LONG GetWidth(CRenderTarget* target, CRenderStyles* styles) override { return width_; }
  LONG GetHeight(CRenderTarget* target, CRenderStyles* styles) override { return height_; }
  bool Draw(CRenderTarget* target, const CRenderRectangle& rectangle, CRenderStyles* styles) override;

  IUnknown* GetObject() const { return object_.Get(); }

 private:
  CComPtr<IUnknown> object_;
  const LONG width_;
  const LONG height_;
};

}  // namespace kelo::layout
