// measure.cpp - what every measure does with the rings a reader hands it:
// each ring's area, as the measure's kind computes it, into the contour's
// net area, and the contour's hectares or fault to the sink.
#include "measure.h"

#include <cmath>

#include "area.h"
#include "failure.h"
#include "store_double.h"

void Measure::begin(bool has_id, std::string_view id, uint64_t line) {
  contour_ = {has_id, id, contour_.ordinal + 1, 0, Extended(), 0.0, Fault::None, line};
  fault_ = Fault::None;
  xs_.clear();
  ys_.clear();
  winding_.clear();
}

// The contour's area plus the ring's magnitude, for an outer ring, or minus
// it, stored to double with its checks.
void Measure::add_magnitude(double area, bool outer) {
  Extended total(contour_.area), magnitude(std::fabs(area));
  contour_.area = store_double_inline(outer ? total + magnitude : total - magnitude);
}

bool Measure::ring(Role role) {
  size_t count = xs_.size();
  if (role != Role::Contour && count > 0) --count;  // the closing point
  if (fault_ == Fault::None) {
    try {
      double area = 0.0;
      fault_ = ring_area(xs_.data(), ys_.data(), count, area);
      if (fault_ == Fault::None) {
        if (role == Role::Winding) {
          winding_.push_back(area);
        } else if (role == Role::Contour) {
          contour_.area = store_double_inline(Extended(area));
        } else {
          add_magnitude(area, role == Role::Outer);
        }
      }
    } catch (const Exception& failure) {
      fault_ = fault_of(failure);
    }
  }
  xs_.clear();
  ys_.clear();
  return fault_ == Fault::None;
}

// The net area of Winding rings, in their order: +|area| for each clockwise
// (negative) one and -|area| for each counter-clockwise one, or +|area| for
// every one when none is clockwise.
void Measure::sum_winding() {
  bool clockwise = false, counter = false;
  for (double area : winding_) {
    clockwise |= area < 0;
    counter |= area > 0;
  }
  wound_backwards_ = counter && !clockwise;
  try {
    for (double area : winding_) add_magnitude(area, area < 0 || !clockwise);
  } catch (const Exception& failure) {
    fault_ = fault_of(failure);
  }
}

void Measure::end(uint64_t points, Fault fault, uint64_t line) {
  contour_.points = points;
  wound_backwards_ = false;
  if (fault == Fault::None && fault_ == Fault::None && !winding_.empty()) sum_winding();
  if (fault == Fault::None && fault_ == Fault::None)
    contour_.hectares = hectares(square_metres(contour_.area));
  if (fault != Fault::None) {
    contour_.fault = fault;
    contour_.line = line;
  } else {
    contour_.fault = fault_;  // at the contour's first line
  }
  sink_.contour(contour_);
}
