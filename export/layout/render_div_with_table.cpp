#include "export/layout/render_div_with_table.h"

#include <algorithm>

#include "export/layout/render_target.h"

namespace kelo::layout {

using kelo::corelib::MakeManaged;

namespace {

// What the cell's size style asks in one direction: its unit (none counts
// as automatic) and its value.
struct SizeRequest {
  ULONG unit = kUnitAuto;
  double value = 0.0;
};

SizeRequest RequestOf(CRenderDivBase* cell, bool horizontal) {
  const CRenderStyleSize* size = SizeOf(cell->GetStyles(false));
  if (size == nullptr) return {};
  SizeRequest request;
  request.unit = horizontal ? size->GetWidthUnit() : size->GetHeightUnit();
  if (request.unit == kUnitNone) request.unit = kUnitAuto;
  request.value = horizontal ? size->GetWidth() : size->GetHeight();
  return request;
}

}  // namespace

// --- CValue ---

bool CRenderDivWithTable::CValue::GrowSize(LONG n) {
  if (n <= size_) return false;
  size_ = n;
  return true;
}

bool CRenderDivWithTable::CValue::AddSize(LONG n) {
  if (n == 0) return false;
  size_ += n;
  return true;
}

CRenderDivBase* CRenderDivWithTable::CValue::GetCellForUnit(ULONG unit) const {
  const auto found = by_unit_.find(unit);
  return found == by_unit_.end() ? nullptr : found->second.Get();
}

void CRenderDivWithTable::CValue::Measure(CRenderDivBase* cell, CRenderTarget* target, bool horizontal) {
  minimum_ = std::max(minimum_, horizontal ? cell->GetMinWidth(target) : cell->GetMinHeight(target));
  preferred_ = std::max(preferred_, horizontal ? cell->GetPreferredWidth(target) : cell->GetPreferredHeight(target));
  Register(cell, horizontal);
}

void CRenderDivWithTable::CValue::Register(CRenderDivBase* cell, bool horizontal) {
  const SizeRequest request = RequestOf(cell, horizontal);
  auto& kept = by_unit_[request.unit];
  if (!kept || RequestOf(kept.Get(), horizontal).value < request.value) kept = cell;
}

// --- CValues ---

CRenderDivWithTable::CValue& CRenderDivWithTable::CValues::GetAt(int index) {
  if (index >= GetCount()) entries_.resize(static_cast<size_t>(index) + 1);
  return entries_[static_cast<size_t>(index)];
}

void CRenderDivWithTable::CValues::Measure(int index, CRenderTarget* target, CRenderDivBase* cell) {
  CValue& entry = GetAt(index);
  const LONG minimum = entry.GetMinimum();
  const LONG preferred = entry.GetPreferred();
  entry.Measure(cell, target, horizontal_);
  if (entry.GetMinimum() != minimum) total_minimum_ = -1;
  if (entry.GetPreferred() != preferred) total_preferred_ = -1;
}

bool CRenderDivWithTable::CValues::Grow(int index, LONG n) {
  if (!GetAt(index).GrowSize(n)) return false;
  total_size_ = -1;
  return true;
}

bool CRenderDivWithTable::CValues::ComputeSizes(LONG total) {
  automatic_.clear();
  for (int i = 0; i < GetCount(); ++i) {
    CValue& entry = entries_[static_cast<size_t>(i)];
    Grow(i, entry.GetMinimum());
    if (CRenderDivBase* fixed = entry.GetCellForUnit(kUnitFixed)) {
      Grow(i, TruncateToUnits(RequestOf(fixed, horizontal_).value));
    }
    if (CRenderDivBase* percent = entry.GetCellForUnit(kUnitPercent)) {
      Grow(i, TruncateToUnits(RequestOf(percent, horizontal_).value * total / 100.0));
    }
    if (entry.GetCellForUnit(kUnitAuto) != nullptr) automatic_.push_back(i);
  }
  return true;
}

bool CRenderDivWithTable::CValues::DistributeSpace(LONG total) {
  if (automatic_.empty()) return true;
  const LONG left = total - GetTotalSize();
  if (left <= 0) return true;
  const LONG share = left / static_cast<LONG>(automatic_.size());
  for (int index : automatic_) {
    if (GetAt(index).AddSize(share)) total_size_ = -1;
  }
  return true;
}

LONG CRenderDivWithTable::CValues::GetTotalSize() {
  if (total_size_ < 0) {
    total_size_ = 0;
    for (const CValue& entry : entries_) total_size_ += entry.GetSize();
  }
  return total_size_;
}

LONG CRenderDivWithTable::CValues::GetTotalMinimum() {
  if (total_minimum_ < 0) {
    total_minimum_ = 0;
    for (const CValue& entry : entries_) total_minimum_ += entry.GetMinimum();
  }
  return total_minimum_;
}

LONG CRenderDivWithTable::CValues::GetTotalPreferred() {
  if (total_preferred_ < 0) {
    total_preferred_ = 0;
    for (const CValue& entry : entries_) total_preferred_ += entry.GetPreferred();
  }
  return total_preferred_;
}

// --- the table ---

bool CRenderDivWithTable::SetLine(int row, int column, CRenderDivBase* cell, CRenderTarget* target) {
  if (cell == nullptr || row < 0 || column < 0) return false;
  if (row >= GetLineCount()) cells_.resize(static_cast<size_t>(row) + 1);
  auto& places = cells_[static_cast<size_t>(row)];
  if (column >= static_cast<int>(places.size())) places.resize(static_cast<size_t>(column) + 1);
  column_count_ = std::max(column_count_, static_cast<int>(places.size()));
  places[static_cast<size_t>(column)] = cell;
  dirty_ = true;
  pending_measure_.emplace_back(row, column);
  pending_heights_.emplace_back(row, column);
  return target == nullptr || Layout(target);
}

CRenderDivBase* CRenderDivWithTable::GetCell(int row, int column) const {
  if (row < 0 || row >= GetLineCount() || column < 0 || column >= column_count_) return nullptr;
  const auto& places = cells_[static_cast<size_t>(row)];
  return column < static_cast<int>(places.size()) ? places[static_cast<size_t>(column)].Get() : nullptr;
}

bool CRenderDivWithTable::MeasureCells(CRenderTarget* target) {
  for (const auto& [row, column] : pending_measure_) {
    if (CRenderDivBase* cell = GetCell(row, column)) {
      columns_.Measure(column, target, cell);
      rows_.Measure(row, target, cell);
    }
  }
  pending_measure_.clear();
  return true;
}

bool CRenderDivWithTable::ComputeSizes(CRenderTarget* target, CValues& columns, CValues& rows, LONG width,
                                       LONG height, bool trial) {
  columns.ComputeSizes(width);
  columns.DistributeSpace(width);
  rows.ComputeSizes(height);
  const auto grow_row = [&](int row, int column, CRenderDivBase* cell) {
    rows.Grow(row, cell->GetHeightForWidth(columns.GetAt(column).GetSize(), target));
  };
  if (columns.IsTotalSizeStale()) {
    // A column changed its width: every row is asked again.
    for (int row = 0; row < GetLineCount(); ++row) {
      const auto& places = cells_[static_cast<size_t>(row)];
      for (int column = 0; column < static_cast<int>(places.size()); ++column) {
        if (CRenderDivBase* cell = places[static_cast<size_t>(column)].Get()) grow_row(row, column, cell);
      }
    }
  } else {
    for (const auto& [row, column] : pending_heights_) {
      if (CRenderDivBase* cell = GetCell(row, column)) grow_row(row, column, cell);
    }
  }
  if (!trial) pending_heights_.clear();
  return rows.DistributeSpace(height);
}

bool CRenderDivWithTable::SizeForInner(CRenderTarget* target) {
  const LONG inner = InnerWidth();
  return ComputeSizes(target, columns_, rows_, inner_.GetWidth() - inner * column_count_,
                      inner_.GetHeight() - inner * GetLineCount(), false);
}

bool CRenderDivWithTable::Layout(CRenderTarget* target) {
  if (!MeasureCells(target) || !SizeForInner(target)) return false;
  // Each layout states the separators of the arrangement it makes; those
  // of earlier layouts would pile up on the page.
  separators_.clear();
  const LONG inner = InnerWidth();
  LONG y = inner_.GetTop();
  for (int row = 0; row < GetLineCount(); ++row) {
    const LONG height = rows_.GetAt(row).GetSize();
    const auto& places = cells_[static_cast<size_t>(row)];
    LONG x = inner_.GetLeft();
    for (int column = 0; column < static_cast<int>(places.size()); ++column) {
      const LONG width = columns_.GetAt(column).GetSize();
      if (CRenderDivBase* cell = places[static_cast<size_t>(column)].Get()) {
        cell->Render(target, CRenderRectangle(x, y, x + width, y + height));
      }
      x += width;
      if (inner != 0 && column + 1 < static_cast<int>(places.size())) {
        separators_.push_back(MakeManaged<CRenderVector>(x, y, x, y + height));
        x += inner;
      }
    }
    y += height;
    if (inner != 0 && row + 1 < GetLineCount()) {
      separators_.push_back(MakeManaged<CRenderVector>(inner_.GetLeft(), y, inner_.GetRight(), y));
      y += inner;
    }
  }
  return true;
}

bool CRenderDivWithTable::Draw(CRenderTarget* target) {
  if (!CRenderDivBase::Draw(target)) return false;
  CRenderStyleBorders* borders = BordersOf(styles_.Get());
  CRenderStyleBorder* inner = borders ? borders->GetInner(false) : nullptr;
  if (inner != nullptr && target != nullptr) {
    for (const auto& separator : separators_) {
      target->DrawLine(*separator->GetFrom(true), *separator->GetTo(true), inner);
    }
  }
  for (const auto& places : cells_) {
    for (const auto& cell : places) {
      if (cell) cell->Draw(target);
    }
  }
  return true;
}

LONG CRenderDivWithTable::GetPreferredWidth(CRenderTarget* target) {
  MeasureCells(target);
  return GetMinWidth(target) + columns_.GetTotalPreferred() + InnerWidth() * column_count_;
}

LONG CRenderDivWithTable::GetPreferredHeight(CRenderTarget* target) {
  MeasureCells(target);
  return GetMinHeight(target) + rows_.GetTotalPreferred() + InnerWidth() * GetLineCount();
}

LONG CRenderDivWithTable::GetMinWidth(CRenderTarget* target) {
  MeasureCells(target);
  return HorizontalInsets(styles_.Get()) + columns_.GetTotalMinimum() + InnerWidth() * column_count_;
}

LONG CRenderDivWithTable::GetMinHeight(CRenderTarget* target) {
  MeasureCells(target);
  return VerticalInsets(styles_.Get()) + rows_.GetTotalMinimum() + InnerWidth() * GetLineCount();
}

LONG CRenderDivWithTable::GetWidth(CRenderTarget* target) {
  MeasureCells(target);
  return HorizontalInsets(styles_.Get()) + columns_.GetTotalSize() + InnerWidth() * column_count_;
}

LONG CRenderDivWithTable::GetHeight(CRenderTarget* target) {
  MeasureCells(target);
  return VerticalInsets(styles_.Get()) + rows_.GetTotalSize() + InnerWidth() * GetLineCount();
}

LONG CRenderDivWithTable::GetHeightForWidth(LONG width, CRenderTarget* target) {
  MeasureCells(target);
  CValues columns = columns_;
  CValues rows = rows_;
  ComputeSizes(target, columns, rows, width, 0, true);
  return VerticalInsets(styles_.Get()) + rows.GetTotalSize() + InnerWidth() * GetLineCount();
}

LONG CRenderDivWithTable::GetWidthForHeight(LONG height, CRenderTarget* target) {
  MeasureCells(target);
  CValues columns = columns_;
  CValues rows = rows_;
  ComputeSizes(target, columns, rows, 0, height, true);
  return HorizontalInsets(styles_.Get()) + columns.GetTotalSize() + InnerWidth() * column_count_;
}

bool CRenderDivWithTable::AppendLines(CRenderDivWithTable* block, CRenderTarget* target) {
  if (block == nullptr || block == this) return false;
  if (target != nullptr) {
    if (!MeasureCells(target) || !SizeForInner(target)) return false;
    const LONG room = inner_.GetHeight() - rows_.GetTotalSize() - InnerWidth() * GetLineCount();
    if (room < 1 || room < block->GetHeightForWidth(columns_.GetTotalSize(), target)) return false;
  }
  MoveCells(*block, GetLineCount(), 0);
  return true;
}

bool CRenderDivWithTable::AppendColumns(CRenderDivWithTable* block, CRenderTarget* target) {
  if (block == nullptr || block == this) return false;
  if (target != nullptr) {
    if (!MeasureCells(target) || !SizeForInner(target)) return false;
    const LONG room = inner_.GetWidth() - columns_.GetTotalSize();
    if (room < 1 || room < block->GetWidthForHeight(rows_.GetTotalSize(), target)) return false;
  }
  MoveCells(*block, 0, column_count_);
  return true;
}

void CRenderDivWithTable::MoveCells(const CRenderDivWithTable& block, int first_row, int first_column) {
  for (int row = 0; row < block.GetLineCount(); ++row) {
    const auto& places = block.cells_[static_cast<size_t>(row)];
    for (int column = 0; column < static_cast<int>(places.size()); ++column) {
      if (CRenderDivBase* cell = places[static_cast<size_t>(column)].Get()) {
        SetLine(first_row + row, first_column + column, cell, nullptr);
      }
    }
  }
}

void CRenderDivWithTable::InvalidateLine(int row) {
  if (row < 0 || row >= GetLineCount()) return;
  CValue& entry = rows_.GetAt(row);
  entry.ClearSize();
  entry.ClearUnits();
  rows_.SetTotalSizeStale();
  const auto& places = cells_[static_cast<size_t>(row)];
  for (int column = 0; column < static_cast<int>(places.size()); ++column) {
    if (CRenderDivBase* cell = places[static_cast<size_t>(column)].Get()) {
      rows_.Register(row, cell);
      pending_measure_.emplace_back(row, column);
      pending_heights_.emplace_back(row, column);
    }
  }
  dirty_ = true;
}

void CRenderDivWithTable::InvalidateColumn(int column) {
  if (column < 0 || column >= column_count_) return;
  CValue& entry = columns_.GetAt(column);
  entry.ClearSize();
  entry.ClearUnits();
  columns_.SetTotalSizeStale();
  for (int row = 0; row < GetLineCount(); ++row) {
    if (CRenderDivBase* cell = GetCell(row, column)) {
      columns_.Register(column, cell);
      pending_measure_.emplace_back(row, column);
    }
  }
  dirty_ = true;
}

}  // namespace kelo::layout
