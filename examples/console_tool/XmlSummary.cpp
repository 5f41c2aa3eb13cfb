/*
 * Counts the elements of an XML file by name and logs the totals. The XML package is created for
 * the call and destroyed on every way out, while a handler passed to its reader keeps the counts.
 */
#include "XmlSummary.h"

#include <KQApp.h>
#include <KQAppHarness.h>
#include <KQPkgXml.h>

#include <QScopeGuard>

#include <map>

namespace {

struct ElementCounter_c : KQSaxParserIFace_c
{
    bool StartDocument() override { return true; }
    bool EndDocument() override { return true; }
    bool EndElement(const KQstr&, const KQstr&, const KQstr&) override { return true; }
    bool Characters(const KQstr&) override { return true; }

    bool StartElement(const KQstr&, const KQstr&, const KQstr& qName, const QXmlAttributes&) override
    {
        // A new name starts at 0, so <parts><part/><part/></parts> ends with part at 2 and parts
        // at 1.
        ++counts[qName];
        return true;
    }

    // Sorted by name, which fixes the order of the logged lines whatever the order in the file.
    std::map<QString, int> counts;
};

} // namespace

bool SummariseXmlFile(const KQstr& file)
{
    KQPkgXml_c& xml = *g_CreateKQPkgXml();
    const auto destroyPackage = qScopeGuard(g_DestroyKQPkgXml);
    g_GetApp()->RegisterComponent(xml);
    xml.Init();

    if (!xml.CanRead(file)) {
        g_AppLoggerLogErrorMsg("Cannot read the file '" + file + "'.");
        return false;
    }
    ElementCounter_c counter;
    if (!xml.Read(file, &counter)) {
        g_AppLoggerLogErrorMsg("The file '" + file + "' is not well-formed XML.");
        return false;
    }
    for (const auto& [name, count] : counter.counts)
        g_AppLoggerLogInfoMsg(name + ": " + QString::number(count));
    return true;
}
