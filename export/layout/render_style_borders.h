// CRenderStyleBorders: the four sides of a box and the inner border, the
// line between the cells of a table. Each place holds a counted border or
// none; one border object may sit in several places (the page body uses one
// for all five) and lives until the last place lets it go.
#pragma once

#include "export/layout/render_style.h"

namespace kelo::layout {

class CRenderStyleBorders : public CRenderStyle {
 public:
  CRenderStyleBorders() = default;
  // Any of them may be null.
  CRenderStyleBorders(CRenderStyleBorder* left, CRenderStyleBorder* top, CRenderStyleBorder* right,
                      CRenderStyleBorder* bottom, CRenderStyleBorder* inner)
      : left_(left), top_(top), right_(right), bottom_(bottom), inner_(inner) {}

  // The border without a new reference; with create, a missing one is made
  // as (width 0, black) first.
  CRenderStyleBorder* GetLeft(bool create) { return Get(left_, create); }
  CRenderStyleBorder* GetTop(bool create) { return Get(top_, create); }
  CRenderStyleBorder* GetRight(bool create) { return Get(right_, create); }
  CRenderStyleBorder* GetBottom(bool create) { return Get(bottom_, create); }
  CRenderStyleBorder* GetInner(bool create) { return Get(inner_, create); }

 private:
  static CRenderStyleBorder* Get(kelo::corelib::CManagedObjectPtr<CRenderStyleBorder>& place, bool create) {
    if (!place && create) place = kelo::corelib::MakeManaged<CRenderStyleBorder>();
    return place.Get();
  }

  kelo::corelib::CManagedObjectPtr<CRenderStyleBorder> left_;
  kelo::corelib::CManagedObjectPtr<CRenderStyleBorder> top_;
  kelo::corelib::CManagedObjectPtr<CRenderStyleBorder> right_;
  kelo::corelib::CManagedObjectPtr<CRenderStyleBorder> bottom_;
  kelo::corelib::CManagedObjectPtr<CRenderStyleBorder> inner_;
};

}  // namespace kelo::layout
