/*
 * Runs the file and callback trace readers on real files and direct calls, and checks which lines
 * and end events reach a widget. Most file tests go through Follow, which writes trace.txt, opens
 * it and starts the reader; the events then land in the lists of Target_c, which the tests wait on
 * before they compare. Those lists grow until a test clears them, so a wait or a count covers what
 * came since the last clear. Tests that write a file for each case close the source first, so that
 * the reader takes the new content from its beginning.
 */
#include "TraceMonTesting.h"

#include <KQHarnessTest.h>
#include <KQTraceMonCallbackReader.h>
#include <KQTraceMonFileReader.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

using namespace KQTest;
using testing::ElementsAre;
using testing::IsEmpty;
using Lines = std::vector<std::string>;

namespace {

/// Keeps what readers send to it.
struct Target_c : QWidget
{
    // The casts are to references, so an event whose number does not match its class throws
    // instead of being taken for another.
    void customEvent(QEvent* event) override
    {
        if (event->type() == 1003) {
            const auto& line = dynamic_cast<KQTraceMonTransactionEvent_c&>(*event);
            lines.push_back(line.GetData());
            sourceId = line.GetSourceId();
        } else if (event->type() == 1004) {
            ends.push_back(dynamic_cast<KQTraceMonTransactionEndEvent_c&>(*event));
        }
    }

    // Looks at the newest line only, so the awaited line should be the last one that the reader
    // will send. An equal line left from before satisfies it at once.
    [[nodiscard]] bool Receives(const std::string& line)
    {
        return WaitFor([&] { return !lines.empty() && lines.back() == line; });
    }

    // The count is exact: with two ends in the list, waiting for one cannot succeed.
    [[nodiscard]] bool HearsOfEnds(size_t count)
    {
        return WaitFor([&] { return ends.size() == count; });
    }

    Lines lines;
    std::string sourceId;
    std::vector<KQTraceMonTransactionEndEvent_c> ends;
};

class TraceFileReader : public HarnessTest_c
{
protected:
    TraceFileReader() { reader.SetTargetWidget(&target); }

    void Follow(const QByteArray& content)
    {
        // The file has to be there first, since OpenSource refuses a missing one.
        WriteFile("trace.txt", content);
        ASSERT_TRUE(reader.OpenSource("trace.txt"));
        reader.Start();
    }

    // Members are destroyed in reverse order, so the target outlives the reader that sends to it.
    Target_c target;
    KQTraceMonFileReader_c reader;
};

using TraceCallbackReader = HarnessTest_c;

/// The time that all the threads of the process have spent on a processor so far.
std::chrono::microseconds ProcessorTime()
{
    rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    const auto time = [](const timeval& value) {
        return std::chrono::seconds(value.tv_sec) + std::chrono::microseconds(value.tv_usec);
    };
    // User and system time are added, so that time spent inside file reads counts too.
    return time(usage.ru_utime) + time(usage.ru_stime);
}

} // namespace

TEST_F(TraceFileReader, CutsAFileIntoLinesAndDropsOnlyWholeRepeatedOnes)
{
    // A piece holds at most 1023 bytes. So 2046 x's and "x\n" come as 1023, 1023 and 2 bytes,
    // while 1022 x's with their line end still fit in one piece and count as a whole line. After
    // 1022 x's without a line end one byte is left, too little for a three-byte character, which
    // moves undivided to the next piece.
    const std::string full(1023, 'x');
    const std::string almostFull(1022, 'x');
    // Only a whole line equal to the whole line just before it is dropped: the five lines of
    // "repeats" come as three. Pieces of a longer line stay even when they equal a neighbour,
    // because the line would lose text without them.
    const struct
    {
        const char* what;
        std::string content;
        Lines expected;
    } cases[] = {
        {"line ends", "a\r\n\nb\n", {"a\r\n", "\n", "b\n"}},
        {"repeats", "a\na\na\nb\na\n", {"a\n", "b\n", "a\n"}},
        {"equal pieces", full + full + "x\n", {full, full, "x\n"}},
        {"a line like the tail before it", full + "a\na\n", {full, "a\n", "a\n"}},
        {"a tail like the line before it", "a\n" + full + "a\n", {"a\n", full, "a\n"}},
        {"the longest whole line", almostFull + "\n" + almostFull + "\n", {almostFull + "\n"}},
        {"a character across the cut", almostFull + "\xE2\x82\xAC\n", {almostFull, "\xE2\x82\xAC\n"}},
        {"binary", std::string(2000, '\0') + "\xFF" + '\0' + "\x01\n", {"\xFF\x01\n"}},
    };
    // Each case is copied, since the marker is added to its expected lines and the array is const.
    for (auto [what, content, expected] : cases) {
        SCOPED_TRACE(what);
        target.lines.clear();
        reader.CloseSource();
        // The marker comes last and has no line end, so its arrival shows that all before it has
        // been handled.
        Follow(QByteArray::fromStdString(content + "end"));
        ASSERT_TRUE(target.Receives("end"));
        expected.push_back("end");
        EXPECT_EQ(target.lines, expected);
    }
}

TEST_F(TraceFileReader, FollowsAnEmptyFileAndGoesOnAfterAStopAtItsEnd)
{
    // A lone E9 byte is not valid UTF-8, so the check below shows that the id arrives with its
    // bytes unchanged.
    reader.SetId("r\xE9");
    Follow("");
    AppendToFile("trace.txt", "one\n");
    ASSERT_TRUE(target.Receives("one\n"));
    EXPECT_EQ(target.sourceId, "r\xE9");

    reader.Stop();
    EXPECT_FALSE(reader.isRunning());
    // The restart goes on where the stop left off. From the beginning it would send "one\n" again
    // and fail the last check.
    reader.Start();
    AppendToFile("trace.txt", "two\n");
    ASSERT_TRUE(target.Receives("two\n"));
    reader.Stop();

    ASSERT_TRUE(target.HearsOfEnds(2));
    EXPECT_TRUE(target.ends[0].GetStatus() && target.ends[1].GetStatus());
    EXPECT_THAT(target.lines, ElementsAre("one\n", "two\n"));
}

TEST_F(TraceFileReader, SurvivesTheTruncationAndTheDeletionOfItsFile)
{
    Follow("a long first line\n");
    ASSERT_TRUE(target.Receives("a long first line\n"));
    // The file shrinks from 18 bytes to 6, so the reader's old position lies past the end and it
    // has to begin again.
    WriteFile("trace.txt", "short\n");
    ASSERT_TRUE(target.Receives("short\n"));

    // Opened before the removal, the writer still reaches the file once its name is gone.
    // Unbuffered, it hands the line over at once instead of holding it until it closes.
    QFile writer("trace.txt");
    ASSERT_TRUE(writer.open(QFile::Append | QFile::Unbuffered));
    ASSERT_TRUE(QFile::remove("trace.txt"));
    writer.write("orphan\n");
    EXPECT_TRUE(target.Receives("orphan\n"));
    EXPECT_THAT(target.ends, IsEmpty());
}

TEST_F(TraceFileReader, MovesToAnotherFileAndRunsThereOnlyIfItWasReading)
{
    Follow("first\n");
    ASSERT_TRUE(target.Receives("first\n"));
    // Opening the path that is already being read changes nothing: "first\n" is not sent twice,
    // and the single end counted below comes from the move to other.txt.
    EXPECT_TRUE(reader.OpenSource("trace.txt"));

    WriteFile("other.txt", "second\n");
    EXPECT_TRUE(reader.OpenSource("other.txt"));
    EXPECT_EQ(reader.GetSource(), "other.txt");
    ASSERT_TRUE(target.Receives("second\n"));
    EXPECT_THAT(target.lines, ElementsAre("first\n", "second\n"));
    EXPECT_EQ(target.ends.size(), 1u);

    reader.Stop();
    EXPECT_TRUE(reader.OpenSource("trace.txt"));
    EXPECT_FALSE(reader.isRunning());
}

TEST_F(TraceFileReader, GoesOnFollowingAFileThatIsReplacedWhileItsPathIsConfirmed)
{
    Follow("0\n");
    ASSERT_TRUE(target.Receives("0\n"));
    // Each new file makes the reader reopen the name, while the path is confirmed as fast as it can be.
    for (int round = 1; round <= 40; ++round) {
        const std::string line = std::to_string(round) + '\n';
        WriteFile("new.txt", QByteArray::fromStdString(line));
        // The rename swaps the files in one step, so the name exists at every moment and
        // OpenSource has no reason to fail.
        ASSERT_EQ(std::rename("new.txt", "trace.txt"), 0);
        ASSERT_TRUE(WaitFor([&] {
            for (int confirmation = 0; confirmation < 10'000; ++confirmation) {
                if (!reader.OpenSource("trace.txt"))
                    return false;
                // Delivers waiting events here, so that the loop can see a new line without first
                // returning to WaitFor.
                QCoreApplication::sendPostedEvents(&target);
                if (target.lines.back() == line)
                    return true;
            }
            return false;
        })) << "round "
            << round;
    }
    // The first line and one for each of the 40 rounds: none lost, none sent twice.
    EXPECT_EQ(target.lines.size(), 41u);
    EXPECT_TRUE(reader.isRunning());
    EXPECT_THAT(target.ends, IsEmpty());
}

TEST_F(TraceFileReader, FailsOnWhatIsNotAReadableFile)
{
    EXPECT_FALSE(reader.OpenSource(""));
    // Starting after a refused open still sends an end, with a false status. Its error text is
    // empty when no file was named.
    reader.Start();
    ASSERT_TRUE(target.HearsOfEnds(1));
    EXPECT_FALSE(target.ends.back().GetStatus());
    EXPECT_EQ(target.ends.back().GetLastError(), "");

    ASSERT_TRUE(QDir().mkdir("folder"));
    // Nothing writes to this pipe, so an ordinary open for reading would block.
    ASSERT_EQ(mkfifo("pipe", S_IRWXU), 0);
    for (const KQstr name : {"missing.txt", "folder", "pipe", "/dev/zero"}) {
        target.ends.clear();
        EXPECT_FALSE(reader.OpenSource(name));
        reader.Start();
        ASSERT_TRUE(target.HearsOfEnds(1));
        EXPECT_FALSE(target.ends.back().GetStatus());
        EXPECT_EQ(target.ends.back().GetLastError(), "Error: Unable to read from input file '" + name + "'");
    }
    EXPECT_THAT(errors, IsEmpty());

    Follow("sound\n");
    EXPECT_TRUE(target.Receives("sound\n"));
}

TEST_F(TraceFileReader, PacesItselfThroughPiecesThatSendNothing)
{
    const struct
    {
        const char* what;
        std::function<void()> write;
    } cases[] = {
        {"a sparse file of zero bytes",
         [] {
             QFile file("trace.txt");
             // Resizing gives a gigabyte that reads as zero bytes. Those are dropped from the
             // text, so the reader goes through about a million pieces without a line to send.
             ASSERT_TRUE(file.open(QFile::WriteOnly) && file.resize(qint64(1) << 30));
         }},
        {"a line repeated", [] { WriteFile("trace.txt", QByteArray("a\n").repeated(1'000'000)); }},
    };
    for (const auto& [what, write] : cases) {
        SCOPED_TRACE(what);
        reader.CloseSource();
        write();
        ASSERT_TRUE(reader.OpenSource("trace.txt"));
        reader.Start();

        // The reader is far from the end of either file after this while, even at a thousand pieces a
        // second. Were it not to pause after each one, it would keep a core busy.
        const std::chrono::microseconds processorBefore = ProcessorTime();
        const auto start = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        const auto processor = ProcessorTime() - processorBefore;
        const auto elapsed = std::chrono::steady_clock::now() - start;
        // For 500 ms the limit is 125 ms, where a busy core would take nearly 500. The measured
        // time is used because a sleep may last longer than asked.
        EXPECT_LT(processor, elapsed / 4);
        EXPECT_TRUE(reader.isRunning());
    }
}

TEST_F(TraceFileReader, StopsWhenItIsDestroyedWhileReading)
{
    // The lines alternate so that none is dropped as a repeat, and 400,000 of them keep the reader
    // at work when its scope ends.
    WriteFile("long.txt", QByteArray("a\nb\n").repeated(200'000));
    {
        KQTraceMonFileReader_c running;
        running.SetTargetWidget(&target);
        ASSERT_TRUE(running.OpenSource("long.txt"));
        running.Start();
        ASSERT_TRUE(WaitFor([&] { return !target.lines.empty(); }));
    }
    ASSERT_TRUE(target.HearsOfEnds(1));
    // Being destroyed counts as an ordinary stop, not as a failed read.
    EXPECT_TRUE(target.ends.back().GetStatus());
}

TEST_F(TraceCallbackReader, DeliversAtOnceWhileItIsReadingAndHasATarget)
{
    KQTraceMonCallbackReader_c reader;
    KQOutputCallbackIFace_c& callback = reader;
    EXPECT_FALSE(callback.Read("nowhere"));

    auto target = std::make_unique<Target_c>();
    reader.SetTargetWidget(target.get());
    EXPECT_TRUE(callback.Read(KQstr(QString("10 €"))));
    EXPECT_FALSE(callback.Read(KQstr()));
    EXPECT_FALSE(callback.Read(""));

    reader.Stop();
    // A stopped reader drops the text but still gives true; false is for empty text or a missing
    // target.
    EXPECT_TRUE(callback.Read("dropped"));
    reader.Start();
    // The copy takes over both the target and the reading state, so it delivers without any setup.
    EXPECT_TRUE(KQTraceMonCallbackReader_c(reader).Read("from a copy"));
    // There is no wait before this check, because a line is delivered within the call to Read.
    EXPECT_THAT(target->lines, ElementsAre("10 €", "from a copy"));

    target.reset();
    EXPECT_FALSE(callback.Read("nowhere"));
}

TEST_F(TraceFileReader, ReadsAFileThatIsWrittenOverOrReplacedFromItsStart)
{
    const auto numbered = [](const char* stem, int count) {
        QByteArray lines;
        for (int i = 1; i <= count; ++i)
            lines += stem + QByteArray::number(i) + '\n';
        return lines;
    };
    // Splitting "a\nb\n" gives "a", "b" and an empty rest, which is skipped; the others get their
    // line end back.
    const auto received = [&](const QByteArray& content) {
        Lines lines;
        for (const QByteArray& line : content.split('\n')) {
            if (!line.isEmpty())
                lines.push_back(line.toStdString() + '\n');
        }
        return lines;
    };
    // The first case grows the file from 61 bytes to 351, so its size alone does not show that it
    // was rewritten. In the second, the first line equals the last one sent and must still arrive,
    // so starting over also forgets that line.
    const struct
    {
        const char* what;
        std::function<void()> rewrite;
        QByteArray content;
    } cases[] = {
        {"in one write, longer", [&] { WriteFile("trace.txt", numbered("other ", 40)); },
         numbered("other ", 40)},
        {"beginning with the last line sent", [&] { WriteFile("trace.txt", "old 10\nnew\n"); },
         "old 10\nnew\n"},
        {"by a new file renamed over it",
         [&] {
             WriteFile("new.txt", numbered("renamed ", 3));
             ASSERT_EQ(std::rename("new.txt", "trace.txt"), 0);
         },
         numbered("renamed ", 3)},
    };
    for (const auto& [what, rewrite, content] : cases) {
        SCOPED_TRACE(what);
        reader.CloseSource();
        target.lines.clear();
        Follow(numbered("old ", 10));
        ASSERT_TRUE(target.Receives("old 10\n"));
        // Without this, the old lines would be compared with the new content.
        target.lines.clear();
        rewrite();
        ASSERT_TRUE(target.Receives(received(content).back()));
        EXPECT_EQ(target.lines, received(content));
    }
    // Each came from moving on to the next case.
    for (const KQTraceMonTransactionEndEvent_c& end : target.ends)
        EXPECT_TRUE(end.GetStatus());
}
