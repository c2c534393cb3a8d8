#pragma once
#include <string>
#include <vector>

#include "Progress.h"

namespace quorvane::testing {

// Keeps every value and text that long work gives its progress sink.
class RecordingProgress : public ProgressSink {
public:
    void setProgress(int percent) override { values.push_back(percent); }
    void setProgressText(const std::string& text) override { texts.push_back(text); }
    std::vector<int> values;
    std::vector<std::string> texts;
};

}  // namespace quorvane::testing
