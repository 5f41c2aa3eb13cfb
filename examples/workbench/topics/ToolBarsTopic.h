#pragma once

#include "Topic.h"

/// Two tool bars, which mirror the File and Window menus, and a setting of the host's own that locks them.
class ToolBarsTopic_c : public Topic_c, public KQSettingsIFace_c
{
    Q_OBJECT

public:
    explicit ToolBarsTopic_c(Settings_c& settings);

    const KQListSettings_c& GetSettings() override;
    bool SetSettings(const KQListSettings_c& settings) override;

private:
    void AddToolBar(const KQstr& id, const KQstr& title, const KQstr& menuId);
    void SetLocked(bool locked);

    bool m_bLocked = false;
};
