// The work arrays of the Russian lookup in the order of the dimension report, each with its
// capacity as a fixed array and the list that measures it.
#pragma once

#include <array>

#include "lookup/dim_report.h"

struct DimArray {
  const char* name;
  int capacity;
  DimList list;
};

extern const std::array<DimArray, 30> kDimArrays;
