#pragma once

#include "KQSaxParserIFace.h"
#include "KQXml.h"

#include <KQAppComponent.h>
#include <KQSingleton.h>

/// Reads XML files into a host's SAX handler, and writes DOM documents. The host creates it, registers it
/// with the application and calls Init().
///
/// A file that cannot be read or written just gives false. An exception inside an operation, such as one from
/// the host's handler, is raised as the unspecified serious error, which aborts the application.
class KQXML_EXPORT KQPkgXml_c : public KQAppComponent_c
{
    KQ_DECLARE_CLASS_IDENTITY()
    KQ_DECLARE_SINGLETON(KQPkgXml_c)

public:
    /// There is nothing to prepare, so this always succeeds.
    virtual bool Init();

    /// See KQXmlReader_c::CanRead(): whether the file is a regular file that this process may read.
    bool CanRead(const KQstr& file);
    /// See KQXmlReader_c::Read(). The handler may be null, and is not kept.
    bool Read(const KQstr& file, KQSaxParserIFace_c* handler);

    /// Whether the file exists and is writable. Write() can also create one.
    bool CanWrite(const KQstr& file);
    /// See KQXmlWriter_c::Write().
    bool Write(const KQstr& file, QDomDocument document);

private:
    KQPkgXml_c();
    ~KQPkgXml_c() override;

    KQXml_c m_xml;
};

/// The singleton's operations as free functions.
KQXML_EXPORT KQPkgXml_c* g_CreateKQPkgXml();
KQXML_EXPORT KQPkgXml_c& g_GetKQPkgXml();
KQXML_EXPORT bool g_DestroyKQPkgXml();
/// The name under which the application knows the package. It needs no instance.
KQXML_EXPORT KQstr g_GetNameKQPkgXml();
