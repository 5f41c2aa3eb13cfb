/*
 * Pins down the string class and the free UTF-8 converters, mostly through tables of input and
 * expected result. The edits change the string itself and return it. Plain 8-bit text is read as
 * Latin-1, but construction from std::string and the converters use UTF-8, so the same bytes can
 * give different text depending on the route.
 */
#include <KQTest.h>

#include <memory>

namespace {

TEST(String, SplitsAtTheLastSeparator)
{
    // The separator stays with the suffix: "A::B::f" gives "A::B" and "::f". Without a match the
    // whole text is the prefix, but an empty separator leaves both parts empty.
    const struct
    {
        KQstr text, separator, prefix, suffix;
    } cases[] = {
        {"a/b/c", "/", "a/b", "/c"}, {"A::B::f", "::", "A::B", "::f"},
        {"abc", "/", "abc", ""},     {"/abc", "/", "", "/abc"},
        {"abc", "", "", ""},         {"", "/", "", ""},
    };
    for (const auto& [text, separator, prefix, suffix] : cases) {
        EXPECT_EQ(KQstr::ExtractPrefix(text, separator), prefix);
        EXPECT_EQ(KQstr::ExtractSuffix(text, separator), suffix);
    }
}

TEST(String, EditsInPlace)
{
    const struct
    {
        // Only "\n" counts as a newline, so "\r" survives. Tags need something between the
        // brackets, so "<>" stays.
        KQstr& (KQstr::*edit)();
        KQstr before, after;
    } cases[] = {
        {&KQstr::RemoveWhiteSpace, "  \n a b \n ", "a b"},
        {&KQstr::RemoveXHtmlTags, "<b>bold</b> a < b > c <>", "bold a  c <>"},
        {&KQstr::Underline, "Title", "Title\n------"},
        {&KQstr::RemoveAllNewlines, "\na\r\nb\n", "a\rb"},
        {&KQstr::RemoveInitialNewlines, "\n\na\n", "a\n"},
        {&KQstr::RemoveFinalNewlines, "\na\r\n\n", "\na\r"},
        {&KQstr::RemoveRedundantNewlines, "\n\na\n\n\nb\n", "\na\nb"},
        {&KQstr::ColorBlue, "ok", "<font color = blue>ok</font>"},
    };
    // Copies the row, because the table is constant and the edit changes its string.
    for (auto [edit, text, after] : cases) {
        EXPECT_EQ(&(text.*edit)(), &text);
        EXPECT_EQ(text, after);
    }

    KQstr spaced = " a b\tc ";
    // The result tells whether anything was removed, so the second call returns false.
    EXPECT_TRUE(KQstr::RemoveAllSpaces(spaced));
    EXPECT_EQ(spaced, "abc");
    EXPECT_FALSE(KQstr::RemoveAllSpaces(spaced));
}

TEST(String, AppendsEveryFormThatQStringTakes)
{
    KQstr text;
    EXPECT_EQ(&(text += 'a'), &text);
    text += u'b';
    text += QChar(u'c');
    text += QLatin1String("d");
    text += QStringView(u"e");
    text += QString("f");
    text += KQstr("g");
    (text += "h") += QChar::Nbsp;
    text += u'\u20AC';
    // A char, a C string and a byte array each add the same Latin-1 character, which makes the
    // three at the end of the expected text.
    text += '\xE9';
    text += "\xE9";
    text += QByteArray("\xE9");

    EXPECT_EQ(text, "abcdefgh" + QString(QChar::Nbsp) + QChar(0x20AC) + QString(3, QChar(0xE9)));
}

TEST(String, EightBitTextIsLatin1ExceptWhereUtf8IsPromised)
{
    const KQstr accent = QChar(0xE9);
    EXPECT_EQ(KQstr("\xE9"), accent);
    EXPECT_EQ(KQstr(QByteArray("\xE9")), accent);
    EXPECT_TRUE(accent == "\xE9" && "\xE9" == accent && "\xE8" < accent && accent == QLatin1String("\xE9"));
    // Appending a std::string reads it as Latin-1, unlike constructing from one.
    EXPECT_EQ('\xE9' + KQstr() + "\xE9" + std::string("\xE9"), QString(3, QChar(0xE9)));

    // The length of 6 takes in the zero byte and "cut", yet decoding stops at the zero.
    // AsStdString ends at a null character too.
    EXPECT_EQ(KQstr(std::string("\xC3\xA9\0cut", 6)), accent);
    EXPECT_EQ((accent + QChar() + "cut").AsStdString(), "\xC3\xA9");
    // The caller owns the returned array and must free it with delete[]. Empty text gives a null
    // pointer rather than an empty array.
    EXPECT_STREQ(std::unique_ptr<char[]>(g_convertToUTF8(accent)).get(), "\xC3\xA9");
    EXPECT_EQ(g_convertToUTF8(""), nullptr);
    EXPECT_EQ(g_convertFromUTF8(nullptr), "");

    // A leading byte order mark is kept as a character, although QString::fromUtf8 would drop it.
    const QString markedText = QChar(QChar::ByteOrderMark) + QString("x");
    EXPECT_EQ(g_convertFromUTF8("\xEF\xBB\xBFx"), markedText);
    EXPECT_EQ(KQstr(std::string("\xEF\xBB\xBFx")), markedText);
}

TEST(String, DecodingUtf8KeepsEveryCharacterAndReplacesWhatIsBroken)
{
    const QChar mark = QChar::ByteOrderMark;
    const QChar broken = QChar::ReplacementCharacter;
    // Each byte of a sequence cut short becomes its own replacement character, so "\xE2\x82" gives
    // two. Some literals are split because a following letter such as "b" would be read as part of
    // the hex escape.
    const struct
    {
        const char* utf8;
        QString text;
    } cases[] = {
        {"", ""},
        {"caf\xC3\xA9 \xE2\x82\xAC", QString("caf") + QChar(0xE9) + ' ' + QChar(0x20AC)},
        {"abc\xE2\x82", "abc" + QString(2, broken)},
        {"a\xFF"
         "b",
         'a' + QString(broken) + 'b'},
        {"\xEF\xBB\xBF\xEF\xBB\xBFx", QString(2, mark) + 'x'},
        {"\xEF\xBB\xBF"
         "abc\xE2\x82",
         mark + QString("abc") + QString(2, broken)},
        {"\xEF\xBB", QString(2, broken)},
        {"x\xEF\xBB\xBF", 'x' + QString(mark)},
    };
    for (const auto& [utf8, text] : cases) {
        // Prints the input on failure, since both checks run for each row.
        EXPECT_EQ(g_convertFromUTF8(utf8), text) << utf8;
        EXPECT_EQ(KQstr(std::string(utf8)), text) << utf8;
    }
}

} // namespace
