#pragma once

#include "KQCoreGUIUtilsExport.h"

#include <KQProgressManager.h>

#include <QStatusBar>

class KQBusyIndicator_c;

/// A status bar that is an output of progress scopes: it shows their message, and an image for the busy
/// state. The host installs it with KQProgressManager_c::SetOutputIFace(); it is withdrawn when it is
/// destroyed.
///
/// The host also supplies the images, which are read at construction from "Resources/Images" in the current
/// directory: "appBusyIndicator.png" and "appIdleIndicator.png". A missing one shows as nothing.
class KQGUI_EXPORT KQProgressStatusBar_c : public QStatusBar, public KQProgressOutputIFace_c
{
    Q_OBJECT

public:
    explicit KQProgressStatusBar_c(QWidget* parent = nullptr);

    /// The message stays until it is replaced. An empty one clears it.
    void SetMessage(const KQstr& message) override;
    /// Does nothing: the bar shows no steps.
    void SetCurrentStep(unsigned int step) override;
    /// Unlike QWidget::setEnabled(), this enables the bar and its image even inside a disabled window.
    void SetEnabled(bool enabled) override;
    bool GetEnabled() const override;
    void SetBusyState(bool busy) override;

protected:
    /// Adds the busy indicator. The constructor calls it.
    void Init();

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void EnableChildren();

    KQBusyIndicator_c* m_pBusyIndicator = nullptr;
};
