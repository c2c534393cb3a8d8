/*
 * Holds the chart window's user-facing strings as constants, grouped into the window's controls,
 * the drawn picture and the save dialogs with their failure messages.
 */
#pragma once
// The chart window's captions and messages, word for word. "%1" and "%2" are filled in
// with QString::arg.

namespace quorvane::messages {

inline constexpr const char* kChartWindowTitle = "Chart";
inline constexpr const char* kChartTopCount = "Words in the bar chart:";
inline constexpr const char* kChartSavePng = "Save as PNG\u2026";
inline constexpr const char* kChartSaveSvg = "Save as SVG\u2026";

// The picture itself, which saved files carry too.
inline constexpr const char* kChartTopTitle = "Most frequent words (%1 of %2)";
inline constexpr const char* kChartCurveTitle = "Count by rank, log\u2013log scales";
inline constexpr const char* kChartRankAxis = "Rank (1 = most frequent)";
inline constexpr const char* kChartCountAxis = "Count";
inline constexpr const char* kChartNoWords = "No marked words to chart.";
inline constexpr const char* kChartSummedNote =
    "A word counted in several files is charted once, with its counts added together.";

// Saving.
inline constexpr const char* kChartSavePngTitle = "Save Chart as PNG";
inline constexpr const char* kChartSaveSvgTitle = "Save Chart as SVG";
// Filters take the form name (*.ext), as Qt file dialogs read them.
inline constexpr const char* kChartPngFilter = "PNG Images (*.png)";
inline constexpr const char* kChartSvgFilter = "SVG Images (*.svg)";
inline constexpr const char* kChartNotSavedTitle = "Chart Not Saved";
// The two \r characters leave an empty line between the first sentence and whatever fills %1.
inline constexpr const char* kChartNotSaved = "The chart could not be saved.\r\r%1";
inline constexpr const char* kChartPngNotMade = "The PNG image could not be made.";
inline constexpr const char* kChartSvgNotMade = "The SVG image could not be made.";

}  // namespace quorvane::messages
