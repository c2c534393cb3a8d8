#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace quorvane {

// libxlsxwriter stages each sheet in a temporary file and ignores failed writes to it,
// so a full disk can yield a workbook that closes without error but lacks rows. This
// reads the finished package back and throws Failure unless sheet i (from 1) is complete
// and holds cellsPerSheet[i - 1] cells; failures name `shownPath`.
void CheckWorkbookPackage(const std::string& path, const std::string& shownPath,
                          const std::vector<std::size_t>& cellsPerSheet);

}  // namespace quorvane
