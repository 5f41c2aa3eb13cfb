#pragma once

#include "KQstr.h"

#include <QStringList>

#include <limits>
#include <map>

/// Operations on paths and on the environment variables that stand in them. Only "/" separates directories.
/// A path that begins with a drive, such as "C:", is absolute on every platform.
class KQCORE_EXPORT KQFile_c
{
public:
    static QChar GetDirectoryPathSlash() { return m_cDirectorySlash; }

    /// Joins the two, with a slash where one is missing. An empty directory gives the file alone.
    static KQstr CreateFilePathName(const KQstr& directory, const KQstr& file);
    /// The path up to and including its last slash; empty if it has none.
    static KQstr ExtractDirectoryPath(const KQstr& path);
    /// The rest of the path.
    static KQstr ExtractFile(const KQstr& path);

    /// Expands the last "$(NAME)" in @p path or, if there is none, the last "%NAME%". A variable that is
    /// unset or empty stays as it is, and gives false. Either way, backslashes become slashes.
    static bool GetPathFromEnvVar(KQstr& path);

    /// Writes @p absolutePath relative to @p base, by default the current directory, in the form "./../a".
    /// Paths with a drive are compared without regard to case, and give a result in lower case. A relative
    /// path is copied. An empty path, or one on another drive than the base, gives false and an empty result.
    static bool CreateRelDirPath(const KQstr& absolutePath, const KQstr& base, KQstr& result);
    /// Resolves @p relativePath against @p base, which need not exist. An absolute path is copied. An empty
    /// path, or a base that is not absolute, gives false and an empty result.
    static bool CreateAbsDirPath(const KQstr& relativePath, const KQstr& base, KQstr& result);

    /// What keeps a path from being read whole as a regular file.
    enum Refusal_e
    {
        eRefusal_None,
        /// Nothing is there: the path or one of its folders does not exist.
        eRefusal_Missing,
        /// A folder, a FIFO, a device or a socket.
        eRefusal_NotRegular,
        eRefusal_TooLarge,
        /// The system refuses to reach or open it, as for a file that this process may not read.
        eRefusal_Unreadable
    };

    /// Why @p path cannot be read whole as a regular file of at most @p maxBytes bytes, in words for the
    /// user: the system's reason ("No such file or directory", "Permission denied", "Is a directory"), "Not a
    /// regular file" for a FIFO, a device or a socket, or "Larger than N MiB". Empty when it can be read.
    /// @p refusal, if given, gets the kind of refusal, or eRefusal_None. It never blocks and never changes
    /// the file: what is not a regular file is judged without being opened.
    static KQstr WhyNotReadableFile(const KQstr& path, qint64 maxBytes = std::numeric_limits<qint64>::max(),
                                    Refusal_e* refusal = nullptr);

    /// Whether @p file cannot be opened for appending. Trying that creates a missing file, empty. It never
    /// blocks: a FIFO, a device or a socket is judged by the permission to write it, without being opened.
    static bool IsFileReadOnly(const KQstr& file);

    /// Adds the variables that @p variables lacks, with the backslashes in their values turned into slashes.
    /// Returns true.
    static bool GetAllEnvironmentalVariables(std::map<KQstr, KQstr>& variables);
    /// Lists "%NAME%" and "$(NAME)" for each variable, in the order of the names. A value that begins with
    /// two slashes or backslashes is a network path. The first list that is not empty is kept, and answers
    /// all later calls whatever their flags. Returns true.
    static bool GetAllPaths(QStringList& references, bool existingDirsOnly, bool withNetworkPaths);

private:
    static constexpr QChar m_cDirectorySlash = u'/';
    static QStringList m_ListPaths;
};
