#pragma once
#include <QSettings>
#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quorvane {

// The keys the program keeps between runs. They are stable identifiers: the settings
// files that users have, and sometimes edit or quote, hold these names, so the keys of
// the options keep the names of the controls they were designed with.
namespace settings_key {
inline constexpr const char* kSeparateCounts = "Option1";  // "Give separate counts for each file"
inline constexpr const char* kOneCount = "Option2";        // "Give one count for all files"
inline constexpr const char* kDatabaseMethod = "Option3";  // "MS Access Method (faster)"
inline constexpr const char* kInMemoryMethod = "Option4";  // "Regular Text Method (slower)"
inline constexpr const char* kCountBefore = "Option5";     // "Show count before words"
inline constexpr const char* kCountAfter = "Option6";      // "Show count after words"
inline constexpr const char* kIgnoreCase = "Check3";       // "Ignore letter case when considering duplicates"
inline constexpr const char* kExtension = "Extension";
inline constexpr const char* kLastFolder = "LastFolder";
inline constexpr const char* kSampleRecord = "Snapshot";
// Where the window was and how its lists' columns were, each a list of pixel numbers.
inline constexpr const char* kWindowGeometry = "WindowGeometry";  // left, top, width, height
inline constexpr const char* kWindowMaximized = "WindowMaximized";
inline constexpr const char* kFileListWidths = "FileListWidths";
// The results list's columns, one key per grouping and placement: each has its columns.
inline constexpr const char* kOneCountAfterWidths = "OneCountAfterWidths";
inline constexpr const char* kOneCountBeforeWidths = "OneCountBeforeWidths";
inline constexpr const char* kSeparateAfterWidths = "SeparateAfterWidths";
inline constexpr const char* kSeparateBeforeWidths = "SeparateBeforeWidths";
// The count's further choices, from the Count and View menus.
inline constexpr const char* kUseStopWords = "UseStopWords";
inline constexpr const char* kStopWordsFile = "StopWordsFile";
inline constexpr const char* kSequenceLength = "SequenceLength";  // 1, 2 or 3
inline constexpr const char* kShowShare = "ShowShare";
inline constexpr const char* kShowRange = "ShowRange";
}  // namespace settings_key

// The per-user settings store: named text values, written at once. Booleans are
// written as "True"/"False" and whole numbers in decimal; reading accepts either
// form for both, and a value that does not convert throws Failure.
class Settings {
public:
    // The user's store (organisation "Halvenmoor", application "Quorvane").
    Settings();
    // A store in the given file, for tests and portable use.
    explicit Settings(const QString& iniFile);

    bool contains(const char* key) const;
    bool readBool(const char* key, bool fallback) const;
    int readInt(const char* key, int fallback) const;
    QString readText(const char* key, const QString& fallback) const;

    void writeBool(const char* key, bool value);
    void writeInt(const char* key, int value);
    void writeText(const char* key, const QString& value);
    // A value of any byte codes, kept as one character per byte. Nothing when absent.
    std::optional<std::string> readBytes(const char* key) const;
    void writeBytes(const char* key, const std::string& value);
    // Whole numbers written as "1,2,3". Nothing when absent or not such a list.
    std::vector<int> readNumbers(const char* key) const;
    void writeNumbers(const char* key, const std::vector<int>& values);

private:
    std::unique_ptr<QSettings> store_;
};

// The usual text-to-boolean conversion: "True"/"False" in any letter case, or a
// number, non-zero meaning true. Empty when the text is neither.
std::optional<bool> ParseBoolSetting(const QString& text);
std::optional<int> ParseIntSetting(const QString& text);

}  // namespace quorvane
