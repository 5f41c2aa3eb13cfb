/*
 * Exercises reading and writing of XML on real files, through the package object and through
 * readers and writers built by the tests. A recording handler turns parser events into one string,
 * which tests compare with the expected text; its answer hook lets a test stop the reading, throw,
 * or delete the reader from within a callback. Writing is checked by reading the output back into
 * the same recorder, and refusals by the old file's content and the log. The limits on nesting, on
 * entity count and on expanded text are tried with input around and far beyond them.
 */
#include <KQApp.h>
#include <KQHarnessTest.h>
#include <KQPkgXml.h>
#include <KQXmlReader.h>
#include <KQXmlWriter.h>

#include <QElapsedTimer>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

using KQTest::HasText;
using KQTest::ReadFile;
using KQTest::WriteFile;

/// Writes down what it hears.
struct Handler_c : KQSaxParserIFace_c
{
    // Brackets mark the start and end of the document, so a missing "]" in the record shows that
    // the reading stopped early.
    bool StartDocument() override { return Hear("["); }
    bool EndDocument() override { return Hear("]"); }
    bool StartElement(const KQstr& uri, const KQstr& localName, const KQstr& qName,
                      const QXmlAttributes& atts) override
    {
        // With a namespace, the URI and the local name are joined with nothing between them:
        // prefix n, URI "urn:" and local name b are recorded as "n:b=urn:b".
        QString tag = uri.isEmpty() ? qName : qName + "=" + uri + localName;
        // Attributes are recorded by URI and local name, without their prefix, so a test of the
        // writer does not depend on the prefix chosen for an attribute.
        for (int index = 0; index < atts.count(); ++index)
            tag += " " + atts.uri(index) + atts.localName(index) + "=" + atts.value(index);
        return Hear("<" + tag + ">");
    }
    bool EndElement(const KQstr&, const KQstr&, const KQstr& qName) override
    {
        return Hear("</" + qName + ">");
    }
    bool Characters(const KQstr& text) override { return Hear(text); }
    bool processingInstruction(const QString& target, const QString&) override
    {
        // An instruction with the target "xml" is accepted but not recorded, so the same expected
        // text fits a file with or without an XML declaration.
        return target == "xml" || Hear("?" + target);
    }

    bool Hear(const QString& event)
    {
        // The event is recorded before the answer is asked for, so the one that stops the reading
        // or throws is still the last in the record.
        heard += event;
        return answer(event);
    }

    QString heard;
    std::function<bool(const QString&)> answer = [](const QString&) { return true; };
};

class Xml : public KQTest::HarnessTest_c
{
protected:
    Xml()
    {
        // The component is registered with the application before Init is called on it, in every
        // test, as the fixture is built anew for each.
        g_GetApp()->RegisterComponent(xml);
        EXPECT_TRUE(xml.Init());
    }

    bool Read(const QByteArray& content)
    {
        WriteFile("in.xml", content);
        // Cleared here because the handler outlives a single reading, and a test may read several
        // files. Tests that use a KQXmlReader_c of their own must clear it themselves or expect
        // the events of both readings in a row.
        handler.heard.clear();
        return xml.Read("in.xml", &handler);
    }

    /// Reads with and without a handler, which must agree.
    bool IsAccepted(const QByteArray& content)
    {
        // The result returned is that of the reading with the handler; the second reading takes
        // the same file from disk and reports a disagreement as a test failure.
        const bool accepted = Read(content);
        EXPECT_EQ(xml.Read("in.xml", nullptr), accepted);
        return accepted;
    }

    /// What the handler hears when the document is written and read back.
    QString RoundTrip(const QDomDocument& document)
    {
        handler.heard.clear();
        EXPECT_TRUE(xml.Write("out.xml", document));
        EXPECT_TRUE(xml.Read("out.xml", &handler)) << qPrintable(ReadFile("out.xml"));
        return handler.heard;
    }

    // With namespaces off, QDomDocument keeps a name such as "n:b" and its xmlns attributes as
    // plain text; with them on, it stores the URI with the node. The writer meets both forms.
    static QDomDocument Parse(const QString& text, bool namespaces = false)
    {
        QDomDocument document;
        EXPECT_TRUE(document.setContent(text, namespaces));
        return document;
    }

    KQPkgXml_c& xml = g_GetKQPkgXml();
    // A member of the fixture, so an answer hook set by one test is gone in the next.
    Handler_c handler;
};

TEST_F(Xml, HandlerHearsTheDocumentInOrder)
{
    // The reference to amp arrives as a plain "&" joined to the text before it, and an empty
    // element is heard as a start and an end. The instruction's data is not in the record, as the
    // handler drops it.
    EXPECT_TRUE(Read("<a x='1'>é&amp;<n:b xmlns:n='urn:'/><?pi data?></a>"));
    EXPECT_EQ(handler.heard, "[<a x=1>é&<n:b=urn:b></n:b>?pi</a>]");
    // The byte 0xe9 is "é" in ISO-8859-1 but no valid UTF-8 here, so the text comes out right only
    // if the declared encoding is followed.
    EXPECT_TRUE(Read("<?xml version='1.0' encoding='ISO-8859-1'?><a>\xe9</a>"));
    EXPECT_EQ(handler.heard, "[<a>é</a>]");
    // The input breaks off within a tag. Events before the fault have been delivered by then, so a
    // handler has to cope with a document that never ends.
    EXPECT_FALSE(Read("<a><b/><c"));
    EXPECT_EQ(handler.heard, "[<a><b></b>");
}

TEST_F(Xml, AnyCallbackCanStopTheReading)
{
    // Five readings, each stopped at another callback. As the handler records before it answers, a
    // record that ends in the refused event proves that no callback came after it.
    for (const QString last : {"[", "<a>", "t", "</a>", "]"}) {
        handler.answer = [&](const QString& event) { return event != last; };
        EXPECT_FALSE(Read("<a>t</a>"));
        EXPECT_TRUE(handler.heard.endsWith(last)) << qPrintable(handler.heard);
    }
}

TEST_F(Xml, BadFilesGiveFalseAndRaiseNothing)
{
    // Entity e0 holds 10 characters and each level makes ten of the one below, so e9 would expand
    // to 10 to the power of 10 characters from a document of less than a kilobyte.
    QByteArray bomb = "<!DOCTYPE a [<!ENTITY e0 'xxxxxxxxxx'>";
    for (int level = 1; level < 10; ++level)
        bomb += "<!ENTITY e" + QByteArray::number(level) + " '"
                + ("&e" + QByteArray::number(level - 1) + ";").repeated(10) + "'>";
    bomb += "]><a>&e9;</a>";

    // The length 7 is passed because the bytes hold a zero, at which a QByteArray made from the
    // bare literal would end.
    for (const QByteArray& content :
         QByteArrayList{"", "<a>", "<a></b>", "<a/><b/>", QByteArray("\x89PNG\0\xff\xfe", 7), bomb})
        EXPECT_FALSE(IsAccepted(content)) << content.left(40).constData();
    EXPECT_FALSE(xml.Read("missing.xml", &handler));
    EXPECT_FALSE(xml.Read(".", &handler));
    // Read after the refusals, to show that they leave the package object able to read a good
    // document.
    EXPECT_TRUE(IsAccepted("<a/>"));
    EXPECT_TRUE(errors.empty());
}

TEST_F(Xml, NestingAndEntitiesAreLimited)
{
    // Repeats the opening part, then the middle, then the closing part: "(", "b", ")" and a depth
    // of 2 give "((b))".
    const auto nest = [](QByteArray open, const char* middle, QByteArray close, int depth) {
        return open.repeated(depth) + middle + close.repeated(depth);
    };
    // Declares e0 to e(count-1), which makes exactly count general entities. The parameter entity
    // p comes on top and must not be counted, or the document with 2048 general entities would be
    // refused.
    const auto declare = [](int count) {
        QByteArray entities = "<!ENTITY % p 'x'><!ENTITY e0 'x'>";
        for (int index = 1; index < count; ++index)
            entities += "<!ENTITY e" + QByteArray::number(index) + " '&e0;'>";
        return "<!DOCTYPE a [" + entities + "]><a>&e1;</a>";
    };
    // 2048 is the last value allowed and 2049 the first refused. 200000 shows that far deeper
    // input is still refused in good order and does not exhaust the stack.
    for (const int depth : {2048, 2049, 200000}) {
        SCOPED_TRACE(depth);
        const bool allowed = depth <= 2048;
        EXPECT_EQ(IsAccepted(nest("<a>", "", "</a>", depth)), allowed);
        EXPECT_EQ(IsAccepted("<!DOCTYPE a [<!ELEMENT a " + nest("(", "b", ")", depth) + ">]><a/>"), allowed);
        // The parentheses are written as character references, so the file itself holds none of
        // those counted. They appear when the entity's value is built, and the limit has to hold
        // for the text that %p; brings in.
        EXPECT_EQ(IsAccepted("<!DOCTYPE a [<!ENTITY % p '<!ELEMENT a " + nest("&#40;", "b", "&#41;", depth)
                             + ">'>%p;]><a/>"),
                  allowed);
        EXPECT_EQ(IsAccepted(declare(depth)), allowed);
    }
    // 5000 sibling elements followed by 5000 parentheses in text: many, but none nested in
    // another, so a count that never went down again would refuse this wrongly.
    EXPECT_TRUE(IsAccepted("<a>" + nest("<b/>", "", "(", 5000) + "</a>"));
}

TEST_F(Xml, EntityTextIsBoundedByTheDocumentsSize)
{
    // The value is declared twice: as the general entity e, and within a comment in the parameter
    // entity p, so that %p; may stand between declarations without adding one.
    const auto declaring = [](const QByteArray& value, const QByteArray& body) {
        return "<!DOCTYPE a [<!ENTITY e '" + value + "'><!ENTITY % p '<!--" + value + "-->'>" + body;
    };
    const QByteArray large(100'000, 'x');
    // 10,000 references to 100,000 characters ask for 1,000,000,000. The nested case reaches
    // 1,200,000,000 by 4,000 references to an entity that holds three.
    const QByteArray references = QByteArray("&e;").repeated(10'000);
    const QByteArray small(1'000, 'x');
    // Mentions in comments, CDATA sections and instructions are not expanded and must not count.
    // The case within the root element adds ten real references, 1,000,000 characters, which is
    // allowed. In the last case the CDATA section holds "]]" just before its end mark; missing
    // that end would hide the real references that follow.
    struct Case_t
    {
        const char* name;
        QByteArray content;
        bool accepted;
    } cases[] = {
        {"in text", declaring(large, "]><a>" + references + "</a>"), false},
        {"in an attribute", declaring(large, "]><a x='" + references + "'/>"), false},
        {"parameter", declaring(large, QByteArray("%p;").repeated(10'000) + "]><a/>"), false},
        {"nested",
         declaring(large, "<!ENTITY f '&e;&e;&e;'>]><a>" + QByteArray("&f;").repeated(4'000) + "</a>"),
         false},
        {"ordinary use", declaring(small, "]><a x='&e;'>" + QByteArray("&e;").repeated(1'000) + "</a>"),
         true},
        {"mentioned only", declaring(large, "]><!--" + references + "--><?pi " + references + "?><a/>"),
         true},
        {"mentioned within the root element",
         declaring(large, "]><a><![CDATA[" + references + "]]><!--" + references + "--><?pi " + references
                              + "?>" + references.left(30) + "</a>"),
         true},
        {"after a CDATA section", declaring(large, "]><a><![CDATA[]]]]><!-- -->" + references + "</a>"),
         false},
    };
    for (const Case_t& each : cases) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(IsAccepted(each.content), each.accepted);
    }
    // Looks through the log of the whole test, so it shows that the reason was given at least
    // once, not once for each case.
    EXPECT_THAT(Log(), HasText("entity references produce more than"));
}

/// How long a call took and how far it raised the process's peak memory, measured in this process.
template <class Work>
std::pair<double, qint64> Measure(Work work)
{
    // Linux gives ru_maxrss in KiB, hence the division. It is a high-water mark that never falls,
    // so work that stays below an earlier peak measures as 0 and the order of cases affects the
    // figures.
    const auto peakMiB = [] {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return qint64(usage.ru_maxrss) / 1024;
    };
    const qint64 peakBefore = peakMiB();
    QElapsedTimer timer;
    timer.start();
    // The work runs between the two samples of the peak and inside the timer; an exception from it
    // passes straight through and gives no measurement.
    work();
    return {timer.nsecsElapsed() / 1e9, peakMiB() - peakBefore};
}

TEST_F(Xml, EveryExpansionOfTheParserCountsTowardTheBound)
{
    const QByteArray large(100'000, 'x');
    // Where the document is small, so is the bound, and the parser builds less text before it is refused.
    const QByteArray small(10'000, 'x');
    const auto declaring = [&](const QByteArray& declarations, const QByteArray& rest) {
        return "<!DOCTYPE a [<!ENTITY e '" + large + "'>" + declarations + rest;
    };
    const auto references = [](int count) { return QByteArray("&e;").repeated(count); };
    // Each entity of the chain makes ten of the one before, joined to its name by a bare "&".
    QByteArray chain = "<!DOCTYPE a [<!ENTITY amp2 '&#38;'><!ENTITY c0 'xxxxxxxxxx'>";
    // Entity amp2 yields a bare "&", which joins the name after it into a new reference. Fully
    // expanded, c6 would be 10,000,000 characters: 10 in c0, times ten for each of six levels.
    for (int level = 1; level <= 6; ++level)
        chain += "<!ENTITY c" + QByteArray::number(level) + " '"
                 + ("&amp2;c" + QByteArray::number(level - 1) + ";").repeated(10) + "'>";
    chain += "]><a>&amp2;c6;</a>";
    // Two reasons are told apart: too much expanded text, and an entity whose text stops in the
    // middle of a reference or markup. The second kind is refused whatever its size, as with a
    // single joined reference in an attribute value.
    const QString tooMuch = "entity references produce more than";
    const QString unfinished = "ends within a reference or markup";
    // The sums lie well beyond the bound: 2,000 references in a default value, or 100 in a
    // parameter entity used 20 times, would each give 200,000,000 characters. The last two cases
    // keep the check from being too strict, with a small default value and with entities that hold
    // complete markup or escaped references.
    const struct
    {
        const char* name;
        QByteArray content;
        /// Why it is refused; empty where it is read.
        QString reason;
    } cases[] = {
        {"references in a default value",
         declaring("<!ATTLIST a b CDATA '" + references(2'000) + "'>", "]><a/>"), tooMuch},
        {"in an enumerated or fixed default",
         declaring("<!ATTLIST a b (x|y) '" + references(1'000) + "' c CDATA #FIXED '" + references(1'000)
                       + "'>",
                   "]><a/>"),
         tooMuch},
        {"that declaration in a parameter entity used again and again",
         declaring("<!ENTITY % att \"<!ATTLIST a b CDATA '" + references(100) + "'>\">",
                   QByteArray("%att;").repeated(20) + "]><a/>"),
         tooMuch},
        {"a reference joined from a character reference and text",
         declaring("<!ENTITY amp2 '&#38;'>", "]><a>" + QByteArray("&amp2;e;").repeated(200) + "</a>"),
         unfinished},
        {"in an attribute value", declaring("<!ENTITY amp2 '&#38;'>", "]><a x='&amp2;e;'/>"), unfinished},
        {"nested", chain, unfinished},
        {"an instruction begun by an entity that hides text in a comment",
         declaring("<!ENTITY pi '&#60;?pi '>", "]><a>&pi;<!-- ?>" + references(200) + " --></a>"),
         unfinished},
        {"a parameter reference joined in an entity value",
         "<!DOCTYPE a [<!ENTITY % p '&#37;'><!ENTITY % q '" + small + "'><!ENTITY z '"
             + QByteArray("%p;q;").repeated(2'000) + "'>]><a/>",
         tooMuch},
        {"parameter references that an included entity holds",
         "<!DOCTYPE a [<!ENTITY % q '" + small + "'><!ENTITY % p '" + QByteArray("&#37;q;").repeated(2'000)
             + "'><!ENTITY z '%p;'>]><a/>",
         tooMuch},
        {"quotes that a parameter entity puts in a literal",
         "<!DOCTYPE a [<!ENTITY % p \"" + QByteArray(10'000, '\'') + "\"><!ENTITY z '"
             + QByteArray("%p;").repeated(150) + "'>]><a/>",
         tooMuch},
        {"a default value within the bound", declaring("<!ATTLIST a b CDATA '&e;&amp;'>", "]><a/>"), ""},
        {"entities that hold whole markup and escaped references",
         "<!DOCTYPE a [<!ENTITY s '<p>An ampersand (&#38;#38;) or &#60;b/> <!-- &#38; --></p>'>"
         "<!ENTITY % q 'QQ'><!ENTITY % p '&#37;q;'><!ENTITY z '%p;'>]><a x='&z;'>&s;&z;</a>",
         ""},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        // Remembers the log's length, so that the reason is looked for in what this case adds and
        // not in what an earlier case left.
        const qsizetype logged = Log().size();
        bool accepted = true;
        // IsAccepted reads the file twice, with and without a handler, so the time and memory
        // limits below cover both readings.
        const auto [seconds, peakMiB] = Measure([&] { accepted = IsAccepted(each.content); });
        EXPECT_EQ(accepted, each.reason.isEmpty());
        EXPECT_LT(seconds, 5.0);
        EXPECT_LT(peakMiB, 300);
        // Cases that are read have no reason to look for; searching for their empty text would
        // prove nothing.
        if (!each.reason.isEmpty()) {
            EXPECT_THAT(Log().mid(logged), HasText(each.reason));
        }
    }
}

/// Writes down what it hears, and the last fatal error with its place.
struct Listener_c : Handler_c
{
    bool fatalError(const QXmlParseException& exception) override
    {
        message = exception.message();
        line = exception.lineNumber();
        column = exception.columnNumber();
        // Gives false, so the parser gets no leave to go on after the error; the message and place
        // kept are those of the latest call.
        return false;
    }
    QString message;
    int line = -1;
    int column = -1;
};

TEST_F(Xml, RefusalReachesTheErrorHandlerWithItsReasonAndPlace)
{
    Listener_c listener;
    QByteArray entities;
    for (int index = 0; index <= 2'048; ++index)
        entities += "<!ENTITY e" + QByteArray::number(index) + " 'x'>";
    const QByteArray declaring = "<!DOCTYPE a [<!ENTITY e '" + QByteArray(100'000, 'x') + "'>]>\n";
    const QString tooMuch = "its entity references produce more than 11083776 characters of text";
    // Puts other text between the declaration of p and its use. The nesting of 3000 must be
    // refused with the same reason and on the same line whether that text is empty or long.
    const auto nestingEntity = [](const QByteArray& between) {
        return "<!DOCTYPE a [\n<!ENTITY % p '<!ELEMENT a " + QByteArray("&#40;").repeated(3'000) + "b"
               + QByteArray("&#41;").repeated(3'000) + ">'>" + between + "%p;]><a/>";
    };
    const QString tooDeep = "its document type nests parentheses deeper than 2048 levels";
    // Worked through for the first case: 110 references give 11,000,000 characters, still within
    // 11,083,776, and the 111th makes 11,100,000. Its column is 335, two spaces and 111 references
    // of three characters. In the last case the mismatched end tag stands before the references
    // that go too far, so its message wins.
    const struct
    {
        QByteArray content;
        int line;
        /// Where the guard cut the input, and 0 where the parser says where it stopped.
        int column;
        QString message;
    } cases[] = {
        // The 111th reference is the first that goes too far, and the parser has not got its ";".
        {declaring + "<a>\n  " + QByteArray("&e;").repeated(200) + "</a>", 3, 2 + 3 * 111, tooMuch},
        {"<a>\n" + QByteArray("<a>").repeated(2'049), 2, 0,
         "its elements are nested deeper than 2048 levels"},
        {"<!DOCTYPE a [\n" + entities + "]><a/>", 2, 0, "it declares more than 2048 general entities"},
        // The reference counts once the parser has read the declaration, whether or not it has asked for more
        // of the input since.
        {nestingEntity(""), 2, 0, tooDeep},
        {nestingEntity("<!--" + QByteArray(2'048, 'x') + "-->"), 2, 0, tooDeep},
        // A fault of the document's own comes first.
        {declaring + "<a></b>\n" + QByteArray("&e;").repeated(200) + "</a>", 2, 0, "tag mismatch"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.message.toStdString());
        WriteFile("in.xml", each.content);
        KQXmlReader_c reader("in.xml", &listener);
        // The listener hears the content too, but errors reach it only once it is set as the error
        // handler as well.
        reader.setErrorHandler(&listener);
        const qsizetype logged = Log().size();
        EXPECT_FALSE(reader.Read());
        EXPECT_EQ(listener.message, each.message);
        EXPECT_EQ(listener.line, each.line);
        EXPECT_TRUE(each.column == 0 || listener.column == each.column) << listener.column;
        // The log names the same reason and place, for refusals of the reader's own only.
        const QString logLine = QString("The XML file 'in.xml' was not read: %1, at line %2, column %3.")
                                    .arg(each.message)
                                    .arg(listener.line)
                                    .arg(listener.column);
        // A fault in the document's markup goes to the error handler without a "was not read"
        // line, while a limit set by the reader logs exactly one.
        EXPECT_EQ(Log().mid(logged).count("was not read"), each.message == "tag mismatch" ? 0 : 1);
        EXPECT_TRUE(each.message == "tag mismatch" || Log().mid(logged).contains(logLine))
            << qPrintable(Log().mid(logged));
    }
}

TEST_F(Xml, OnlyParenthesesOfContentModelsAreLimited)
{
    // 2100 lies above the limit of 2048, so every document here would be refused if the
    // parentheses were counted wherever they stand. The attribute case splits them over two
    // values, 1,100 and 1,000.
    const QByteArray deep = QByteArray("(").repeated(2'100);
    // The declaration that must be refused. Below it comes directly, with its opening half inside
    // a parameter entity and the rest outside, and through an entity whose text "&#37;q;" becomes
    // a reference to another.
    const QByteArray element = "<!ELEMENT a " + deep + "b" + QByteArray(")").repeated(2'100) + ">";
    for (const QByteArray& content : QByteArrayList{
             "<!--" + QByteArray(":-(").repeated(2'049) + "--><a/>",
             "<?pi " + deep + "?><a/>",
             "<!DOCTYPE a [<!ENTITY e '" + deep + "'><!ENTITY % p '<!--" + deep + "-->'>%p;]><a/>",
             "<!DOCTYPE a SYSTEM '" + deep + "'><a/>",
             "<a x='" + deep.left(1'100) + "' y='" + deep.left(1'000) + "'>" + deep + "</a>",
         })
        EXPECT_TRUE(IsAccepted(content)) << content.left(20).constData();

    // A declaration that parameter entities spread over still counts as one.
    for (const QByteArray& content : QByteArrayList{
             "<!DOCTYPE a [" + element + "]><a/>",
             "<!DOCTYPE a [<!ENTITY % p '<!ELEMENT a " + deep + "'>%p;b" + QByteArray(")").repeated(2'100)
                 + ">]><a/>",
             "<!DOCTYPE a [<!ENTITY % q '" + element + "'><!ENTITY % p '&#37;q;'>%p;]><a/>",
         })
        EXPECT_FALSE(IsAccepted(content)) << content.left(40).constData();
}

TEST_F(Xml, ExceptionFromTheHandlerIsASeriousError)
{
    // The first event is accepted, so the exception comes from a later callback, with the parser
    // in the middle of the document. The throw stands in a conditional expression, which leaves
    // the lambda's result a bool.
    handler.answer = [](const QString& event) {
        return event == "[" ? true : throw KQErrCmn_AbortingApp_c();
    };
    // This exception type reaches the caller of the package and is not recorded as an error. The
    // std::out_of_range below is treated otherwise: the call gives false, the error is recorded
    // under a name of the harness, and the application is set to terminate.
    EXPECT_THROW(Read("<a/>"), KQErrCmn_AbortingApp_c);
    EXPECT_TRUE(errors.empty());

    handler.answer = [](const QString& event) { return event == "[" ? true : throw std::out_of_range("no"); };
    EXPECT_FALSE(Read("<a x='1'/>"));
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.front().name, "KQErrStd_OutOfRange_c");
    EXPECT_THAT(Log(), HasText("An unspecified serious error has occurred."));
    EXPECT_TRUE(Harness().IsAppTerminating());
}

TEST_F(Xml, HandlerMayDeleteTheReader)
{
    WriteFile("in.xml", "<a><b/>t</a>");
    // The handler deletes the reader when the root element starts, so nothing else in the test
    // does. Read has to finish without using the deleted object, and the remaining events must
    // still arrive.
    auto* reader = new KQXmlReader_c("in.xml", &handler);
    handler.answer = [&](const QString& event) {
        if (event == "<a>")
            delete reader;
        return true;
    };
    EXPECT_TRUE(reader->Read());
    EXPECT_EQ(handler.heard, "[<a><b></b>t</a>]");
}

TEST_F(Xml, ExceptionFromAnyHandlerOfTheReaderPasses)
{
    // Throws from every callback overridden here, while the content callbacks inherited from
    // Handler_c go on answering true. That way the exception comes from the handler under test and
    // not from the content handler.
    struct Thrower_c : Handler_c
    {
        bool fatalError(const QXmlParseException&) override { return Throw(); }
        bool notationDecl(const QString&, const QString&, const QString&) override { return Throw(); }
        bool resolveEntity(const QString&, const QString&, QXmlInputSource*&) override { return Throw(); }
        bool comment(const QString&) override { return Throw(); }
        bool internalEntityDecl(const QString&, const QString&) override { return Throw(); }
        static bool Throw() { throw std::runtime_error("host"); }
    } thrower;
    const auto setError = [](KQXmlReader_c& reader, Thrower_c* each) { reader.setErrorHandler(each); };
    const auto setDTD = [](KQXmlReader_c& reader, Thrower_c* each) { reader.setDTDHandler(each); };
    const auto setResolver = [](KQXmlReader_c& reader, Thrower_c* each) { reader.setEntityResolver(each); };
    const auto setLexical = [](KQXmlReader_c& reader, Thrower_c* each) { reader.setLexicalHandler(each); };
    const auto setDecl = [](KQXmlReader_c& reader, Thrower_c* each) { reader.setDeclHandler(each); };
    // Each row pairs a setter with the shortest document that makes the parser call that handler:
    // an unclosed element for the error handler, a notation for the DTD handler, an external
    // entity that is referred to for the resolver.
    const struct
    {
        std::function<void(KQXmlReader_c&, Thrower_c*)> set;
        QByteArray content;
    } cases[] = {
        {setError, "<a>"},
        {setDTD, "<!DOCTYPE a [<!NOTATION n SYSTEM 'n'>]><a/>"},
        {setResolver, "<!DOCTYPE a [<!ENTITY e SYSTEM 'e.xml'>]><a>&e;</a>"},
        {setLexical, "<a><!--c--></a>"},
        {setDecl, "<!DOCTYPE a [<!ENTITY e 'e'>]><a/>"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.content.constData());
        WriteFile("in.xml", each.content);
        KQXmlReader_c reader("in.xml", &thrower);
        each.set(reader, &thrower);
        // Read on a reader of one's own lets the exception through unchanged, whereas the
        // package's Read turns a standard exception into a serious error.
        EXPECT_THROW(reader.Read(), std::runtime_error);
        // The parser let go cleanly, so it reads the next document as usual.
        each.set(reader, nullptr);
        WriteFile("in.xml", "<a/>");
        // The reading that threw left its events in the record, and they would stand before those
        // of the second document.
        thrower.heard.clear();
        EXPECT_TRUE(reader.Read());
        EXPECT_EQ(thrower.heard, "[<a></a>]");
    }
}

TEST_F(Xml, WhatIsNotARegularFileThatCanBeReadIsRefusedAtOnce)
{
    // Opening a pipe for reading waits until somebody opens it for writing, and nobody does here.
    // A reader that opened it before looking at its type would hang the test.
    ASSERT_EQ(mkfifo("fifo", 0600), 0);
    // Making a device node takes a privilege that root normally has, so the test stops here if run
    // without it.
    ASSERT_EQ(mknod("device", S_IFCHR | 0600, makedev(1, 3)), 0);
    ASSERT_TRUE(QDir().mkdir("folder"));
    WriteFile("locked.xml", "<a/>");
    ASSERT_EQ(chmod("locked.xml", 0), 0);
    // Four things must agree for a path: CanRead denies it, no content event is heard, the error
    // handler gets the reason, and the log has one line with the same reason.
    const auto isRefused = [&](const QString& path, const QString& why) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_FALSE(xml.CanRead(path));
        Listener_c listener;
        KQXmlReader_c reader(path, &listener);
        reader.setErrorHandler(&listener);
        const qsizetype logged = Log().size();
        EXPECT_FALSE(reader.Read());
        EXPECT_EQ(listener.heard, "");
        EXPECT_EQ(listener.message, "it cannot be read: " + why);
        EXPECT_EQ(std::pair(listener.line, listener.column), std::pair(0, 0));
        EXPECT_EQ(Log().mid(logged).count("was not read"), 1);
        EXPECT_THAT(
            Log().mid(logged),
            HasText(QString("The XML file '%1' was not read: it cannot be read: %2.").arg(path, why)));
    };
    isRefused("fifo", "Not a regular file");
    isRefused("device", "Not a regular file");
    isRefused("folder", "Is a directory");
    isRefused("missing.xml", "No such file or directory");
    // Root may read a file of mode 000, and an ordinary user may not.
    EXPECT_TRUE(xml.CanRead("locked.xml"));
    KQTest::AsOrdinaryUser([&] { isRefused("locked.xml", "Permission denied"); });
}

TEST_F(Xml, OnlyExistingFilesAreReadableOrWritable)
{
    EXPECT_FALSE(xml.CanRead("a.xml"));
    // The package's CanWrite wants a file that exists. KQXmlWriter_c::CanWrite differs: it also
    // accepts a new name in a directory that can be written to, as a later test shows.
    EXPECT_FALSE(xml.CanWrite("a.xml"));
    // An empty file counts as readable although reading it fails for want of a root element;
    // CanRead says nothing about the content.
    WriteFile("a.xml", "");
    EXPECT_TRUE(xml.CanRead("a.xml"));
    EXPECT_TRUE(xml.CanWrite("a.xml"));
}

TEST_F(Xml, WrittenTextReadsBackTheSame)
{
    // Chosen for what XML changes when it is written raw: a parser turns a carriage return with
    // its line feed into one line feed, and a tab or line break in an attribute into a space. A
    // CDATA section cannot hold "]]>" at all.
    const QString text = " é€😀 <&\"']]> \t\r\n";
    QDomDocument document =
        Parse("<?xml version='1.0' encoding='ISO-8859-1'?><a><!--c--><b/><?pi d?><b/></a>");
    QDomElement root = document.documentElement();
    root.setAttribute("x", text);
    root.appendChild(document.createTextNode(text));
    root.appendChild(document.createCDATASection(text));
    root.appendChild(document.createCDATASection("]]>"));

    // The text is heard three times, from the attribute, the text node and the first CDATA
    // section, and must be identical each time. The comment is not heard, so the file is searched
    // for it below.
    EXPECT_EQ(RoundTrip(document), QString("[<a x=%1><b></b>?pi<b></b>%1%1]]></a>]").arg(text));
    // ISO-8859-1, which the source declares, has neither "€" nor the emoji. Finding them as
    // themselves shows that the output is neither limited to that encoding nor filled with
    // character references.
    EXPECT_THAT(ReadFile("out.xml"), HasText("é€😀"));
    EXPECT_THAT(ReadFile("out.xml"), HasText("<!--c-->"));
}

TEST_F(Xml, NamespacesAndTheDocumentTypeAreWritten)
{
    // Both ways of parsing must give the same output. The empty xmlns on c takes it out of every
    // namespace, so it is heard without a URI, and its sibling d is back in "u:".
    for (const bool namespaces : {false, true}) {
        const QDomDocument document =
            Parse("<!DOCTYPE a SYSTEM 'a.dtd'><a xmlns='u:' xmlns:n='v:' n:x='1'><n:b/><c xmlns=''/><d/></a>",
                  namespaces);
        EXPECT_EQ(RoundTrip(document), "[<a=u:a v:x=1><n:b=v:b></n:b><c></c><d=u:d></d></a>]");
        EXPECT_THAT(ReadFile("out.xml"), HasText("<!DOCTYPE a SYSTEM 'a.dtd'>"));
    }
}

TEST_F(Xml, FailedWriteLeavesTheOldFile)
{
    WriteFile("out.xml", "old");
    // Serves to create the nodes; importNode then copies each into a fresh document, so that a
    // refusal is due to that one node.
    QDomDocument maker;
    for (const QDomNode& node : QList<QDomNode>{
             maker.createTextNode("\x01"), maker.createTextNode(QChar(0xd800) + QString("x")),
             maker.createElement("no name"), maker.createComment("--><b/><!--"),
             maker.createProcessingInstruction("pi", "?>"), maker.createEntityReference("unknown")}) {
        QDomDocument document = Parse("<a/>");
        document.documentElement().appendChild(document.importNode(node, true));
        EXPECT_FALSE(xml.Write("out.xml", document)) << qPrintable(ReadFile("out.xml"));
    }
    // A null document is refused like one that has lost its root, and the file is left alone as
    // well.
    EXPECT_FALSE(xml.Write("out.xml", QDomDocument()));
    EXPECT_EQ(ReadFile("out.xml"), "old");

    // An empty name, a directory, a file in a directory that does not exist, and a path that uses
    // an existing file as a directory.
    for (const char* target : {"", ".", "missing/out.xml", "out.xml/out.xml"})
        EXPECT_FALSE(xml.Write(target, Parse("<a/>"))) << target;
    // QSaveFile builds its temporary file beside the target under a name that starts with the
    // target's, so the pattern would find one left behind.
    EXPECT_EQ(QDir().entryList({"*.xml*"}), QStringList("out.xml"));
}

TEST_F(Xml, WriterLogsOneWarningForEachRefusal)
{
    using Build = std::function<void(QDomDocument&, QDomElement&)>;
    // Takes a function pointer, to which a lambda without captures converts. The lambdas state
    // QDomNode as their result because the conversion needs the exact type, while the create
    // functions return different classes. The node goes into b, hence the paths that begin with
    // /a/b.
    const auto append = [](QDomNode (*make)(QDomDocument&)) {
        return [make](QDomDocument& document, QDomElement& root) {
            root.firstChildElement().appendChild(make(document));
        };
    };
    const struct
    {
        Build build;
        QString warning;
    } cases[] = {
        {append([](QDomDocument& document) -> QDomNode { return document.createTextNode("\x01"); }),
         "at /a/b/text(), it holds a character that XML does not allow"},
        {append([](QDomDocument& document) -> QDomNode { return document.createElement("no name"); }),
         "at /a/b/no name, its name is not one that XML allows"},
        {append([](QDomDocument& document) -> QDomNode { return document.createComment("a--b"); }),
         "at /a/b/comment(), it holds"},
        {append([](QDomDocument& document) -> QDomNode {
             // White space after the target only separates it from the data, so a leading space
             // would be lost on reading; the writer refuses it.
             return document.createProcessingInstruction("p", " d");
         }),
         "at /a/b/processing-instruction('p'), its data begins with white space"},
        {append([](QDomDocument& document) -> QDomNode { return document.createEntityReference("unknown"); }),
         "at /a/b/&amp;unknown;, it refers to an entity that the document type does not declare"},
        {[](QDomDocument&, QDomElement& root) { root.firstChildElement().setAttribute("x", "\x02"); },
         "at /a/b/@x, it holds a character that XML does not allow"},
        {[](QDomDocument& document, QDomElement& root) {
             // An element without a prefix takes its namespace from the default one, so "urn:a" on
             // the element and "urn:b" in its xmlns attribute cannot both be written.
             QDomElement child = document.createElementNS("urn:a", "c");
             child.setAttribute("xmlns", "urn:b");
             root.appendChild(child);
         },
         "at /a/c, its default namespace is declared as another than its own"},
        {[](QDomDocument& document, QDomElement& root) {
             // The character 0x7e3 lies between 0x37f and 0x1fff and so passes the name check of
             // KQXmlSyntax_c. The refusal comes from Qt's parser instead, when the text is read
             // back.
             root.appendChild(document.createElement("\u07e3"));
         },
         "at /a/\u07e3, Qt's stream parser refuses it"},
        {[](QDomDocument& document, QDomElement& root) { document.removeChild(root); },
         "at /, the document has no root element"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.warning.toStdString());
        QDomDocument document = Parse("<a><b/></a>");
        QDomElement root = document.documentElement();
        each.build(document, root);
        // Compared with the count afterwards, so that a refusal logged twice on its way out would
        // be noticed.
        const qsizetype before = Log().count("was not written");
        EXPECT_FALSE(xml.Write("out.xml", document));
        EXPECT_EQ(Log().count("was not written"), before + 1);
        EXPECT_THAT(Log(), HasText("The XML file 'out.xml' was not written: " + each.warning));
    }
    EXPECT_FALSE(xml.Write("missing/out.xml", Parse("<a/>")));
    EXPECT_THAT(Log(),
                HasText("The XML file 'missing/out.xml' was not written: it cannot be created or replaced."));

    // What the reader refuses names the node where it stopped.
    QString entities;
    // QDomDocument takes these 2049 entities and the reader does not, so the fault shows up when
    // the writer checks that its text reads back.
    for (int index = 0; index <= 2'048; ++index)
        entities += "<!ENTITY e" + QString::number(index) + " 'x'>";
    EXPECT_FALSE(xml.Write("out.xml", Parse("<!DOCTYPE a [" + entities + "]><a/>")));
    EXPECT_THAT(Log(),
                HasText("at the document type, the reader refuses it: it declares more than 2048 general"));
}

TEST_F(Xml, WriterRefusesNamesThatAreNone)
{
    WriteFile("out.xml", "old");
    using Build = std::function<void(QDomDocument&, QDomElement&, const QString&)>;
    // Three places where a name goes into the output: attribute, element and instruction target.
    // Twelve names in three places make 36 documents.
    const Build builds[] = {
        [](QDomDocument&, QDomElement& root, const QString& name) { root.setAttribute(name, "v"); },
        [](QDomDocument& document, QDomElement& root, const QString& name) {
            root.appendChild(document.createElement(name));
        },
        [](QDomDocument& document, QDomElement& root, const QString& name) {
            root.appendChild(document.createProcessingInstruction(name, "d"));
        },
    };
    // Most of these break the rules for characters or colons. "u:a" is well formed, but its prefix
    // is declared nowhere, and an instruction's target may hold no colon at all.
    for (const QString& name : QStringList{"$1.00", "\u0001a", "a\\b", "{0}", "a b", " lead", "trail  ", "1a",
                                           "a:b:c", ":a", "u:a", QString(QChar(0xdc00)) + "a"}) {
        for (const Build& build : builds) {
            QDomDocument document;
            QDomElement root = document.createElement("r");
            document.appendChild(root);
            build(document, root, name);
            EXPECT_FALSE(xml.Write("out.xml", document))
                << qPrintable(name) << " " << qPrintable(ReadFile("out.xml"));
        }
    }
    // A namespaced name whose local part holds a colon would read back with another prefix.
    for (const Build& build : {Build([](QDomDocument&document, QDomElement&root, const QString&name) {
                                   root.appendChild(document.createElementNS("urn:a", name));
                               }),
                               Build([](QDomDocument&, QDomElement&root, const QString&name) {
                                   root.setAttributeNS("urn:a", name, "v");
                               })}) {
        QDomDocument document;
        QDomElement root = document.createElement("r");
        document.appendChild(root);
        build(document, root, ":p:a");
        EXPECT_FALSE(xml.Write("out.xml", document)) << qPrintable(ReadFile("out.xml"));
    }
    // A name by the newer rules only, which Qt's other parser and QDomDocument with it refuse.
    QDomDocument newer;
    newer.appendChild(newer.createElement("\u07e3"));
    EXPECT_FALSE(xml.Write("out.xml", newer));
    // Checked once, after all the refusals above, so any write that had gone through would show.
    EXPECT_EQ(ReadFile("out.xml"), "old");
}

TEST_F(Xml, WriterKeepsNamespacesAndTargetsAsTheDocumentHasThem)
{
    QDomDocument document;
    // The prefix p stands for "urn:a" on the root but for "urn:b" on attribute x and on the child
    // c. One declaration cannot serve both, so the writer has to redeclare the prefix or use
    // another to keep every URI.
    QDomElement root = document.createElementNS("urn:a", "p:e");
    root.setAttributeNS("urn:b", "p:x", "1");
    root.setAttributeNS("urn:a", "p:y", "2");
    // An attribute without a prefix is in no namespace, even where a default one is declared, so z
    // needs a prefix in the output to stay in "urn:a".
    root.setAttributeNS("urn:a", "z", "3");
    // Looks like a declaration of the prefix w but is an attribute in "urn:c", so it must come
    // back as one, heard as "urn:cw=4".
    root.setAttributeNS("urn:c", "xmlns:w", "4");
    root.setAttributeNS("http://www.w3.org/XML/1998/namespace", "xml:lang", "en");
    root.appendChild(document.createElementNS("urn:b", "p:c"));
    root.appendChild(document.createElementNS("", "d"));
    root.appendChild(document.createProcessingInstruction("pi", "d "));
    document.appendChild(root);
    // Elements are compared with their prefixes and attributes without, which leaves the writer
    // free to choose a prefix for an attribute. The attributes come back in another order than
    // they were set, and the expected text fixes that order.
    EXPECT_EQ(RoundTrip(document),
              "[<p:e=urn:ae urn:bx=1 urn:cw=4 urn:ay=2 urn:az=3 http://www.w3.org/XML/1998/namespacelang=en>"
              "<p:c=urn:bc></p:c><d></d>?pi</p:e>]");

    using Fault = std::function<void(QDomDocument&, QDomElement&)>;
    // Contradictions that no output could keep: a default namespace other than the element's own,
    // the root's prefix bound to a second URI, and the namespace of "xml" on an element without
    // that prefix. Data that starts with a space and the reserved target "xml", in any mixture of
    // case, complete the list.
    const Fault faults[] = {
        [](QDomDocument& document, QDomElement& root) {
            QDomElement child = document.createElementNS("urn:a", "c");
            child.setAttribute("xmlns", "urn:b");
            root.appendChild(child);
        },
        [](QDomDocument&, QDomElement& root) { root.setAttribute("xmlns:p", "urn:b"); },
        [](QDomDocument& document, QDomElement& root) {
            root.appendChild(document.createElementNS("http://www.w3.org/XML/1998/namespace", "c"));
        },
        [](QDomDocument& document, QDomElement& root) {
            root.appendChild(document.createProcessingInstruction("pi", " lead"));
        },
        [](QDomDocument& document, QDomElement& root) {
            root.appendChild(document.createProcessingInstruction("XmL", "d"));
        },
    };
    WriteFile("out.xml", "old");
    for (const Fault& fault : faults) {
        QDomDocument faulty;
        QDomElement faultyRoot = faulty.createElementNS("urn:a", "p:e");
        faulty.appendChild(faultyRoot);
        fault(faulty, faultyRoot);
        EXPECT_FALSE(xml.Write("out.xml", faulty)) << qPrintable(ReadFile("out.xml"));
    }
    EXPECT_EQ(ReadFile("out.xml"), "old");
}

TEST_F(Xml, InstructionDataMayBeginWithWhiteSpaceThatXmlDoesNotHave)
{
    // Records an instruction's data in place of its target, since the target is the same
    // throughout and the data is what could change.
    struct Instructions_c : Handler_c
    {
        bool processingInstruction(const QString& target, const QString& data) override
        {
            return target == "xml" || Hear(data);
        }
    } instructions;
    // QChar::isSpace holds for these six, but KQXmlSyntax_c::IsSpace does not. A writer that used
    // the former would refuse data that reads back unchanged.
    for (const char16_t space : {u'\u0085', u'\u00a0', u'\u1680', u'\u2028', u'\u2029', u'\u3000'}) {
        const QString data = QChar(space) + QString("d");
        QDomDocument document = Parse("<a/>");
        document.documentElement().appendChild(document.createProcessingInstruction("pi", data));
        // An assertion, because going on after a failed write would read the file left by the
        // character before.
        ASSERT_TRUE(xml.Write("out.xml", document)) << int(space);
        instructions.heard.clear();
        EXPECT_TRUE(xml.Read("out.xml", &instructions));
        EXPECT_EQ(instructions.heard, "[<a>" + data + "</a>]");
    }
}

TEST_F(Xml, WriterWritesTheWholeDocumentType)
{
    // The identifier holds an apostrophe, so the writer has to enclose it in double quotes. "&"
    // and "<" stay as they are, because references are not recognised in a system identifier and
    // escaping them would change it.
    QDomDocument document(QDomImplementation().createDocumentType("a", "", "a&<'b.dtd"));
    document.appendChild(document.createElement("a"));
    EXPECT_EQ(RoundTrip(document), "[<a></a>]");
    EXPECT_THAT(ReadFile("out.xml"), HasText("<!DOCTYPE a SYSTEM \"a&<'b.dtd\">"));

    // The reference stays a reference in the file, with its declaration kept in the document type,
    // and becomes "x" when read back.
    EXPECT_EQ(RoundTrip(Parse("<!DOCTYPE a PUBLIC 'p' 'a.dtd' [<!ENTITY e 'x'>]><a>&e;</a>")), "[<a>x</a>]");
    EXPECT_THAT(ReadFile("out.xml"), HasText("<!DOCTYPE a PUBLIC 'p' 'a.dtd' [<!ENTITY e 'x'>]>"));

    // What reads back as written need not be expanded, however much it mentions an entity.
    QDomDocument mentioning = Parse("<!DOCTYPE a [<!ENTITY e '" + QString(4'000, 'x') + "'>]><a/>");
    // 100,000 mentions of an entity of 4,000 characters would be 400,000,000 characters if
    // expanded, and they stand in the document twice.
    const QString references = QString("&e;").repeated(100'000);
    mentioning.documentElement().appendChild(mentioning.createCDATASection(references));
    mentioning.documentElement().appendChild(mentioning.createComment(references));
    EXPECT_EQ(RoundTrip(mentioning), "[<a>" + references + "</a>]");
}

TEST_F(Xml, ReaderAndWriterWorkOnTheirOwn)
{
    KQXmlWriter_c writer;
    EXPECT_FALSE(writer.SetOutputFile({}));
    // A null document is refused before any file name is set, and the writer can still be used
    // afterwards.
    EXPECT_FALSE(writer.SetInputDocument({}));
    EXPECT_TRUE(writer.SetOutputFile("new.xml"));
    // Holds a comment, so it is not null, but it has no root element and must be refused in the
    // same way.
    QDomDocument rootless;
    rootless.appendChild(rootless.createComment("a"));
    EXPECT_FALSE(writer.SetInputDocument(rootless));
    EXPECT_THAT(Log(),
                HasText("The XML file 'new.xml' was not written: at /, the document has no root element."));
    EXPECT_TRUE(writer.SetInputDocument(Parse("<a/>")));
    // The file does not exist yet; the writer's own CanWrite accepts it because its directory can
    // be written to.
    EXPECT_TRUE(writer.CanWrite() && writer.Write());

    KQXmlReader_c reader;
    EXPECT_FALSE(reader.CanRead());
    EXPECT_TRUE(reader.SetFile("new.xml") && reader.SetParser(&handler));
    // The same reader reads the file twice without being set up again. Nothing clears the handler
    // between, so its record holds the events of both.
    EXPECT_TRUE(reader.CanRead() && reader.Read() && reader.Read());
    EXPECT_EQ(handler.heard, "[<a></a>][<a></a>]");

    // A handler of declarations that the reader's user has set hears them, and may stop the reading too.
    struct Declarations_c : QXmlDefaultHandler
    {
        bool attributeDecl(const QString&, const QString& name, const QString&, const QString&,
                           const QString&) override
        {
            return Hear(name);
        }
        bool internalEntityDecl(const QString& name, const QString&) override { return Hear(name); }
        bool externalEntityDecl(const QString& name, const QString&, const QString&) override
        {
            return Hear(name);
        }
        bool Hear(const QString& name)
        {
            heard += name + " ";
            // Gives false at the entity named "stop", so the one declared after it must not be
            // heard and the reading fails.
            return name != "stop";
        }
        QString heard;
    } declarations;
    reader.setDeclHandler(&declarations);
    WriteFile("new.xml", "<!DOCTYPE a [<!ATTLIST a x CDATA '1'><!ENTITY % p 'p'><!ENTITY i 'i'>"
                         "<!ENTITY s SYSTEM 's.xml'><!ENTITY stop 'x'><!ENTITY after 'x'>]><a/>");
    EXPECT_FALSE(reader.Read());
    // Declarations arrive in document order, and the name of a parameter entity comes with a "%"
    // before it.
    EXPECT_EQ(declarations.heard, "x %p i s stop ");
    // After a reading that was stopped, the reader still names the caller's handler as the one
    // that is set.
    EXPECT_EQ(reader.declHandler(), &declarations);
}

} // namespace
