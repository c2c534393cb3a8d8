#pragma once
#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace quorvane::testing {

// Runs a program with an argument list and the given environment; returns its exit status.
inline int RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const std::vector<std::string>& environment)
{
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& e : environment)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    pid_t pid;
    if (::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0)
        return -1;
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The program of that name on the search path, or an empty string.
inline std::string FindProgram(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "";
    for (std::size_t start = 0; start <= folders.size();) {
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        const std::string program = folders.substr(start, end - start) + "/" + name;
        if (program.front() == '/' && ::access(program.c_str(), X_OK) == 0)
            return program;
        start = end + 1;
    }
    return {};
}

// LibreOffice's conversion to comma-separated values, quoted by '"', UTF-8, from the
// first line, every text cell quoted, so texts and numbers tell apart in the result.
inline constexpr const char* kQuotedTextCsv = "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,true";

// Converts each workbook with LibreOffice's soffice, headless, in one run with a private
// home under `folder`, into `folder`/converted; returns the exit status. `filter` is
// soffice's --convert-to argument.
inline int ConvertWithLibreOffice(const std::string& soffice, const std::vector<std::string>& workbooks,
                                  const std::string& filter, const std::filesystem::path& folder)
{
    const std::filesystem::path home = folder / "home";
    std::filesystem::create_directories(home);
    std::vector<std::string> arguments{"--headless", "--norestore", "--convert-to", filter, "--outdir",
                                       (folder / "converted").string()};
    arguments.insert(arguments.end(), workbooks.begin(), workbooks.end());
    const std::string h = home.string();
    return RunProgram(soffice, arguments,
                      {"HOME=" + h, "XDG_CONFIG_HOME=" + h + "/.config", "XDG_CACHE_HOME=" + h + "/.cache",
                       "XDG_DATA_HOME=" + h + "/.local/share", "XDG_RUNTIME_DIR=" + h, "PATH=/usr/bin:/bin",
                       "LANG=C.UTF-8"});
}

}  // namespace quorvane::testing
