/*
 * Keeps named text values in a QSettings store, either the user's own or an INI file, and converts
 * them to and from booleans, whole numbers, comma lists and byte strings. Every write goes through
 * writeText, which syncs the store at once. Typed reads first check that the key is present and
 * return the fallback when it is not. A present value is parsed by ParseBoolSetting or
 * ParseIntSetting, and throws Failure when it does not convert.
 */
#include "Settings.h"

#include <cmath>

#include "ErrorReport.h"
#include "ProductConfig.h"

namespace quorvane {
namespace {

// The description a failed conversion carries in the error report.
constexpr const char* kTypeMismatch = "Type mismatch";

// Rejects text that is not a number after trimming, and also infinities and NaN, so both parsers
// only ever see finite values.
std::optional<double> ParseNumber(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

}  // namespace

std::optional<bool> ParseBoolSetting(const QString& text)
{
    const QString word = text.trimmed();
    if (word.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (word.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    // After the two words comes any number: "0.0" gives false, while "-1" or "2.5" give true.
    if (const auto number = ParseNumber(word))
        return *number != 0;
    return std::nullopt;
}

std::optional<int> ParseIntSetting(const QString& text)
{
    if (const auto number = ParseNumber(text)) {
        // The range is checked before rounding, and lround rounds halves away from zero: "2.5"
        // gives 3, "32767.4" gives 32767, and "40000" gives nothing.
        if (std::abs(*number) <= 32767)
            return static_cast<int>(std::lround(*number));
        return std::nullopt;
    }
    // A boolean word stands for its number, as the usual conversion has it.
    const QString word = text.trimmed();
    if (word.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return -1;
    if (word.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return 0;
    return std::nullopt;
}

Settings::Settings()
    : store_(std::make_unique<QSettings>(QString::fromUtf8(config::kMakerName),
                                         QString::fromUtf8(config::kProductName)))
{
}

Settings::Settings(const QString& iniFile) : store_(std::make_unique<QSettings>(iniFile, QSettings::IniFormat)) {}

bool Settings::contains(const char* key) const
{
    return store_->contains(QString::fromLatin1(key));
}

QString Settings::readText(const char* key, const QString& fallback) const
{
    return store_->value(QString::fromLatin1(key), fallback).toString();
}

bool Settings::readBool(const char* key, bool fallback) const
{
    // A key that is present but holds empty text does not convert, so it throws rather than
    // returning the fallback.
    if (!contains(key))
        return fallback;
    if (const auto value = ParseBoolSetting(readText(key, {})))
        return *value;
    throw Failure(kTypeMismatch);
}

int Settings::readInt(const char* key, int fallback) const
{
    if (!contains(key))
        return fallback;
    if (const auto value = ParseIntSetting(readText(key, {})))
        return *value;
    throw Failure(kTypeMismatch);
}

void Settings::writeBool(const char* key, bool value)
{
    writeText(key, QString::fromLatin1(value ? "True" : "False"));
}

void Settings::writeInt(const char* key, int value)
{
    writeText(key, QString::number(value));
}

void Settings::writeText(const char* key, const QString& value)
{
    store_->setValue(QString::fromLatin1(key), value);
    // Synced on every write, so the value reaches the store before the call returns.
    store_->sync();
}

std::optional<std::string> Settings::readBytes(const char* key) const
{
    if (!contains(key))
        return std::nullopt;
    return readText(key, {}).toLatin1().toStdString();
}

std::vector<int> Settings::readNumbers(const char* key) const
{
    std::vector<int> numbers;
    const QString text = readText(key, {});
    // An absent key also reads as empty text, so both cases give an empty list.
    if (text.isEmpty())
        return numbers;
    for (const QString& item : text.split(QLatin1Char(','))) {
        bool ok = false;
        numbers.push_back(item.trimmed().toInt(&ok));
        // One bad item drops the whole list: "1,x,3" and "1,,3" both give an empty one.
        if (!ok)
            return {};
    }
    return numbers;
}

void Settings::writeNumbers(const char* key, const std::vector<int>& values)
{
    QStringList items;
    for (const int value : values)
        items.push_back(QString::number(value));
    writeText(key, items.join(QLatin1Char(',')));
}

void Settings::writeBytes(const char* key, const std::string& value)
{
    writeText(key, QString::fromLatin1(value.data(), static_cast<qsizetype>(value.size())));
}

}  // namespace quorvane
