#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "ByteOrderMark.h"
#include "ErrorReport.h"

namespace quorvane {

// The lines of a text, cut at CR LF, LF or a lone CR, tabs turned into spaces. A text
// that ends with a line end has no empty last line, except in files marked UTF-8,
// which always read as one more line than they have line ends.
std::vector<std::string> SplitLines(std::string_view text, TextEncoding encoding);

// A whole file as lines. A file that cannot be read is reported once, naming this
// procedure, and gives no lines. For callers that need lines; counting streams instead.
std::vector<std::string> ReadFileToStringFSOLineWord(const std::string& path, ErrorReporter& reporter);

}  // namespace quorvane
