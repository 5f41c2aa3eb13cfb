#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

/// The file of a settings store, written so that what it holds is never cut: a new file replaces the old one
/// only once it has been read back whole beside it.
namespace KQStoreFile {

/// The largest store that is read. Real stores hold kilobytes; one far larger is no settings file, and
/// reading it would take the memory of the process.
constexpr qint64 largestStore = 256 * 1024 * 1024;

/// The path of the user's store of @p app in the organisation @p domain, found without reading the store.
QString UserStorePath(const QString& domain, const QString& app);

/// Writes @p values, by their full keys, into the store file @p file, over what the file holds now, under
/// the lock that the writers of settings files take. On success the file holds all it held before, apart from
/// the values given, and these. Otherwise the file is as it was, and the result is the reason in the system's
/// words.
std::optional<QString> Write(const QString& file, const QVariantMap& values);

/// Renames @p from over @p to on the same disk, or fails, leaving both as they were: never a copy.
bool Rename(const QString& from, const QString& to);

/// A name beside @p file that says the file could not be read, and is not taken yet.
QString UnreadableName(const QString& file);

/// Copies @p file to @p copy, which must not exist yet. Gives the reason when it cannot, and then leaves no
/// copy.
std::optional<QString> Copy(const QString& file, const QString& copy);

} // namespace KQStoreFile
