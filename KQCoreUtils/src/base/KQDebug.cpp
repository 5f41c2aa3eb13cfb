/*
 * Writes messages and DOM trees to Qt's debug output, while the trace functions accept their
 * arguments and do nothing.
 */
#include "KQDebug.h"

#include <QDebug>

namespace {

QString NameWithAttributes(const QDomElement& element)
{
    QString text = element.nodeName();
    const QDomNamedNodeMap attributes = element.attributes();
    for (int i = 0; i < attributes.count(); ++i)
        text += ' ' + attributes.item(i).nodeName() + '=' + attributes.item(i).nodeValue();
    return text;
}

void PrintElements(QDomElement element, int depth)
{
    const QString indent(depth, u'\t');
    for (; !element.isNull(); element = element.nextSiblingElement()) {
        const QString opening = NameWithAttributes(element);
        const QString closing = '/' + element.nodeName();
        const QDomNode child = element.firstChild();
        // The first child decides the layout: an element opens a nested block, anything else is
        // printed as a value on the same line. A missing child has an empty value.
        if (child.isElement()) {
            qDebug() << indent << "<" << opening << ">";
            // Passing the first child is enough, since the loop in the nested call moves on
            // through its siblings.
            PrintElements(child.toElement(), depth + 1);
            qDebug() << indent << "<" << closing << ">";
        } else {
            qDebug() << indent << "<" << opening << ">" << child.nodeValue() << "<" << closing << ">";
        }
    }
}

} // namespace

bool g_debugMsg(const KQstr& text)
{
    // Passed as an argument, so that a percent sign in the text is not read as a format.
    qDebug("%s", qUtf8Printable(text));
    return true;
}

void g_printDom(QDomElement element)
{
    PrintElements(element, 0);
}

void g_KQCoreUtilsTrace0(KQstr, bool) {}
void g_KQCoreUtilsTrace1(KQstr, int, bool) {}
void g_KQCoreUtilsTrace1(KQstr, KQstr, bool) {}
void g_KQCoreUtilsTrace(KQstr, KQstr, KQstr, bool) {}
void g_KQCoreUtilsTrace(KQstr, KQstr, int, bool) {}
void g_KQCoreUtilsTrace(KQstr, int, KQstr, bool) {}
void g_KQCoreUtilsTrace(KQstr, int, int, bool) {}
