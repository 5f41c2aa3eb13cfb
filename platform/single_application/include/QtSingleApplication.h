#pragma once

#include "KQSingleApplicationExport.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <memory>

class KQInstanceChannel_c;

/// An application that can find the instance which the same user started first, and send it messages.
/// It claims nothing and listens to nothing until isRunning() or sendMessage() is called.
class KQSINGLEAPP_EXPORT QtSingleApplication : public QApplication
{
    Q_OBJECT

public:
    /// Instances are the same application when their @p id is equal; an empty id stands for the program's
    /// path. With @p guiEnabled off the application needs no display, and none of its windows reaches a
    /// screen.
    QtSingleApplication(const QString& id, int& argc, char** argv, bool guiEnabled = true);
    ~QtSingleApplication() override;

    QString id() const;
    bool isGuiEnabled() const { return m_bGuiEnabled; }

    /// Whether another instance is running. If none is, this one becomes the instance that receives messages.
    ///
    /// The instances meet in the user's runtime folder. When that cannot be used (it is read-only or full,
    /// or its path is too long for a local socket), every instance runs on its own: isRunning() gives false,
    /// no message arrives, sendMessage() gives false, and channelUnavailable() is called once with the
    /// reason.
    bool isRunning();

    /// Sets the window that activateWindow() brings to the front, by default also on every message.
    void setActivationWindow(QWidget* window, bool activateOnMessage = true);
    QWidget* activationWindow() const { return m_pActivationWindow; }

public slots:
    /// Returns true once the running instance has confirmed @p message. Gives false when no other instance
    /// runs, when the message exceeds 1 MiB as UTF-8, and after @p timeoutMs without an answer.
    bool sendMessage(const QString& message, int timeoutMs = 5000);

    /// Restores, raises and focuses the activation window, if there is one.
    void activateWindow();

signals:
    /// A later instance has sent @p message.
    void messageReceived(const QString& message);

protected:
    /// Told once, by isRunning() or sendMessage(), that the instances cannot meet, and why, naming the
    /// runtime folder. Here it writes a Qt warning.
    virtual void channelUnavailable(const QString& reason);

private:
    class PlatformChoice;
    QtSingleApplication(const PlatformChoice&, QString id, int& argc, char** argv, bool guiEnabled);

    void deliver(const QString& message);

    QString m_strId;
    bool m_bGuiEnabled;
    bool m_bActivateOnMessage = false;
    bool m_bUnavailableTold = false;
    QPointer<QWidget> m_pActivationWindow;
    std::unique_ptr<KQInstanceChannel_c> m_pChannel;
};
