#pragma once
#include <string>

namespace quorvane {

// The title of every message box that names none of its own: the product name without
// its last word, shortened word by word to at most 40 characters. A name of one word
// has nothing to drop and is kept whole. The last word goes because the boxes have
// always been titled so, and the screenshots users send with their reports show that
// title; a product name of several words would otherwise change every box.
std::string ApplicationTitle(const std::string& productName);

}  // namespace quorvane
