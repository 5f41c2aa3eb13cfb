#pragma once

#include "KQCoreGUIUtilsExport.h"

#include <KQBase.h>

#include <QWidget>

#include <memory>

struct KQGUIGroupBoxPrivate;
class QStyleOptionGroupBox;

/// A group box that hides and shows its child widgets when its title is clicked, or when Space is pressed.
/// The title starts with "+" while the box is collapsed and with "-" while it is expanded.
///
/// The box decides what its children's visibility is: expanding, showing or enabling it shows them all, but
/// for those that were both hidden and disabled by hand. Children that are windows are left alone.
class KQGUI_EXPORT KQGUIGroupBox : public QWidget, public KQBase_c
{
    Q_OBJECT
    KQ_DECLARE_CLASS_IDENTITY()

public:
    /// The box starts collapsible and expanded.
    explicit KQGUIGroupBox(QWidget* parent = nullptr);
    KQGUIGroupBox(const KQstr& collapsedTitle, const KQstr& expandedTitle, QWidget* parent = nullptr);
    ~KQGUIGroupBox() override;

    // The operations that change the box all return true.

    /// The mnemonic of @p expandedTitle moves the focus into the box, whichever title is on show.
    bool SetTitle(const KQstr& collapsedTitle, const KQstr& expandedTitle);
    KQstr GetTitle(bool collapsed) const;
    /// The size of a box that holds nothing but its present title.
    QSize GetTitleSize() const;

    /// Places the title; @p alignment holds Qt::Alignment flags.
    bool SetAlignment(int alignment);
    Qt::Alignment GetAlignment() const;
    bool SetFlat(bool flat);
    bool IsFlat() const;

    /// A box that is not collapsible shows its expanded title alone. The children and IsCollapsed() stay as
    /// they are.
    bool SetCollapsable(bool collapsable);
    bool IsCollapsable() const;
    /// Emits nothing. A box that is not collapsible takes true as false.
    bool SetCollapsed(bool collapsed);
    bool IsCollapsed() const;

    /// Does nothing for null.
    bool InitStyleOption(QStyleOptionGroupBox* option) const;
    QSize minimumSizeHint() const override;

public slots:
    /// The same as SetCollapsed().
    bool SlotSetCollapsed(bool vbYes);

signals:
    /// The user has collapsed or expanded the box. A slot may delete it.
    void SignalClicked(bool vbIsCollapsed = false);

protected:
    /// Returns the box to the state of a new one without titles.
    bool Create();
    /// There is nothing to release.
    bool Destroy();

    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QStyleOptionGroupBox StyleOption() const;
    void RefreshTitle();
    void RefreshFrame();
    void RefreshChildren();
    void RepaintTitle();
    void Invalidate();
    bool HandleToggleKey(const QKeyEvent& event);
    void Release();
    void FocusChild(Qt::FocusReason reason);

    const std::unique_ptr<KQGUIGroupBoxPrivate> m_pState;
};
