/*
 * Reads an XML file chosen by the user and shows its elements as a tree in an MDI window.
 * KQXmlReader_c parses the file and calls TreeBuilder_c, which adds rows while it keeps a stack of
 * the open elements. A parse error ends the reading, and ShowFile() reports the place and reason
 * that the builder noted. The XML package is created and initialised with the topic and destroyed
 * with it.
 */
#include "XmlTopic.h"

#include <KQApp.h>
#include <KQAppHarness.h>
#include <KQPkgXml.h>
#include <KQXmlReader.h>

#include <QFileDialog>
#include <QTreeWidget>

namespace {

// The order must match the header labels and the texts that StartElement() gives a new row.
enum Column_e
{
    eColumn_Element,
    eColumn_Attributes,
    eColumn_Text
};

/// Adds a row to a tree for each element.
class TreeBuilder_c : public KQSaxParserIFace_c
{
public:
    // The tree's invisible root lies at the bottom of the stack, so the document element finds a
    // parent like any other.
    explicit TreeBuilder_c(QTreeWidget& tree) : m_open{{tree.invisibleRootItem(), {}}} {}

    bool StartDocument() override { return true; }
    bool EndDocument() override { return true; }

    bool StartElement(const KQstr&, const KQstr&, const KQstr& qName, const QXmlAttributes& atts) override
    {
        QStringList attributes;
        for (int index = 0; index < atts.count(); ++index)
            attributes.append(QString("%1=\"%2\"").arg(atts.qName(index), atts.value(index)));
        // The new row hangs below the innermost open element and then becomes that itself. Its
        // text column waits for EndElement().
        m_open.push_back({new QTreeWidgetItem(m_open.back().row, {qName, attributes.join(' ')}), {}});
        return true;
    }

    bool Characters(const KQstr& text) override
    {
        // Appended, because a parser may deliver the text of one element in several pieces, for
        // instance around a child.
        m_open.back().text += text;
        return true;
    }

    bool EndElement(const KQstr&, const KQstr&, const KQstr&) override
    {
        // For <a>x <b>y</b> z</a>, the pieces "x " and " z" belong to a, and simplified() turns
        // them into "x z". The row of b gets "y".
        m_open.back().row->setText(eColumn_Text, m_open.back().text.simplified());
        m_open.pop_back();
        return true;
    }

    bool fatalError(const QXmlParseException& exception) override
    {
        m_strFault = QString("line %1, column %2: %3")
                         .arg(exception.lineNumber())
                         .arg(exception.columnNumber())
                         .arg(exception.message());
        // False tells the parser to stop.
        return false;
    }

    /// Where and why the parser stopped; empty if it did not.
    const QString& Fault() const { return m_strFault; }

private:
    struct Element_t
    {
        QTreeWidgetItem* row;
        QString text;
    };

    std::vector<Element_t> m_open;
    QString m_strFault;
};

} // namespace

XmlTopic_c::XmlTopic_c()
{
    KQPkgXml_c& xml = *g_CreateKQPkgXml();
    g_GetApp()->RegisterComponent(xml);
    xml.Init();

    AddMenuEntry(Id::fileMenu, "ReadXml", tr("Read &XML..."), ChooseFile);
}

XmlTopic_c::~XmlTopic_c()
{
    g_DestroyKQPkgXml();
}

void XmlTopic_c::ChooseFile()
{
    const QString path =
        QFileDialog::getOpenFileName(&MainWin(), tr("Read XML"), {}, tr("XML files (*.xml);;All files (*)"));
    // The path is empty if the dialog was cancelled.
    if (!path.isEmpty())
        ShowFile(path);
}

void XmlTopic_c::ShowFile(const QString& path)
{
    // The same check as the package's CanRead(), with a bound on the size.
    if (!IsFitToShow(path))
        return;
    // Owned here until the window takes it, so a tree left half built by a failed read is deleted
    // on return.
    auto tree = std::make_unique<QTreeWidget>();
    TreeBuilder_c builder(*tree);
    // The reader of the package's own, since only there can the builder hear where and why the parser
    // stops, which the error's details tell developers.
    KQXmlReader_c reader(path, &builder);
    reader.setErrorHandler(&builder);
    if (!reader.Read()) {
        KQ_RAISE(KQXml_c::m_errFileInvalid, KQErrBase_c::eOutcome_Report, path, builder.Fault());
        return;
    }

    tree->setObjectName("XmlTree");
    tree->setHeaderLabels({tr("Element"), tr("Attributes"), tr("Text")});
    tree->setUniformRowHeights(true);
    tree->expandAll();
    tree->resizeColumnToContents(eColumn_Element);
    tree->resizeColumnToContents(eColumn_Attributes);

    constexpr QSize size(620, 400);
    OpenWindow(tree.release(), QFileInfo(path).fileName(), size);
}
