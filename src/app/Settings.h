#pragma once
#include <QSettings>
#include <QString>
#include <memory>
#include <optional>
#include <string>

namespace quorvane {

// The keys the program keeps between runs.
namespace settings_key {
inline constexpr const char* kOption1 = "Option1";
inline constexpr const char* kOption2 = "Option2";
inline constexpr const char* kOption3 = "Option3";
inline constexpr const char* kOption4 = "Option4";
inline constexpr const char* kOption5 = "Option5";
inline constexpr const char* kOption6 = "Option6";
inline constexpr const char* kCheck3 = "Check3";
inline constexpr const char* kExtension = "Extension";
inline constexpr const char* kLastFolder = "LastFolder";
inline constexpr const char* kSnapshot = "Snapshot";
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

private:
    std::unique_ptr<QSettings> store_;
};

// The usual text-to-boolean conversion: "True"/"False" in any letter case, or a
// number, non-zero meaning true. Empty when the text is neither.
std::optional<bool> ParseBoolSetting(const QString& text);
std::optional<int> ParseIntSetting(const QString& text);

}  // namespace quorvane
