#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "ByteOrderMark.h"
#include "ErrorReport.h"

namespace quorvane {

// A file's text as lines, the way the program was first written to read it, for the
// tests and the fuzzer to hold the streaming reader against. Not part of the program,
// which streams its text and never holds a file's lines.

// The lines of a text, cut at CR LF, LF or a lone CR, tabs turned into spaces. A text
// that ends with a line end has no empty last line, except in files marked UTF-8,
// which always read as one more line than they have line ends.
std::vector<std::string> SplitLines(std::string_view text, TextEncoding encoding);

// A whole file as lines. A file that cannot be read is reported once, as the file
// reader (Procedure::ReadFile), and gives no lines.
std::vector<std::string> ReadFileLines(const std::string& path, ErrorReporter& reporter);

}  // namespace quorvane
