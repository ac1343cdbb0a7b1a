// CXGraphDataPoints: the source of a curve's points. A curve asks its
// source how many points it has and what point i is, whenever it draws;
// nothing is copied into the curve.
//
// Sources are shared: the curves that draw one, the chart's channel map
// and a settings archive being read hold counted references, so a source
// lives as long as any of them uses it. A source and its points belong to
// the chart's thread.
#pragma once

#include "platform/corelib/system/managed_object.h"
#include "views/chart/model/serializable.h"
#include "views/chart/model/xgraph_point.h"

namespace kelo::chart {

class CXGraphDataEngine;

class CXGraphDataPoints : public kelo::corelib::CManagedObject, public CSerializable {
 public:
  static const CRuntimeClass kRuntimeClass;

  const CRuntimeClass& GetRuntimeClass() const override { return kRuntimeClass; }
  // The base source writes and reads nothing.
  bool Serialize(CArchive& ar) override;

  // Binds the source to a data engine after it was read from settings.
  virtual bool Attach(CXGraphDataEngine* engine) { return true; }
  // The point, which the caller may change (a point edit does). An index
  // outside 0..count-1 gives a point (0, 0) of the source's own, reset at
  // every call.
  virtual CXGraphPoint* GetPoint(int index);
  virtual int GetCount() { return 0; }
  // Points first .. first + count - 1 as one array, to read many in a row
  // without a call for each, when the source holds them so; nullptr
  // otherwise (and for a range outside 0..count-1). Valid until the source
  // changes.
  virtual const CXGraphPoint* PointsInMemory(int first, int count) { return nullptr; }

 protected:
  CXGraphPoint* ZeroPoint();

 private:
  CXGraphPoint zero_;
};

using CXGraphDataPointsPtr = kelo::corelib::CManagedObjectPtr<CXGraphDataPoints>;

}  // namespace kelo::chart
