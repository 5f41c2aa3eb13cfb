#include "KQToolBarSettings.h"

#include "KQGUIActionManager.h"
#include "KQToolBar.h"
#include "shell/KQStoredGeometry.h"

#include <QLayout>
#include <QMainWindow>

#include <algorithm>
#include <optional>
#include <set>

namespace {

using Info = KQToolBarSettings_c::KQToolBarInfo_c;

constexpr const char* countKey = "ToolBarCount";
constexpr QLatin1String recordKeyPrefix("ToolBar ");
constexpr const char* versionAttribute = "settings";
constexpr Qt::ToolBarArea floating = Qt::NoToolBarArea;

/// Both stored forms hold the same fields: the text form in this order, and the XML form as attributes.
enum Field_e
{
    eField_Name,
    eField_Index,
    eField_Dock,
    eField_Visible,
    eField_Placement ///< The break of a docked tool bar, or the first field of a floating one's geometry.
};

QStringList GetAttributeNames(bool isFloating)
{
    const QStringList common{"name", "index", "dock", "visible"};
    return common + (isFloating ? QStringList{"x", "y", "width", "height"} : QStringList{"newline"});
}

KQstr GetRecordKey(qsizetype number)
{
    return recordKeyPrefix + QString::number(number);
}

QStringList WriteFields(const Info& info)
{
    const QStringList common{info.name, QString::number(info.index), QString::number(info.dock),
                             QString::number(info.visible)};
    return common
           + (info.dock == floating ? WriteGeometry(info.geometry)
                                    : QStringList{QString::number(info.newline)});
}

Qt::ToolBarArea ReadDock(int code)
{
    for (const auto area : {floating, Qt::LeftToolBarArea, Qt::RightToolBarArea, Qt::BottomToolBarArea}) {
        if (code == area)
            return area;
    }
    return Qt::TopToolBarArea;
}

/// Whether every field after the name is a number, or empty, which counts as 0.
bool HasNumbersOnly(const QStringList& fields)
{
    return std::all_of(fields.begin() + std::min<qsizetype>(eField_Index, fields.size()), fields.end(),
                       [](const QString& field) {
                           bool isNumber = field.isEmpty();
                           if (!isNumber)
                               field.toInt(&isNumber);
                           return isNumber;
                       });
}

/// Nothing for fields that are not a record's, so that damaged text never moves another tool bar.
std::optional<Info> ReadFields(const QStringList& fields)
{
    if (!HasNumbersOnly(fields))
        return std::nullopt;
    Info info;
    info.name = fields.value(eField_Name);
    info.index = fields.value(eField_Index).toInt();
    info.dock = ReadDock(fields.value(eField_Dock).toInt());
    info.visible = fields.value(eField_Visible).toInt() != 0;
    if (info.dock == floating)
        info.geometry = ReadGeometry(fields.mid(eField_Placement));
    else
        info.newline = fields.value(eField_Placement).toInt() != 0;
    return info;
}

/// The text form has no names for its fields: one field too many or too few, as an id with a comma leaves,
/// shifts every field after it. A docked record may lack its break.
std::optional<Info> ReadText(const QString& text)
{
    const QStringList fields = text.split(u',');
    const bool isFloating = fields.value(eField_Dock).toInt() == floating;
    const qsizetype complete = GetAttributeNames(isFloating).size();
    const bool hasItsFields = fields.size() == complete || (!isFloating && fields.size() == complete - 1);
    return hasItsFields ? ReadFields(fields) : std::nullopt;
}

/// Layouts without a version store the dock positions of Qt 3.
int ConvertDockCode(int code)
{
    static const QHash<int, int> areas{{1, floating},
                                       {2, Qt::TopToolBarArea},
                                       {3, Qt::BottomToolBarArea},
                                       {4, Qt::RightToolBarArea},
                                       {5, Qt::LeftToolBarArea}};
    return areas.value(code, code);
}

/// The values of the records 0 to @p count - 1 that exist, by their numbers. This looks at the keys that are
/// there, since a damaged count may be huge.
std::map<int, QVariant> FindRecords(const KQListSettings_c& settings, int count)
{
    std::map<int, QVariant> records;
    for (const auto& [key, value] : settings) {
        const int number = key.mid(recordKeyPrefix.size()).toInt();
        if (number >= 0 && number < count && key == GetRecordKey(number))
            records.emplace(number, value);
    }
    return records;
}

KQToolBar_c* FindToolBar(const KQGUIActionManager_c& manager, const KQstr& id)
{
    KQToolBar_c* toolBar = nullptr;
    manager.GetToolBar(id, toolBar);
    return toolBar;
}

Info Describe(const KQstr& id, QToolBar& toolBar, const QWidget& window)
{
    const auto* mainWindow = qobject_cast<const QMainWindow*>(&window);
    Info info;
    info.name = id;
    if (!toolBar.isFloating())
        info.dock = mainWindow ? mainWindow->toolBarArea(&toolBar) : Qt::TopToolBarArea;
    // Not isVisible(), which would lose every tool bar of a window that is saved while it is not on show.
    info.visible = toolBar.isVisibleTo(&window);
    info.newline = mainWindow && mainWindow->toolBarBreak(&toolBar);
    info.geometry = toolBar.geometry();
    return info;
}

void Place(QToolBar& toolBar, const Info& info, QMainWindow& window)
{
    if (info.dock == floating) {
        window.addToolBar(&toolBar);
        toolBar.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
        toolBar.setGeometry(info.geometry);
    } else {
        window.addToolBar(info.dock, &toolBar);
        toolBar.setWindowFlags({});
        if (info.newline)
            window.insertToolBarBreak(&toolBar);
    }
    toolBar.setVisible(info.visible);
}

} // namespace

KQ_DEFINE_CLASS_IDENTITY(KQToolBarSettings_c)

KQToolBarSettings_c::KQToolBarSettings_c(const KQGUIActionManager_c* owner)
    : m_pOwner(const_cast<KQGUIActionManager_c*>(owner))
{
    SetSettingsVersion("(v1)");
}

const KQListSettings_c& KQToolBarSettings_c::GetSettings()
{
    const std::vector<Info> records = CollectToolBarInfo();
    m_listSettings = {{KQListSettings_c::m_sGroupKey, "ToolBars"}};
    for (const Info& info : records) {
        const QString text = GetSettingsVersion() + ',' + WriteFields(info).join(u',');
        m_listSettings.emplace_back(info.key, text);
    }
    m_listSettings.emplace_back(countKey, static_cast<unsigned int>(records.size()));
    return m_listSettings;
}

KQListSettings_c KQToolBarSettings_c::GetEmptySettings()
{
    const auto count = static_cast<int>(m_pOwner->GetToolBarIds().size());
    KQListSettings_c settings;
    for (int number = 0; number < count; ++number)
        settings.emplace_back(GetRecordKey(number), QString());
    settings.emplace_back(countKey, count);
    return settings;
}

bool KQToolBarSettings_c::SetSettings(const KQListSettings_c& settings)
{
    const auto count = settings.find(countKey);
    if (count == settings.end())
        return false;
    std::vector<Info> records;
    for (const auto& [number, value] : FindRecords(settings, count->second.toInt())) {
        if (const std::optional<Info> info = ReadText(CheckSettings(value).toString()))
            records.push_back(*info);
    }
    return ApplyToolBarInfo(std::move(records));
}

bool KQToolBarSettings_c::GetToolBarSettings(QDomElement& element)
{
    for (const Info& info : CollectToolBarInfo()) {
        QDomElement child = element.ownerDocument().createElement("toolbar");
        child.setAttribute(versionAttribute, GetSettingsVersion());
        const QStringList names = GetAttributeNames(info.dock == floating);
        const QStringList fields = WriteFields(info);
        for (qsizetype field = 0; field < fields.size(); ++field)
            child.setAttribute(names[field], fields[field]);
        element.appendChild(child);
    }
    return true;
}

bool KQToolBarSettings_c::LoadToolBarSettings(QDomElement& element)
{
    std::vector<Info> records;
    for (QDomElement child = element.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        const QDomElement checked = CheckSettings(child);
        const QStringList names = GetAttributeNames(checked.attribute("dock").toInt() == floating);
        // A record without its tool bar, its dock or a floating one's geometry does not read. Older layouts
        // may lack the others.
        const bool isComplete = std::all_of(names.begin(), names.end(), [&](const QString& name) {
            return name == u"index" || name == u"visible" || name == u"newline" || checked.hasAttribute(name);
        });
        if (!isComplete)
            continue;
        QStringList fields;
        for (const QString& name : names)
            fields.append(checked.attribute(name));
        if (const std::optional<Info> info = ReadFields(fields))
            records.push_back(*info);
    }
    return ApplyToolBarInfo(std::move(records));
}

QDomElement KQToolBarSettings_c::CheckSettings(const QDomElement& element)
{
    if (element.attribute(versionAttribute) == GetSettingsVersion())
        return element;
    QDomElement converted = element.cloneNode(false).toElement();
    converted.setAttribute("dock", ConvertDockCode(element.attribute("dock").toInt()));
    return converted;
}

QVariant KQToolBarSettings_c::CheckSettings(const QVariant& value)
{
    const KQstr text = value.toString();
    if (const KQstr stripped = g_StripVersion(text, GetSettingsVersion()); stripped != text)
        return stripped.AsQString();

    QStringList fields = text.split(u',');
    if (fields.size() <= eField_Dock)
        return QString();
    fields[eField_Dock] = QString::number(ConvertDockCode(fields[eField_Dock].toInt()));
    return fields.join(u',');
}

/// The records area by area, and within an area in the order of their ids.
std::vector<Info> KQToolBarSettings_c::CollectToolBarInfo() const
{
    std::vector<Info> records;
    std::map<KQstr, int> ranks;
    const QWidget* window = m_pOwner->GetParent();
    for (const QString& id : m_pOwner->GetToolBarIds()) {
        QToolBar* toolBar = FindToolBar(*m_pOwner, id);
        Info info = Describe(id, *toolBar, *window);
        info.key = GetRecordKey(static_cast<qsizetype>(records.size()));
        // The layout lists an area's tool bars row by row. Unlike their geometries, that also holds for
        // hidden ones, before the window is shown, and from right to left.
        ranks[id] = info.dock != floating && window->layout() ? window->layout()->indexOf(toolBar) : 0;
        records.push_back(info);
    }

    std::stable_sort(records.begin(), records.end(), [&](const Info& left, const Info& right) {
        return ranks[left.name] < ranks[right.name];
    });
    std::map<Qt::ToolBarArea, int> counts;
    for (Info& info : records) {
        info.index = counts[info.dock]++;
        // A break before an area's first tool bar has no effect, and Qt may drop it when the bar is placed
        // again: storing it would make a layout that changes when it comes back.
        if (info.index == 0)
            info.newline = false;
    }

    std::sort(records.begin(), records.end(), [](const Info& left, const Info& right) {
        return std::tuple(left.dock == floating, left.dock, left.name)
               < std::tuple(right.dock == floating, right.dock, right.name);
    });
    return records;
}

bool KQToolBarSettings_c::ApplyToolBarInfo(std::vector<Info> records)
{
    auto* window = qobject_cast<QMainWindow*>(const_cast<QWidget*>(m_pOwner->GetWindow()));
    if (!window)
        return false;

    // A layout places each tool bar once: a later record of the same one would move it again.
    std::set<QString> named;
    records.erase(std::remove_if(records.begin(), records.end(),
                                 [&](const Info& info) { return !named.insert(info.name).second; }),
                  records.end());

    // A tool bar can only be added at the end of an area, so all come off first and go back in order.
    for (const Info& info : records) {
        if (KQToolBar_c* toolBar = FindToolBar(*m_pOwner, info.name))
            window->removeToolBar(toolBar);
    }
    std::stable_sort(records.begin(), records.end(),
                     [](const Info& left, const Info& right) { return left.index < right.index; });
    for (const Info& info : records) {
        if (KQToolBar_c* toolBar = FindToolBar(*m_pOwner, info.name)) {
            Place(*toolBar, info, *window);
            m_pOwner->SetItemToggleState(info.name + "Item", info.visible);
        }
    }
    return true;
}
