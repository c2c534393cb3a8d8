#pragma once
#include <stdexcept>
#include <string>

namespace quorvane {

// The trapped procedures of the program. Each names itself in an error report by the
// location LocationText gives it.
enum class Procedure {
    StartUp,
    StartCounting,
    ClearResults,
    ExplainMethods,
    ExplainPlacement,
    WordDocuments,
    AddFiles,
    AddFolder,
    FolderScan,
    ClearList,
    LoadSamples,
    ReadFile,
    CountInMemory,
    ResetResults,
    CountWithDatabase,
    SaveResults,
    WriteTextFile,
    CopyResults,
    OpenInSpreadsheet,
};

// "in <tag>.<module>.<procedure> ", as the report quotes it.
const char* LocationText(Procedure procedure);

struct ErrorReport {
    std::string description;
    Procedure procedure;
    int line;
};

// The full text of the report box: description, location and line, support sentence.
std::string FormatErrorReport(const ErrorReport& report);

// Title of the report box; the folder scan uses the application title instead.
inline constexpr const char* kErrorReportTitle = "Application Error";

// Receives every report. The window shows a box, the command line prints, tests record.
class ErrorReporter {
public:
    virtual ~ErrorReporter() = default;
    virtual void report(const ErrorReport& report) = 0;
};

// An unexpected failure inside a step; its text becomes the report's description.
class Failure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace quorvane
