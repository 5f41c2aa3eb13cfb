#pragma once

#include "Topic.h"

class KQToolBar_c;

/// Two tool bars, which mirror the File and Window menus, and a Tool Bars menu, declared as action data, that
/// shows, hides and locks them. Whether they are locked is a setting of the host's own.
class ToolBarsTopic_c : public Topic_c, public KQSettingsIFace_c
{
    Q_OBJECT

public:
    explicit ToolBarsTopic_c(Settings_c& settings);

    const KQListSettings_c& GetSettings() override;
    bool SetSettings(const KQListSettings_c& settings) override;

private slots:
    void SlotLock(bool vbLocked);

private:
    struct ToolBar_t
    {
        const char* id;
        QString title;
        const char* menuId;
    };

    static KQToolBar_c& GetToolBar(const KQstr& id);
    static void AddToolBar(const ToolBar_t& toolBar);
    static void DeclareToggle(KQActionData_c& entries, const ToolBar_t& toolBar);
    static void FollowToolBar(const ToolBar_t& toolBar);

    bool m_bLocked = false;
};
