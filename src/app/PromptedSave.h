#pragma once
#include <QString>
#include <functional>
#include <optional>
#include <string>

namespace quorvane {

class Prompts;

// Where a save goes: the file the user names in the save dialog (titled `title`, offering
// `filter`), with `extension` (".png") added when the name has none. A name of an existing
// file is taken only when the user agrees to replace it. Empty when the user declines.
std::optional<std::string> ChooseSaveDestination(Prompts& prompts, const QString& title, const QString& filter,
                                                 const QString& extension);

// Runs `write`, which saves to the chosen file and throws when it cannot. A failure is
// shown in the report box titled `failedTitle`, with `failedText` ("%1" the reason); a
// success with "Done.".
void WriteAndTell(Prompts& prompts, const std::function<void()>& write, const QString& failedTitle,
                  const char* failedText);

}  // namespace quorvane
