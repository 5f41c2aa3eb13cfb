#pragma once

#include "KQPkgXmlExport.h"

#include <KQBase.h>
#include <KQErrBase.h>

#include <QDomDocument>

class KQSaxParserIFace_c;

KQ_DECLARE_ERROR_FAMILY(KQXML_EXPORT, KQErr_KQXml_c)
KQ_DECLARE_ERROR(KQXML_EXPORT, KQErr_KQXml_c, KQErr_KQXml_FileInvalid_c, eOutcome_Report,
                 QObject::tr("Invalid/corrupt resource file."), "")

/// Does the work of KQPkgXml_c, with a reader or a writer for each call.
class KQXML_EXPORT KQXml_c : public KQBase_c
{
    KQ_DECLARE_CLASS_IDENTITY()

public:
    /// For hosts to raise: the package never does.
    static const KQErr_KQXml_FileInvalid_c m_errFileInvalid;

protected:
    friend class KQPkgXml_c;

    KQXml_c() = default;

    /// These work like their namesakes in KQPkgXml_c, but let exceptions pass.
    bool Init();
    bool CanRead(const KQstr& file);
    bool Read(const KQstr& file, KQSaxParserIFace_c* handler);
    bool CanWrite(const KQstr& file);
    bool Write(const KQstr& file, QDomDocument document);
};
