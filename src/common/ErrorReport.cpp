/*
 * Turns an ErrorReport into the text of the report box. LocationText maps each Procedure to a
 * fixed location string, and FormatErrorReport joins the description, that location, the step's
 * line number and a closing support sentence. Every location ends in a space, so "at line" can
 * follow it directly.
 */
#include "ErrorReport.h"

#include "ProductConfig.h"

namespace quorvane {

// The locations are stable identifiers: users quote them in reports (from the window's
// report box and its screenshots) and support finds the procedure by them, so they keep
// the names the procedures were first designed under, whatever the code calls them now.
const char* LocationText(Procedure procedure)
{
    // There is no default case, so a value outside the enum reaches the bare "in " below rather
    // than any procedure's location.
    switch (procedure) {
    case Procedure::StartUp: return "in Pelmora2021/08/31.Form1.Form_Load ";
    case Procedure::StartCounting: return "in Pelmora2021/08/31.Form1.PushButton12_Click ";
    case Procedure::ClearResults: return "in Pelmora2021/08/31.Form1.PushButton9_Click ";
    case Procedure::ExplainMethods: return "in Pelmora2021/08/31.Form1.PushButton10_Click ";
    case Procedure::ExplainPlacement: return "in Pelmora2021/08/31.Form1.PushButton11_Click ";
    case Procedure::WordDocuments: return "in Pelmora2021/08/31.Form1.PushButton2_Click ";
    case Procedure::AddFiles: return "in Pelmora2021/08/31.Form1.PushButton1_Click ";
    case Procedure::AddFolder: return "in Pelmora2021/08/31.Form1.PushButton5_Click ";
    case Procedure::FolderScan: return "in TobrinTitle2021/08/31.AddFolder.GetSubDirectories2016 ";
    case Procedure::ClearList: return "in Pelmora2021/08/31.Form1.PushButton4_Click ";
    case Procedure::LoadSamples: return "in Pelmora2021/08/31.Form1.PushButton8_Click ";
    case Procedure::ReadFile: return "in Pelmora2021/08/31.Word1.ReadFileToStringFSOLineWord ";
    case Procedure::CountInMemory: return "in Pelmora2021/08/31.Sorting.SortingText ";
    case Procedure::ResetResults: return "in Pelmora2021/08/31.Form1.ListColumns ";
    case Procedure::CountWithDatabase: return "in Pelmora2021/08/31.Sorting.SortingDB ";
    case Procedure::SaveResults: return "in Pelmora2021/08/31.Form1.PushButton6_Click ";
    case Procedure::WriteTextFile: return "in Pelmora2021/08/31.Main.SaveListviewProperlySpaced ";
    case Procedure::CopyResults: return "in Pelmora2021/08/31.Form1.PushButton3_Click ";
    case Procedure::OpenInSpreadsheet: return "in Pelmora2021/08/31.Form1.PushButton7_Click ";
    }
    return "in ";
}

std::string FormatErrorReport(const ErrorReport& report)
{
    std::string text = report.description;
    text += "\r\n";
    text += LocationText(report.procedure);
    text += "at line ";
    // The number is the step number that ProcedureTrap::step was given, not a position in this
    // source.
    text += std::to_string(report.line);
    text += "\r\r";
    text += "Please email screenshot of this message to ";
    text += config::kSupportAddress;
    return text;
}

}  // namespace quorvane
