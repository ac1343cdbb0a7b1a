// The anchor layout of resizable dialogs, sheets and pages: every anchored
// child keeps its place and size as laid out, and when its parent grows or
// shrinks by (dx, dy), its top-left corner moves by the top-left anchor's
// share of that and its bottom-right corner by the bottom-right anchor's.
//
// Anchors are percentages of the parent's size change as (x, y) pairs.
// kNoAnchor as the bottom-right anchor means "the same as the top-left
// one": the child moves but keeps its size.
//
// GUI thread only; the layout does not own the windows it arranges.
#pragma once

#include <wx/gdicmn.h>

#include <vector>

class wxWindow;

namespace kelo::dialogs {

struct Anchor {
  int x = 0, y = 0;
  friend bool operator==(const Anchor&, const Anchor&) = default;
};

inline constexpr Anchor kTopLeft{0, 0};
inline constexpr Anchor kTopCenter{50, 0};
inline constexpr Anchor kTopRight{100, 0};
inline constexpr Anchor kMiddleLeft{0, 50};
inline constexpr Anchor kMiddleCenter{50, 50};
inline constexpr Anchor kMiddleRight{100, 50};
inline constexpr Anchor kBottomLeft{0, 100};
inline constexpr Anchor kBottomCenter{50, 100};
inline constexpr Anchor kBottomRight{100, 100};
inline constexpr Anchor kNoAnchor{-1, -1};

// Where a child laid out at `initial` goes when its parent changed its size
// by (dx, dy).
wxRect ArrangeRect(const wxRect& initial, Anchor top_left, Anchor bottom_right, int dx, int dy);

class CResizableLayout {
 public:
  // The parent whose children are arranged; its client size now is the size
  // the children were laid out for.
  void SetParent(wxWindow* parent);
  wxWindow* GetParent() const { return parent_; }
  wxSize GetOriginalSize() const { return original_; }

  // Anchors the child as it lies now; a child anchored again keeps its
  // first position and takes the new anchors.
  void AddAnchor(wxWindow* child, Anchor top_left, Anchor bottom_right = kNoAnchor);
  void RemoveAnchor(wxWindow* child);
  void RemoveAll() { entries_.clear(); }
  bool IsAnchored(const wxWindow* child) const;

  // Arranges every anchored child for the parent's current client size.
  void ArrangeLayout() const;

 private:
  struct Entry {
    wxWindow* window;
    wxRect initial;
    Anchor top_left, bottom_right;
  };
  wxWindow* parent_ = nullptr;
  wxSize original_;
  std::vector<Entry> entries_;
};

// The anchors a dynamic dialog or page gives its controls by id as it
// defines them; applied to the controls that exist once they are made.
class CAnchorCollection {
 public:
  void Add(int id, Anchor top_left, Anchor bottom_right = kNoAnchor);
  void Clear() { entries_.clear(); }
  bool IsEmpty() const { return entries_.empty(); }
  // A missing control is skipped.
  void Apply(CResizableLayout& layout, wxWindow* parent) const;

 private:
  struct Entry {
    int id;
    Anchor top_left, bottom_right;
  };
  std::vector<Entry> entries_;
};

}  // namespace kelo::dialogs
