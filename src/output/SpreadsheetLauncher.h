#pragma once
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
// ':'), tried as soffice, localc and libreoffice; failing that, the desktop's handler for
// workbooks when xdg-mime (found on the same path) names one and xdg-open is there too.
std::optional<SpreadsheetApplication> FindSpreadsheetApplication(std::string_view pathVariable);

// How to open `file` (made absolute): LibreOffice as a new untitled document made from it
// (`--calc -n FILE`), the desktop's handler through `xdg-open FILE`.
LaunchCommand OpenCommand(const SpreadsheetApplication& application, const std::string& file);

// Opens workbooks in the spreadsheet application; the window and tests may use a fake.
class SpreadsheetLauncher {
public:
    virtual ~SpreadsheetLauncher() = default;
    virtual bool available() = 0;
    // Starts the application on the workbook and returns at once; false if it could not start.
    virtual bool open(const std::string& xlsxPath) = 0;
};

// Finds the application on the given search path each time it is asked, and starts it
// detached, so it outlives this program.
class DesktopSpreadsheetLauncher : public SpreadsheetLauncher {
public:
    explicit DesktopSpreadsheetLauncher(std::string pathVariable) : pathVariable_(std::move(pathVariable)) {}

    bool available() override;
    bool open(const std::string& xlsxPath) override;

private:
    std::string pathVariable_;
};

}  // namespace quorvane
