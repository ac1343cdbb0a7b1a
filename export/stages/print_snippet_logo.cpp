/*
 * Chooses a bitmap from the process's resources and wraps it in a right-aligned box of fixed
 * height. Without a resources object there is no logo at all, even if the caller handed in a
 * picture.
 */
#include "export/stages/print_snippet_logo.h"

#include "export/layout/print_process.h"
#include "export/layout/render_content_bitmap.h"
#include "export/stages/cell_style.h"
#include "export/stages/print_resources.h"

namespace kelo::layout {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

constexpr double kLogoLetters = 2.0;

}  // namespace

CManagedObjectPtr<CRenderDivBase> CPrintSnippetLogo::CreateDiv(CPrintProcess* process, CRenderTarget* target,
                                                               ULONG page) {
  CPrintResources* resources = GetPrintResources(process);
  if (resources == nullptr) return nullptr;
  // The process needs no null check here, because GetPrintResources returns null for a null
  // process.
  const PrintBitmap* bitmap = process->GetLogo() ? resources->GetPictureBitmap(process->GetLogo()) : nullptr;
  // Also reached when a picture was handed in but the resources cannot read it.
  if (bitmap == nullptr) bitmap = resources->GetBitmap(bitmap_id_);
  if (bitmap == nullptr || bitmap->bits.empty()) return nullptr;

  auto styles =
      MakeStyles(target, CellStyle().Font(kFontContent).Align(kAlignRight, kAlignCentre).Pad(PaddingOf(process)));
  // Sets the height alone; the width has no unit and so gives no measure.
  styles->SetContentSize(MakeManaged<CRenderStyleSize>(0.0, kUnitNone, kLogoLetters, kUnitLetters));
  return MakeManaged<CRenderDivWithContent>(MakeManaged<CRenderContentBitmap>(bitmap->header, bitmap->bits.data()),
                                            styles);
}

}  // namespace kelo::layout
