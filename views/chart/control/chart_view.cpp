/*
 * Joins a graph, its window and a record behind COM methods and turns the record's change events
 * into repaints. CreateControlWindow makes graph, binding and window; SetStorage then gives the
 * record to the binding and subscribes to its nodes. Events enter at OnRecordChanged, which sorts
 * them by node kind and lets RequestUpdate post a single HandleUpdate for all that happens until
 * it runs. The window reports its end through OnWindowGone, and from then on the null window_
 * keeps the other methods away from graph and binding.
 */
#include "views/chart/control/chart_view.h"

#include <exception>

#include "platform/corelib/storage_client/kelo_enumerator.h"
#include "platform/corelib/storage_client/kelo_stream.h"
#include "platform/stg/storage.h"
#include "platform/ui/child_window.h"
#include "record_format/section_table.h"
#include "views/chart/model/chart_view_operations.h"
#include "views/common/control_support.h"

namespace kelo::chart {

using kelo::storage::STORE_CHANGE_TYPE_INSERT;
using kelo::storage::STORE_CHANGE_TYPE_NONE;
using kelo::storage::STORE_CHANGE_TYPE_UPDATE;
using kelo::storage::sofNoCreate;
using kelo::views::DISPID_CHART_VIEW_EVENTS_ON_RIGHTCLK;
using kelo::views::OLE_COLOR;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStorageEnumerator;
using kelo::corelib::CKeloStream;

// The graph's window: it keeps the control alive while it lives and tells
// it when it goes.
// The reference comes first among the bases, so that it is let go only
// after the graph window, which still reaches the graph as it goes.
struct CControlReference {
  CComPtr<IUnknown> control;
};

// Bases are destroyed in reverse order of their declaration, so swapping these two would release
// the control, and perhaps its graph, while the graph window still uses it.
class CComGuiChartView::CControlWindow : private CControlReference, public CXGraphWindow {
 public:
  CControlWindow(wxWindow* parent, CXGraph& graph, int id, CComGuiChartView* control)
      : CControlReference{control->GetUnknown()}, CXGraphWindow(parent, graph, id), control_(control) {}
  // This body runs before either base is destroyed, so the control is still held while it clears
  // its pointer to the window.
  ~CControlWindow() override { control_->OnWindowGone(); }

 private:
  // A plain pointer; the counted reference in the first base keeps it valid.
  CComGuiChartView* control_;
};

namespace {

using kelo::views::Guarded;
using kelo::views::Out;

// VARIANT_TRUE is -1, not 1, so a bool must not be handed out as it is.
VARIANT_BOOL ToVariantBool(bool on) { return on ? VARIANT_TRUE : VARIANT_FALSE; }

// Empty both for null settings and for an object that offers no IStream; callers turn that into
// E_FAIL.
CComPtr<IStream> StreamOf(IDispatch* settings) {
  CComPtr<IStream> stream;
  if (settings) settings->QueryInterface(IID_IStream, reinterpret_cast<void**>(&stream));
  return stream;
}

}  // namespace

CComGuiChartView::CComGuiChartView() { AddConnectionPoint(&events_); }

// The change handler captures this object, so the subscriptions end before its members go.
CComGuiChartView::~CComGuiChartView() { advice_.UnadviseAll(); }

HRESULT CComGuiChartView::CreateControlWindow(wxWindow* parent, int id, wxWindow** window) {
  if (!window) return E_POINTER;
  if (!parent) return E_INVALIDARG;
  // OnWindowGone clears window_ but keeps graph_, so a control gets one window in its life; a
  // second call is refused even after the first window has gone.
  if (window_ || graph_) return E_UNEXPECTED;
  return Guarded([&] {
    graph_ = std::make_unique<CXGraph>();
    SetUpGraph(*graph_, engine_);
    binding_ = std::make_unique<CChartBinding>(*graph_, engine_);
    // Made last, since the window takes a reference to the graph. It belongs to its wx parent, and
    // window_ only observes it.
    window_ = kelo::ui::MakeChildWindow<CControlWindow>(parent, *graph_, id, this);
    // The border is read at this moment; put_BorderVisible merely stores the flag, so it has to be
    // set before the window is made.
    if (border_visible_) window_->SetWindowStyle(window_->GetWindowStyle() | wxBORDER_SIMPLE);
    window_->SetMessageHandler([this](UINT message, LONG argument) { OnGraphMessage(message, argument); });
    *window = window_;
    return S_OK;
  });
}

// Takes graph and engine as arguments instead of using the members, so that another graph can be
// given the same start.
void CComGuiChartView::SetUpGraph(CXGraph& graph, CXGraphDataEngineStorage& engine) const {
  graph.SetCursorCurve(0);
  graph.SetOptions(kGraphOptions);
  graph.SetDataEngine(&engine);
  graph.SetLegendShown(false);
  graph.SetLegendSide(CXGraph::kLegendRight);
  graph.SetPlotColour(kWhite);
}

wxWindow* CComGuiChartView::GetControlWindow() { return window_; }

// Called from the window's destructor. Ending the subscriptions here stops events for a chart that
// can no longer be shown.
void CComGuiChartView::OnWindowGone() {
  window_ = nullptr;
  advice_.UnadviseAll();
}

// Walks the whole section each time, so nodes subscribed earlier are passed to the map again along
// with new ones. It needs the binding to have its record.
void CComGuiChartView::AdviseEntries() {
  const CKeloStorage& sensors = binding_->GetSensors();
  if (sensors.IsValid()) {
    // The section itself is listened to as well: that is how a sensor added later is noticed.
    advice_.Advise(sensors.GetInterface(), kelo::views::CAdviseMap::Kind::kStorage);
    CKeloStorageEnumerator children(sensors.GetStorageEnumerator());
    for (CKeloStorage child = children.GetFirst(); child.IsValid(); child = children.GetNext()) {
      // Opened by name: the storage library hands out its one object of the
      // node, whose events the writer fires.
      const CKeloStorage entry = sensors.GetStorage(child.GetName().GetString(), sofNoCreate);
      if (!entry.IsValid()) continue;
      advice_.Advise(entry.GetInterface(), kelo::views::CAdviseMap::Kind::kStorage);
      // Changes of this stream are what moves the x range while samples arrive.
      const CKeloStream samples = entry.GetStream(entry.GetName().GetString(), sofNoCreate);
      if (samples.IsValid()) advice_.Advise(samples.GetInterface(), kelo::views::CAdviseMap::Kind::kStream);
    }
  }
  for (const CKeloProperty& property : binding_->WatchedProperties()) {
    advice_.Advise(property.GetInterface(), kelo::views::CAdviseMap::Kind::kProperty);
  }
}

void CComGuiChartView::OnRecordChanged(kelo::views::CAdviseMap::Kind node, LONG type, IDispatch* changed) {
  if (!window_) return;
  // Whatever is thrown ends here and does not reach the one who fired the change.
  try {
    if (node == kelo::views::CAdviseMap::Kind::kProperty) {
      if (type == STORE_CHANGE_TYPE_NONE || type == STORE_CHANGE_TYPE_UPDATE) OnPropertyChanged(CKeloProperty(changed));
      return;
    }
    if (node == kelo::views::CAdviseMap::Kind::kStorage) {
      if (type != STORE_CHANGE_TYPE_INSERT) return;
      // The device may be written after the record was set. As long as no sensors are known, the
      // record is searched again on each insert.
      if (!binding_->GetSensors().IsValid()) binding_->SetRecord(record_);
      AdviseEntries();
      // A build is requested only while the chart has no channel, as HandleUpdate calls InitChart
      // in that case alone.
      if (engine_.GetChannelMap().Count() == 0) RequestUpdate();
      return;
    }
    if (type != STORE_CHANGE_TYPE_NONE && type != STORE_CHANGE_TYPE_UPDATE) return;
    // A burst of sample writes costs one range update and one repaint: the first event does the
    // work and the others return here until HandleUpdate has run.
    if (update_pending_) return;
    // While the user zooms, pans, reads or measures, the range stays his.
    if (graph_->GetMode() == CXGraph::kModeNone && !graph_->GetMeasurement()) binding_->UpdateXAxis();
    RequestUpdate();
  } catch (...) {
  }
}

void CComGuiChartView::OnPropertyChanged(const CKeloProperty& property) {
  namespace format = kelo::record_format;
  if (!property.IsValid()) return;
  const CKeloStorage parent = property.GetParent();
  if (!parent.IsValid()) return;
  // Compared by class and without regard to case, because the name of a section can differ from
  // its class.
  const auto is = [](const CKeloStorage& storage, format::Section section) {
    return storage.IsValid() && storage.GetClass().CompareNoCase(format::SectionClass(section)) == 0;
  };
  // The process start lies directly in its section, so the parent is tested; colours and flags lie
  // in an entry, so for them the grandparent tells the section.
  if (is(parent, format::Section::ProcessData)) {
    // The same id as kProcessStart in the binding; the two must stay equal.
    if (property.GetId() != 4) return;
    // The double is an OLE date in days since 30 December 1899: 2.25 is six o'clock on 1 January
    // 1900.
    if (binding_->ShiftToStart(COleDateTime(property.GetValueDouble()))) RequestUpdate();
    return;
  }
  const CKeloStorage grandparent = parent.GetParent();
  if (is(grandparent, format::Section::Lines)) {
    binding_->UpdateSetPointLine(parent);
  } else if (is(grandparent, format::Section::Evaluations)) {
    binding_->UpdateCurveAttributes(parent, true);
    binding_->ApplyChartColours();
  } else {
    // Sensors, and the chart colours, which belong to no curve.
    binding_->UpdateCurveAttributes(parent, false);
    binding_->ApplyChartColours();
    // Comes after the curve's visibility was updated, since it is derived from it: hiding the last
    // curve of a right-hand axis hides the axis too.
    binding_->UpdateYAxisVisibility();
  }
  graph_->Invalidate();
  RequestUpdate();
}

void CComGuiChartView::RequestUpdate() {
  if (update_pending_ || !window_) return;
  // Set before posting and cleared when HandleUpdate starts; requests in between join the one
  // already posted.
  update_pending_ = true;
  // Posted to the window: dropped with it when it goes first.
  window_->CallAfter([this] { HandleUpdate(); });
}

void CComGuiChartView::HandleUpdate() {
  // Cleared before any work, so that an update that throws or finds no window does not block those
  // that follow.
  update_pending_ = false;
  ++updates_;
  if (!window_) return;
  try {
    if (engine_.GetChannelMap().Count() > 0) {
      graph_->Invalidate();
    } else {
      binding_->InitChart();
      // After InitChart, because the process start is among the watched properties only once the x
      // axis exists.
      AdviseEntries();
    }
    Repaint();
  } catch (...) {
  }
}

void CComGuiChartView::OnGraphMessage(UINT message, LONG) {
  if (message != kMessageRightClick) return;
  // The event carries no arguments, hence the empty parameter block.
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  events_.FireInvoke(DISPID_CHART_VIEW_EVENTS_ON_RIGHTCLK, &none);
}

// Paints only if something has invalidated the graph, so it can follow any operation, even one
// that changed nothing.
void CComGuiChartView::Repaint() {
  if (window_) window_->RefreshIfInvalidated();
}

HRESULT CComGuiChartView::put_LocaleID(ULONG locale) {
  locale_ = locale;
  return S_OK;
}

HRESULT CComGuiChartView::get_LocaleID(ULONG* locale) { return Out(locale, locale_); }

HRESULT CComGuiChartView::put_BackColor(OLE_COLOR colour) {
  back_colour_ = colour;
  return S_OK;
}

HRESULT CComGuiChartView::get_BackColor(OLE_COLOR* colour) { return Out(colour, back_colour_); }

HRESULT CComGuiChartView::put_ForeColor(OLE_COLOR colour) {
  fore_colour_ = colour;
  return S_OK;
}

HRESULT CComGuiChartView::get_ForeColor(OLE_COLOR* colour) { return Out(colour, fore_colour_); }

HRESULT CComGuiChartView::put_Enabled(VARIANT_BOOL enabled) {
  // Only VARIANT_TRUE itself turns a flag on; a caller passing 1 is read as false. The other flags
  // follow the same rule.
  enabled_ = enabled == VARIANT_TRUE;
  return S_OK;
}

HRESULT CComGuiChartView::get_Enabled(VARIANT_BOOL* enabled) { return Out(enabled, ToVariantBool(enabled_)); }

HRESULT CComGuiChartView::put_TabStop(VARIANT_BOOL tab_stop) {
  tab_stop_ = tab_stop == VARIANT_TRUE;
  return S_OK;
}

HRESULT CComGuiChartView::get_TabStop(VARIANT_BOOL* tab_stop) { return Out(tab_stop, ToVariantBool(tab_stop_)); }

HRESULT CComGuiChartView::put_Caption(BSTR caption) {
  // The control keeps a copy, and the caller's string remains the caller's. The getter likewise
  // returns a copy, which the caller has to free.
  caption_ = CComBSTR(caption);
  return S_OK;
}

HRESULT CComGuiChartView::get_Caption(BSTR* caption) { return caption_.CopyTo(caption); }

HRESULT CComGuiChartView::put_BorderVisible(VARIANT_BOOL visible) {
  border_visible_ = visible == VARIANT_TRUE;
  return S_OK;
}

HRESULT CComGuiChartView::get_BorderVisible(VARIANT_BOOL* visible) {
  return Out(visible, ToVariantBool(border_visible_));
}

HRESULT CComGuiChartView::SetStorage(IDispatch* storage, VARIANT_BOOL init_chart) {
  if (!window_) return E_FAIL;
  return Guarded([&] {
    // First of all, so that no event of the former record arrives while the binding is moved to
    // the new one.
    advice_.UnadviseAll();
    record_ = CKeloStorage(storage);
    const bool has_device = binding_->SetRecord(record_);
    // Checked after SetRecord: a null storage detaches the binding and then reports E_FAIL.
    if (!record_.IsValid()) return E_FAIL;
    // Subscribed even when there is no device yet, so that its later insertion is heard.
    advice_.Advise(record_.GetInterface(), kelo::views::CAdviseMap::Kind::kStorage);
    // Without init_chart the curves are not built now; with no channel registered, the first
    // update the record causes builds them.
    if (init_chart == VARIANT_TRUE && has_device) binding_->InitChart();
    AdviseEntries();
    Repaint();
    return S_OK;
  });
}

HRESULT CComGuiChartView::SetOperation(ULONG operation, VARIANT_BOOL on) {
  if (!window_) return E_FAIL;
  return Guarded([&] {
    CChartViewOperations::SetOperation(*graph_, operation, on == VARIANT_TRUE);
    Repaint();
    return S_OK;
  });
}

HRESULT CComGuiChartView::GetOperation(ULONG* operation) {
  if (!operation) return E_INVALIDARG;
  if (!window_) return E_FAIL;
  // With no current operation to report, the caller's variable is left untouched and the result is
  // still S_OK.
  if (const auto current = CChartViewOperations::GetOperation(*graph_)) *operation = *current;
  return S_OK;
}

HRESULT CComGuiChartView::SetChartSettings(IDispatch* settings) {
  if (!settings) return E_INVALIDARG;
  if (!window_) return E_FAIL;
  const CComPtr<IStream> stream = StreamOf(settings);
  if (!stream) return E_FAIL;
  return Guarded([&] {
    const bool loaded = graph_->Load(stream);
    // Repaints before the result is judged, so what a failed load has already invalidated is drawn
    // too.
    Repaint();
    return loaded ? S_OK : E_FAIL;
  });
}

HRESULT CComGuiChartView::GetChartSettings(IDispatch* settings) {
  if (!settings) return E_INVALIDARG;
  if (!window_) return E_FAIL;
  const CComPtr<IStream> stream = StreamOf(settings);
  if (!stream) return E_FAIL;
  return Guarded([&] { return graph_->Save(stream, CXGraph::kSaveAll) ? S_OK : E_FAIL; });
}

HRESULT CComGuiChartView::Command(ULONG operation) {
  if (!window_) return E_FAIL;
  return Guarded([&] {
    CChartViewOperations::Command(*graph_, operation);
    Repaint();
    return S_OK;
  });
}

HRESULT CComGuiChartView::ShowLegend(VARIANT_BOOL show) {
  if (!window_) return E_FAIL;
  graph_->SetLegendShown(show == VARIANT_TRUE);
  graph_->Invalidate();
  return S_OK;
}

HRESULT CComGuiChartView::SetColorMode(ULONG mode) {
  if (!window_) return E_FAIL;
  return Guarded([&] {
    CChartViewOperations::SetColorMode(*graph_, mode);
    Repaint();
    return S_OK;
  });
}

HRESULT CComGuiChartView::Draw(ULONG aspect, LONG index, CCanvas* canvas, const CRect* bounds) {
  if (!window_) return E_FAIL;
  if (!canvas || !bounds) return E_POINTER;
  constexpr ULONG kContent = 1;
  // Another aspect, or an index below 1, draws nothing. S_FALSE is a success code, so a caller has
  // to compare with S_OK to know whether there is a picture.
  if (aspect != kContent || index < 1) return S_FALSE;
  return Guarded([&] {
    graph_->DrawInto(*canvas, *bounds, false);
    return S_OK;
  });
}

}  // namespace kelo::chart
