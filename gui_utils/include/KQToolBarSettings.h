#pragma once

#include "KQCoreGUIUtilsExport.h"

#include <KQBase.h>
#include <KQSettingsIFace.h>

#include <QRect>

class KQGUIActionManager_c;

/// Saves and restores where the tool bars of an action manager stand, as a settings list or as XML.
///
/// Restoring needs a QMainWindow, and gives false without one. It leaves alone the tool bars that no record
/// names, and passes over records that name none or do not read: a record with a word for a number, or with
/// more or fewer fields than its kind has. An item whose id is a tool bar's followed by "Item" is
/// checked or unchecked to tell whether that bar is shown. Layouts without a version are read as well.
class KQGUI_EXPORT KQToolBarSettings_c : public KQSettingsIFace_c
{
    KQ_DECLARE_IDENTITY_MEMBERS()

public:
    /// One tool bar's record.
    struct KQToolBarInfo_c
    {
        /// The tool bar's id.
        KQstr name;
        /// Its place within its area, from 0.
        int index = 0;
        /// Qt::NoToolBarArea while it floats.
        Qt::ToolBarArea dock = Qt::NoToolBarArea;
        bool visible = false;
        /// Whether it begins a new row of its area.
        bool newline = false;
        /// The record's key in the settings list.
        KQstr key;
        /// Stored only while it floats.
        QRect geometry;
    };

    /// @p owner must outlive the object.
    explicit KQToolBarSettings_c(const KQGUIActionManager_c* owner);

    /// This form cannot store a tool bar with a comma in its id.
    const KQListSettings_c& GetSettings() override;
    /// Gives false, and changes nothing, for a list without the number of tool bars.
    bool SetSettings(const KQListSettings_c& settings) override;
    KQListSettings_c GetEmptySettings() override;

    /// Appends one "toolbar" element per tool bar to @p element. Returns true.
    bool GetToolBarSettings(QDomElement& element);
    /// Applies the children of @p element, which stay as they are.
    bool LoadToolBarSettings(QDomElement& element);

protected:
    using KQSettingsIFace_c::CheckSettings;
    /// Gives a converted copy of an element without the version.
    QDomElement CheckSettings(const QDomElement& element) override;
    /// Gives the record without its version, converted if it had none; empty if it is too short for that.
    QVariant CheckSettings(const QVariant& value) override;

private:
    std::vector<KQToolBarInfo_c> CollectToolBarInfo() const;
    bool ApplyToolBarInfo(std::vector<KQToolBarInfo_c> records);

    KQGUIActionManager_c* m_pOwner;
};
