#include "console/conference_table.h"

#include <algorithm>

namespace rolstat {

std::string ColumnsText(TableColumn first, std::span<const std::string> texts) {
  const size_t start = static_cast<size_t>(first);
  // One text for each column at most; any more have no place.
  const size_t count = std::min(texts.size(), kTableColumns.size() - start);
  std::string line;
  for (size_t i = 0; i < count; ++i) {
    if (i > 0) {
      const TableColumnLayout& before = kTableColumns[start + i - 1];
      const int gap = kTableColumns[start + i].position - before.position - before.width;
      line.append(static_cast<size_t>(gap), ' ');
    }
    line += texts[i];
  }
  return line;
}

}  // namespace rolstat
