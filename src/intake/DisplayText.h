#pragma once
#include <string>
#include <string_view>

namespace quorvane {

// A name (a path, a file name) as text to show in a label or a message: its bytes when
// they are valid UTF-8, else their Windows-1252 reading, the rule for file text without
// a mark. So that no name can break a line of a table or reach a terminal as a command,
// each control character (U+0000 to U+001F, U+007F to U+009F) shows as "\t", "\n" or
// "\r" for tab, line feed and carriage return, else as "\x" and two lower-case hex
// digits of its code ("\x1b"); a backslash shows as "\\", so the text reads back
// unambiguously. The name itself, not this text, is what opens the file.
std::string DisplayText(std::string_view name);

}  // namespace quorvane
