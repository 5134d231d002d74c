#pragma once
// The report output contract's table of what may stand by the report's
// name (report_output_contract_test.cc), to which a host's own tests add
// the rows only that host can make.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "support/host_tree.h"

namespace rolstat {

struct TakeOverCase {
  const char* name;
  // Puts something by the name CONF007.RPT in the tree, maybe for
  // OTHER.DAT (which it may first make).
  std::function<void(HostTree&)> arrange;
};
inline void PrintTo(const TakeOverCase& c, std::ostream* os) { *os << c.name; }

class ReportOutputTakeOverContract : public testing::TestWithParam<TakeOverCase> {};

}  // namespace rolstat
