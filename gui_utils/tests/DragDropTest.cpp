/*
 * Exercises the main window's drag and drop manager with events built by hand. A target is
 * registered under a type with file suffixes, an enter event is checked against them, and a drop
 * is passed to one callback according to the data it carries. The target records a callback as
 * type and content, so a test can compare the sequence.
 */
#include <KQGUITest.h>

#include <QDragEnterEvent>
#include <QMimeData>
#include <QSignalSpy>

namespace {

struct Target_c : KQDragDropIFace_c
{
    void CallbackImageDropped(const QImage& image, const KQstr& type) override
    {
        Note(QString::number(image.width()), type);
    }
    void CallbackTextDropped(const KQstr& text, const KQstr& type) override { Note(text, type); }
    void CallbackFilesDropped(const QStringList& files, const KQstr& type) override
    {
        Note(files.join(u'+'), type);
    }
    void CallbackColorDropped(const QColor& colour, const KQstr& type) override { Note(colour.name(), type); }
    void Note(const QString& what, const QString& type) { drops.append(type + ":" + what); }

    QStringList drops;
};

class DragDrop : public KQTest::GUITest_c
{
protected:
    bool Accepts(const QStringList& urls)
    {
        data.setUrls(QUrl::fromStringList(urls));
        return manager.AcceptDragEvent(&target, &enter);
    }

    bool Drop() { return manager.ProcessDropEvent(&target, &drop, "Type"); }

    KQDragDropManager_c& manager = *MainWin().GetDragDropManager();
    Target_c target;
    QMimeData data;
    // Both events only point to the data, so it is declared before them, and a test changes what
    // is dragged by changing that one object.
    QDragEnterEvent enter{{}, Qt::CopyAction, &data, Qt::LeftButton, {}};
    QDropEvent drop{{}, Qt::CopyAction, &data, Qt::LeftButton, {}};
};

TEST_F(DragDrop, MainWindowReportsDroppedFilesByTheirTruePaths)
{
    const QSignalSpy dropped(&MainWin(), &KQGUIMainWin_c::SignalFilesDropped);
    data.setData("application/x-other", "?");
    QApplication::sendEvent(&MainWin(), &enter);
    EXPECT_FALSE(enter.isAccepted());

    data.setUrls(QUrl::fromStringList({"file:///home/u/a.txt", "file:///home/u/50%25%20%231%C3%A9.txt",
                                       "file:///C:/dir/name.txt", "https://example.org/a.txt"}));
    QApplication::sendEvent(&MainWin(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QApplication::sendEvent(&MainWin(), &drop);

    // Percent codes are decoded once, so %25 becomes a plain percent sign. The drive path loses
    // its leading slash, and an address that is not a local file stays whole.
    const QStringList files{"/home/u/a.txt", "/home/u/50% #1\u00e9.txt", "C:/dir/name.txt",
                            "https://example.org/a.txt"};
    ASSERT_EQ(dropped.size(), 1);
    EXPECT_EQ(dropped[0][0].toStringList(), files);
    EXPECT_EQ(dropped[0][1].toString(), "");
}

TEST_F(DragDrop, SubtypesFilterFilesByTheirSuffix)
{
    manager.RegisterDragType(&target, "Text", " txt , log ");
    // A second registration adds to the first. Spaces around the suffixes are ignored, only the
    // part after the last dot counts, case matters, and one unsuitable file refuses the whole
    // drag.
    manager.RegisterDragType(&target, "Text", "png");
    EXPECT_TRUE(Accepts({"file:///a.txt"}));
    EXPECT_TRUE(Accepts({"file:///a.png", "file:///a.b.log"}));
    EXPECT_FALSE(Accepts({"file:///a.png", "file:///a.TXT"}));

    // From here png belongs to Image and no longer to Text, which is why it is refused once Image
    // is gone.
    manager.RegisterDragType(&target, "Image", "png");
    manager.UnregisterDragType(&target, "Text", "txt");
    EXPECT_TRUE(Accepts({"file:///a.png"}));
    EXPECT_TRUE(Accepts({"file:///a.log"}));
    EXPECT_FALSE(Accepts({"file:///a.txt"}));

    // A type that loses its last subtype must not turn into one that takes everything.
    manager.UnregisterDragType(&target, "Text", "log");
    EXPECT_FALSE(Accepts({"file:///a.log"}));
    // An empty subtype removes the whole type.
    manager.UnregisterDragType(&target, "Image", {});
    EXPECT_FALSE(Accepts({"file:///a.png"}));
    EXPECT_FALSE(Drop());
}

TEST_F(DragDrop, DropReachesOneCallbackByPrecedence)
{
    manager.RegisterDragType(&target, "Text", "txt");

    // The data is still empty. Kinds are then added without removing earlier ones, and the newest
    // wins: files before text, text before image, image before colour.
    EXPECT_FALSE(Drop());
    data.setColorData(QColor(Qt::red));
    EXPECT_TRUE(manager.AcceptDragEvent(&target, &enter));
    EXPECT_TRUE(Drop());
    data.setImageData(QImage(7, 7, QImage::Format_RGB32));
    EXPECT_TRUE(Drop());
    data.setText("words");
    EXPECT_TRUE(Drop());
    // Neither file ends in txt, yet the drop is delivered: the suffixes are checked when the drag
    // enters, not on the drop.
    data.setUrls({QUrl("file:///a.png"), QUrl("file:///b")});
    EXPECT_TRUE(Drop());

    EXPECT_EQ(target.drops, QStringList({"Type:#ff0000", "Type:7", "Type:words", "Type:/a.png+/b"}));
}

TEST_F(DragDrop, OnlyRegisteredAndEnabledTargetsTakeAnything)
{
    // Enabling a target that was never registered has no effect.
    manager.SetDragDropEnabled(&target, true);
    EXPECT_FALSE(Accepts({"file:///a"}) || Drop());
    EXPECT_FALSE(manager.ProcessDropEvent(nullptr, &drop, {}));

    manager.RegisterDragType(&target, "Any", {});
    manager.SetDragDropEnabled(&target, false);
    EXPECT_FALSE(Accepts({"file:///a"}) || Drop());

    // Registering again also lifts the earlier disabling.
    manager.RegisterDragType(&target, "Any", {});
    EXPECT_TRUE(Accepts({"file:///a"}) && Drop());
}

} // namespace
