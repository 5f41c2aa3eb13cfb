#pragma once

#include "KQSaxParserIFace.h"

#include <KQBase.h>

#include <QXmlSimpleReader>

/// Parses one file into a SAX handler, which it does not own.
class KQXML_EXPORT KQXmlReader_c : public QXmlSimpleReader, public KQBase_c
{
    KQ_DECLARE_CLASS_IDENTITY()

public:
    /// The deepest nesting that is read: of elements, of parentheses in a document type, and of parameter
    /// entities within each other.
    static constexpr int m_numMaxDepth = 2048;
    /// The most general entities that a document type may declare.
    static constexpr int m_numMaxEntities = 2048;
    /// The characters of text that entity references may produce in any document...
    static constexpr qint64 m_numFreeEntityText = 1 << 20;
    /// ... and beyond those, for each character of the document read so far.
    static constexpr qint64 m_numEntityAmplification = 100;
    /// The most characters of text that entity references may produce in a document, however large.
    static constexpr qint64 m_numMaxEntityText = 64 << 20;

    KQXmlReader_c() = default;
    KQXmlReader_c(const KQstr& file, KQSaxParserIFace_c* handler);

    /// These two always give true.
    bool SetFile(const KQstr& file);
    bool SetParser(KQSaxParserIFace_c* handler);

    /// Whether the file is a regular file that this process may read. A FIFO, a device, a socket or a
    /// directory is not, and is judged without being opened.
    bool CanRead();
    /// Gives false if the file cannot be read, as CanRead judges it, which is told at once; if it is
    /// ill-formed; if it goes past one of the limits above; or if the handler stops the reading, by which
    /// time the handler has heard of what came before. A file that cannot be read, or goes past a limit, is
    /// logged as a warning and told to an error handler set on the reader as the reason, both with the line
    /// and column where it was found; a file that cannot be read has none, which the log leaves out and the
    /// error handler hears as line 0, column 0. Without a handler the file is only checked. An exception from
    /// any handler set on the reader passes to the caller once the parser has let go. A handler may delete
    /// the reader.
    bool Read();

private:
    KQstr m_strFile;
    KQSaxParserIFace_c* m_pHandler = nullptr;
};
