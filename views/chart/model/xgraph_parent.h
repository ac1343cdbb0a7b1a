// What the graph tells the window that hosts it, and the commands it
// takes. The messages and commands carry the numbers the chart control and
// its frame know them by.
#pragma once

#include "views/chart/model/gdi_types.h"

namespace kelo::chart {

// Messages to the parent window; the argument is an axis or curve index, or 0.
inline constexpr UINT kMessageYAxisClicked = WM_USER + 1;
inline constexpr UINT kMessageXAxisClicked = WM_USER + 2;
inline constexpr UINT kMessageCurveClicked = WM_USER + 3;
inline constexpr UINT kMessageYAxisOpened = WM_USER + 4;
inline constexpr UINT kMessageXAxisOpened = WM_USER + 5;
inline constexpr UINT kMessageCurveOpened = WM_USER + 6;
inline constexpr UINT kMessageNothingOpened = WM_USER + 7;
inline constexpr UINT kMessageRightClick = WM_USER + 8;
inline constexpr UINT kMessageCursorMoved = WM_USER + 9;
inline constexpr UINT kMessageZoomed = WM_USER + 10;
inline constexpr UINT kMessagePointEdited = WM_USER + 11;

// Commands of the graph window.
inline constexpr UINT kCommandNoOperation = 40000;
inline constexpr UINT kCommandAddLabel = 40001;
inline constexpr UINT kCommandZoomMode = 40002;
inline constexpr UINT kCommandFullRange = 40003;
inline constexpr UINT kCommandPanMode = 40004;
inline constexpr UINT kCommandOpen = 40005;
inline constexpr UINT kCommandLabelProperties = 40006;
inline constexpr UINT kCommandPrint = 40007;
inline constexpr UINT kCommandLinearTrend = 40009;
inline constexpr UINT kCommandCubicTrend = 40010;
inline constexpr UINT kCommandCursorMode = 40011;
inline constexpr UINT kCommandToParent = 40012;
inline constexpr UINT kCommandZoomBack = 40013;
inline constexpr UINT kCommandPointEditMode = 40014;
inline constexpr UINT kCommandMeasure = 40015;

// The parent's side; the graph holds it without owning it.
class IXGraphParent {
 public:
  virtual ~IXGraphParent() = default;
  // A message of the graph (fire and forget).
  virtual void OnGraphMessage(UINT message, LONG argument) = 0;
  // The user asks for the settings of an axis or a curve (index -1: none
  // of that kind; all -1: the whole chart). Asked only with dialogs allowed.
  virtual void OpenSettings(int x_axis, int y_axis, int curve) {}
  // The user asks for an object's editor or its context menu.
  virtual void OpenObject(int object, bool menu) {}
};

}  // namespace kelo::chart
