#pragma once
#include "InputReport.h"

class QWidget;

namespace quorvane {

class Prompts;

// View › Input Report: shows what the last count found in each of its files, above `owner`.
void ShowInputReport(const InputReport& report, Prompts& prompts, QWidget* owner);

}  // namespace quorvane
