#pragma once

#include "KQPkgXmlExport.h"

#include <KQBase.h>

#include <QDomDocument>

/// Writes one DOM document to a file.
class KQXML_EXPORT KQXmlWriter_c : public KQBase_c
{
    KQ_DECLARE_CLASS_IDENTITY()

public:
    KQXmlWriter_c() = default;
    /// Like any copy of a QDomDocument, the writer's shares its nodes with @p document.
    KQXmlWriter_c(const KQstr& file, const QDomDocument& document);

    /// An empty name is refused.
    bool SetOutputFile(const KQstr& file);
    /// A document without a root element is refused, with a warning in the log like those of Write.
    bool SetInputDocument(const QDomDocument& document);

    /// Whether the file may be created or replaced.
    bool CanWrite();
    /// Writes UTF-8, without indentation, so that the reader hears every element, attribute, text and
    /// processing instruction as the document has it: names and namespaces too, though an attribute whose
    /// prefix stands for another namespace in its element is written with one that stands for its own. A
    /// missing file is created, and an old one is replaced only by a complete new one. Gives false on any
    /// failure, which includes a document that would not read back so, such as one with a control character,
    /// an invalid name (also by the older rules that many parsers keep), processing-instruction data that
    /// begins with a space, tab, carriage return or line feed, or a declaration of a namespace that
    /// contradicts its element's. Each failure logs one warning that names the file and the reason: for a
    /// document, the first node that breaks a rule, by its path in the document, and the rule.
    bool Write();

private:
    KQstr m_strFile;
    QDomDocument m_document;
};
