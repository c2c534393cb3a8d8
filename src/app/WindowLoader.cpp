/*
 * Finds the window module in its two possible places, opens it with the dynamic loader and calls
 * its entry point, writing one line on failure. The first candidate that exists decides the
 * outcome: a load or symbol failure there ends the search with the loader's message.
 */
#include "WindowLoader.h"

#include <dlfcn.h>
#include <ostream>
#include <string>
#include <vector>

#include "Paths.h"
#include "ProgramFiles.h"
#include "TerminalOutput.h"

namespace quorvane {
namespace {

std::string LoaderError()
{
    const char* error = ::dlerror();
    // dlerror can return null when the loader recorded nothing.
    return error ? error : "unknown error";
}

std::vector<std::filesystem::path> WindowModuleCandidates(const std::filesystem::path& programFolder)
{
    // The build-tree location is tried first, then the installed one under the program folder's
    // parent.
    return {programFolder / kWindowModuleName, programFolder.parent_path() / "lib" / "quorvane" / kWindowModuleName};
}

}  // namespace

int RunWindowModule(int argc, char** argv, const std::filesystem::path& programFolder, std::ostream& err)
{
    if (!ProgramFiles(programFolder).known()) {
        err << kProgramName << ": cannot open the window: " << kProgramFolderUnknown << "\n";
        return 1;
    }
    const auto candidates = WindowModuleCandidates(programFolder);
    // This reason is kept only when no candidate exists.
    std::string why = "not found beside the program or in lib/quorvane";
    for (const auto& candidate : candidates) {
        if (!PathExists(candidate.string()))
            continue;
        // Never closed: the toolkit keeps threads and handlers alive until exit.
        void* module = ::dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            why = LoaderError();
            break;
        }
        using Entry = int (*)(int, char**);
        if (auto entry = reinterpret_cast<Entry>(::dlsym(module, kWindowEntryPoint)))
            return entry(argc, argv);
        why = LoaderError();
        break;
    }
    err << kProgramName << ": cannot open the window: " << kWindowModuleName << ": " << why << "\n";
    return 1;
}

}  // namespace quorvane
