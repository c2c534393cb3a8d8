#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorvane {

// Characters a spreadsheet cell holds, counted in UTF-16 units (Utf16TextLength) of
// the text itself, however the file escapes it.
inline constexpr std::size_t kCellTextLimit = 32767;

// A value that goes into the sheet as a number: decimal digits only, no leading zero
// and at most 15 digits, so the number shows exactly the same digits. Any other
// value, "007" or a 20-digit word among them, stays text so nothing is lost.
std::optional<std::uint64_t> SheetNumber(std::string_view value);

// The value with every "=" removed.
std::string WithoutEquals(std::string_view value);

// The value as the workbook writer takes it. The writer escapes control characters as
// _xHHHH_ itself, after it has checked the length, so they stay; what it leaves alone is
// done here: NUL (which would end its text) and the two code points XML cannot carry as
// the _xHHHH_ escape; a literal "_xHHHH_" protected by escaping its underscore, so
// readers decode it back to itself; broken UTF-8 replaced with U+FFFD. Text that needs
// none of this comes back unchanged.
std::string EscapeCellText(std::string_view value);

}  // namespace quorvane
