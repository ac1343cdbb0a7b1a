#include "views/calendar/model/event_args.h"

#include "views/calendar/model/calendar.h"
#include "views/calendar/model/renderer.h"

namespace kelo::calendar {

using kelo::corelib::CManagedObjectPtr;

void CCalendarEventArgsRenderer::TakeSource(const CCalendarEventArgsRenderer* source) {
  SetCalendar(source != nullptr ? source->GetCalendar() : nullptr);
  graphics_ = source != nullptr ? source->graphics_ : nullptr;
}

CCalendarEventArgsRendererDay::CCalendarEventArgsRendererDay(
    const CCalendarEventArgsRenderer* source, CManagedObjectPtr<CCalendarDay> day)
    : CCalendarEventArgsRenderer(source), day_(std::move(day)) {}
CCalendarEventArgsRendererDay::~CCalendarEventArgsRendererDay() = default;

CCalendarEventArgsRendererTimeUnit::CCalendarEventArgsRendererTimeUnit(
    const CCalendarEventArgsRenderer* source, CManagedObjectPtr<CCalendarTimeScaleUnit> unit)
    : CCalendarEventArgsRenderer(source), unit_(std::move(unit)) {}
CCalendarEventArgsRendererTimeUnit::~CCalendarEventArgsRendererTimeUnit() = default;

CCalendarEventArgsRendererItem::CCalendarEventArgsRendererItem(
    const CCalendarEventArgsRenderer* source, CManagedObjectPtr<CCalendarItem> item)
    : CCalendarEventArgsRenderer(source), item_(std::move(item)) {}
CCalendarEventArgsRendererItem::~CCalendarEventArgsRendererItem() = default;

CCalendarEventArgsItem::CCalendarEventArgsItem(CManagedObjectPtr<CCalendarItem> item)
    : item_(std::move(item)) {}
CCalendarEventArgsItem::~CCalendarEventArgsItem() = default;

CCalendarEventArgsDay::CCalendarEventArgsDay(CManagedObjectPtr<CCalendarDay> day)
    : day_(std::move(day)) {}
CCalendarEventArgsDay::~CCalendarEventArgsDay() = default;

CCalendarEventArgsRendererBox::CCalendarEventArgsRendererBox(
    CCalendar* calendar, CManagedObjectPtr<CCalendarGraphics> graphics)
    : CCalendarEventArgsRenderer(calendar, std::move(graphics)) {
  ApplyDefaults();
}

CCalendarEventArgsRendererBox::CCalendarEventArgsRendererBox(
    const CCalendarEventArgsRenderer* source, CManagedObjectPtr<CCalendarRectangle> bounds,
    std::string text, uint32_t format)
    : CCalendarEventArgsRenderer(source), text_(std::move(text)) {
  ApplyDefaults();
  format_ |= format;
  if (bounds) bounds_ = std::move(bounds);
}

void CCalendarEventArgsRendererBox::ApplyDefaults() {
  CCalendar* calendar = GetCalendar();
  if (calendar == nullptr) return;
  font_ = calendar->GetContainer().GetFont();
  text_size_ = nullptr;
  format_ |= kDefaultFormat;
  colours_.Set(Color::kText, calendar->GetRenderer()
                                 ? calendar->GetRenderer()->GetColor(kTextColorIndex)
                                 : CCalendarColor::kOpaqueBlack);
}

void CCalendarEventArgsRendererBox::SetSource(const CCalendarEventArgsRenderer* source) {
  TakeSource(source);
  ApplyDefaults();
}

void CCalendarEventArgsRendererBox::SetFont(CManagedObjectPtr<CCalendarFont> font) {
  font_ = std::move(font);
  text_size_ = nullptr;
}

void CCalendarEventArgsRendererBox::SetText(std::string text) {
  text_ = std::move(text);
  text_size_ = nullptr;
}

void CCalendarEventArgsRendererBox::SetFormat(uint32_t format) {
  format_ = format;
  text_size_ = nullptr;
}

CManagedObjectPtr<CCalendarSize> CCalendarEventArgsRendererBox::GetTextSize() {
  if ((text_size_ && !text_size_->IsEmpty()) || GetCalendar() == nullptr || !font_) {
    return text_size_;
  }
  const auto surface = GetCalendar()->GetContainer().CreateMeasuringSurface();
  if (surface) text_size_ = surface->MeasureString(text_, *font_, format_);
  return text_size_;
}

void CCalendarEventArgsRendererBox::DrawText(uint32_t format) const {
  if (!GetGraphics() || !font_ || !bounds_) return;
  GetGraphics()->DrawString(text_, *font_, *bounds_, colours_.Get(Color::kText), format);
}

}  // namespace kelo::calendar
