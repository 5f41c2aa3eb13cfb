// The second process of the single-application tests.
//   single_application_peer ID           becomes the first instance, says "first" and waits to be killed
//   single_application_peer ID MESSAGE   sends the message, and exits with 0 when it was confirmed

#include <QtSingleApplication.h>

#include <iostream>

int main(int argc, char** argv)
{
    QtSingleApplication app(argv[1], argc, argv, false);
    if (argc > 2)
        return app.sendMessage(QString::fromUtf8(argv[2])) ? 0 : 1;
    if (app.isRunning())
        return 1;
    std::cout << "first" << std::endl;
    return app.exec();
}
