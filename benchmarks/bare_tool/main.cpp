// The bare side of the benchmark pair "startup": what the console tool does when it greets a user, on Qt
// alone. It expects a Qt platform that needs no display, as the benchmark's sandbox sets.

#include <QApplication>
#include <QFile>
#include <QSettings>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    const QApplication app(argc, argv);
    QSettings settings("KQ", "BareTool");
    settings.setValue("Greeting/User", "Bench");

    const QByteArray greeting = "Hello, " + settings.value("Greeting/User").toByteArray() + ".";
    QFile log("BareTool.htm");
    if (!log.open(QIODevice::WriteOnly) || log.write(greeting + "\n<BR>") < 0)
        return EXIT_FAILURE;
    return std::puts(greeting.constData()) == EOF ? EXIT_FAILURE : EXIT_SUCCESS;
}
