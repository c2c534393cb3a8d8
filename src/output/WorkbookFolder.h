#pragma once
#include <string>

#include "RemovalOnSignal.h"

namespace quorvane {

// A private folder in the system's temporary folder (quorvane-XXXXXX, readable by its
// owner only) for one workbook, "Results.xlsx", to hand to a spreadsheet application.
// The folder is locked while this object lives, so no other start of the program takes
// it for left over. Destroyed, the object removes the folder with all it holds, unless
// the workbook was left to the application; a terminating signal removes the folder as
// long as the workbook has not been handed over.
class WorkbookFolder {
public:
    WorkbookFolder();  // throws Failure
    ~WorkbookFolder();
    WorkbookFolder(const WorkbookFolder&) = delete;
    WorkbookFolder& operator=(const WorkbookFolder&) = delete;

    const std::string& workbookPath() const { return workbookPath_; }
    // The workbook is whole and given to an application: a signal no longer removes it.
    void handOver();
    // The application may still use the workbook after this program ends: the folder is
    // left in place, for RemoveLeftWorkbookFolders at a later start.
    void leave();

private:
    std::string folderPath_;
    std::string workbookPath_;
    int base_ = -1;    // the temporary folder
    int folder_ = -1;  // ours, locked
    bool left_ = false;
    RemovalOnSignal folderMark_;
    RemovalOnSignal workbookMark_;
};

// Removes the workbook folders earlier runs left in the temporary folder once nothing
// holds them: folders of this user only, by the name WorkbookFolder gives, never
// following a link.
void RemoveLeftWorkbookFolders();

}  // namespace quorvane
