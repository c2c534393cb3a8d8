#pragma once
#include <string>
#include <vector>

#include "Progress.h"

namespace quorvane::testing {

// Keeps every value and text that long work gives its progress sink.
class RecordingProgress : public ProgressSink {
public:
    void setProgress(int percent) override
    {
        values.push_back(percent);
        events.push_back("value " + std::to_string(percent));
    }
    void setProgressText(const std::string& text) override
    {
        texts.push_back(text);
        events.push_back("text " + text);
    }
    std::vector<int> values;
    std::vector<std::string> texts;
    std::vector<std::string> events;  // both, in the order given
};

}  // namespace quorvane::testing
