#pragma once

#include "KQSaxParserIFace.h"

#include <KQBase.h>

#include <QXmlSimpleReader>

/// Parses one file into a SAX handler, which it does not own.
class KQXML_EXPORT KQXmlReader_c : public QXmlSimpleReader, public KQBase_c
{
    KQ_DECLARE_CLASS_IDENTITY()

public:
    /// The deepest nesting that is read: of elements, and of parentheses in a document type.
    static constexpr int m_numMaxDepth = 2048;
    /// The most general entities that a document type may declare.
    static constexpr int m_numMaxEntities = 2048;

    KQXmlReader_c() = default;
    KQXmlReader_c(const KQstr& file, KQSaxParserIFace_c* handler);

    /// These two always give true.
    bool SetFile(const KQstr& file);
    bool SetParser(KQSaxParserIFace_c* handler);

    /// Whether the file exists and is readable.
    bool CanRead();
    /// Gives false if the file is unreadable, ill-formed, nested too deeply or declares too many entities, or
    /// if the handler stops the reading; by then the handler has heard of what came before. Without a handler
    /// the file is only checked. An exception from the handler passes to the caller.
    bool Read();

private:
    KQstr m_strFile;
    KQSaxParserIFace_c* m_pHandler = nullptr;
};
