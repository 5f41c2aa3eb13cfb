/*
 * Times the reading of a large XML file through the package, against Qt's SAX reader alone. Both
 * sides use handlers that ignore what they are told, so parsing and the delivery of events make up
 * the time.
 */
#include "KQBenchmark.h"

#include <KQPkgXml.h>

#include <QFile>

namespace {

const char* const fileName = "large.xml";

void WriteLargeFile()
{
    constexpr int size = 10'000'000;
    const QByteArray record =
        "  <part id=\"1234\" kind=\"bolt\"><name>Hexagon bolt</name><mass>0.25</mass></part>\n";
    QFile file(fileName);
    // A record has 80 bytes, so 10,000,000 / 80 = 125,000 of them are written between the root
    // tags. An existing file is kept, and a later call reuses it.
    if (!file.exists() && file.open(QIODevice::WriteOnly))
        file.write("<parts>\n" + record.repeated(size / record.size()) + "</parts>\n");
}

struct EmptyHandler_c : KQSaxParserIFace_c
{
    bool StartDocument() override { return true; }
    bool EndDocument() override { return true; }
    bool StartElement(const KQstr&, const KQstr&, const KQstr&, const QXmlAttributes&) override
    {
        return true;
    }
    bool EndElement(const KQstr&, const KQstr&, const KQstr&) override { return true; }
    bool Characters(const KQstr&) override { return true; }
};

void ReadThroughPackage(benchmark::State& state)
{
    const KQBench::Harness_c harness;
    WriteLargeFile();
    EmptyHandler_c handler;
    for (auto _ : state) {
        if (!g_GetKQPkgXml().Read(fileName, &handler))
            state.SkipWithError("Cannot read the file.");
    }
    // The package goes before the harness, which ends with the function.
    g_DestroyKQPkgXml();
}

void ReadBare(benchmark::State& state)
{
    WriteLargeFile();
    QXmlDefaultHandler handler;
    for (auto _ : state) {
        QFile file(fileName);
        // The source opens the closed file itself, for reading.
        const QXmlInputSource source(&file);
        QXmlSimpleReader reader;
        reader.setContentHandler(&handler);
        if (!reader.parse(&source))
            state.SkipWithError("Cannot read the file.");
    }
}

const KQBench::Pair_c xmlRead("xml_read", ReadThroughPackage, ReadBare);

} // namespace
