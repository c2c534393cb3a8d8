#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

// A program and its arguments, started without a shell.
struct LaunchCommand {
    std::string program;
    std::vector<std::string> arguments;
    bool operator==(const LaunchCommand&) const = default;
};

enum class SpreadsheetKind { LibreOfficeCalc, DesktopHandler };

struct SpreadsheetApplication {
    SpreadsheetKind kind;
    std::string program;  // full path of soffice/localc/libreoffice, or of xdg-open
    bool operator==(const SpreadsheetApplication&) const = default;
};

// The media type the desktop is asked about.
inline constexpr const char* kWorkbookMediaType = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";

// LibreOffice Calc on the search path `pathVariable` (a PATH value: folders separated by
// ':'), tried as soffice, localc and libreoffice, when it can show a window (its
// installation has a window plugin: the packages for machines without a display have
// none); failing that, the desktop's handler for workbooks when xdg-mime (found on the
// same path) names one and xdg-open is there too.
std::optional<SpreadsheetApplication> FindSpreadsheetApplication(std::string_view pathVariable);

// How to open `file` (made absolute): LibreOffice as a new untitled document made from it
// (`--calc -n FILE`), the desktop's handler through `xdg-open FILE`.
LaunchCommand OpenCommand(const SpreadsheetApplication& application, const std::string& file);

// How an application given a workbook ended.
struct LaunchEnd {
    std::string failure;        // why it failed, for an error report; empty when it ended well
    bool workbookFree = false;  // it no longer needs the workbook, which may be removed
};
using LaunchEnded = std::function<void(const LaunchEnd&)>;

// Opens workbooks in the spreadsheet application; the window and tests may use a fake.
class SpreadsheetLauncher {
public:
    virtual ~SpreadsheetLauncher() = default;
    virtual bool available() = 0;
    // Starts the application on the workbook and returns at once; false if it could not
    // start. `ended` hears, on another thread, how the application ended; it is not
    // called once the launcher is gone.
    virtual bool open(const std::string& xlsxPath, LaunchEnded ended) = 0;
};

class ProcessWatch;

// Finds the application on the given search path each time it is asked, and starts it
// in a session of its own, so it outlives this program. An application that ends with
// an error (or by a signal) has failed. LibreOffice has read the workbook into a new
// document once it ends; a desktop handler may still be using it.
class DesktopSpreadsheetLauncher : public SpreadsheetLauncher {
public:
    explicit DesktopSpreadsheetLauncher(std::string pathVariable);
    ~DesktopSpreadsheetLauncher() override;

    bool available() override;
    bool open(const std::string& xlsxPath, LaunchEnded ended) override;

private:
    std::string pathVariable_;
    std::vector<std::unique_ptr<ProcessWatch>> watches_;
};

}  // namespace quorvane
